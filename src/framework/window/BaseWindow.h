// The base of every window: the hooks window classes fill, and the open and close steps with animations.
#pragma once

#include <string_view>

#include "framework/core/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/tween/TweenRef.h"

namespace fry {

class CanvasGroup;
class GameObject;
class MaskItemView;
class WindowInfo;

// A window is made once from its template by WindowMgr and then only shown and hidden. Callers open and
// close windows through WindowMgr (or CloseWindow here, which goes through it), never with DoOpen or
// DoClose. Per opening the hooks run in this order: OnPreOpen, InitMsg, (shown), open animation, OnOpen;
// per closing: ClearMsg, OnPreClose, close animation, OnClose. So a window listens to its messages exactly
// while hasOpen is true.
class BaseWindow : public Component {
public:
    // The full-screen closer "EmptyClose" under the window, made at creation when closeOnEmpty is set.
    GameObject* emptyClose = nullptr;
    // The mask behind the window while it is open (masked windows only).
    MaskItemView* mask = nullptr;
    // True from the start of opening until the start of closing.
    bool hasOpen = false;
    // The running open or close animation; empty once it has finished.
    TweenRef tweener;
    // The alpha of the whole window; found on the window's object at creation, or added there.
    CanvasGroup* canvasGroup = nullptr;

    // The WindowInfo on the same object, fetched on first use. A window template without one gets a default
    // one (reported), so this is never null.
    WindowInfo* windowInfo();
    // The window's class name (without namespace), which WindowMgr knows it by.
    virtual std::string_view WindowName() const { return {}; }

    // Opening: reset to the open placement, OnPreOpen, InitMsg, show, the open animation, then the mask.
    void DoOpen();
    // Closing: ClearMsg, OnPreClose, then the close animation when needPlay, else OnClose at once.
    void DoClose(bool needPlay);

    // The creation step, once per window before its first opening: the click-outside closer, InitCtrl, the
    // group fade. Runs when the object is woken; WindowMgr runs it for a template made inactive.
    void EnsureCreated();

protected:
    void Awake() override;

    // Hooks, in their slot order. All are empty here except OnClose and CloseWindow.
    // Finds the window's children and controls, once, at creation.
    virtual void InitCtrl() {}
    // Nothing calls it.
    virtual void DestroyUI() {}
    // Fills the window before it shows.
    virtual void OnPreOpen() {}
    // Runs once the open animation has finished (at once without one).
    virtual void OnOpen() {}
    // Runs at the start of closing, after ClearMsg.
    virtual void OnPreClose() {}
    // Runs once the close animation has finished: releases the mask and hides the window. An override calls
    // this one.
    virtual void OnClose();
    // Subscribe the window's message handlers (into subscriptions) and button listeners, and undo that. The
    // subscriptions are emptied right after ClearMsg as well, so a window need not do it itself.
    virtual void InitMsg() {}
    virtual void ClearMsg() {}
    // Nothing calls it.
    virtual void InitBtn() {}

    // The window's message handlers while it is open.
    Subscriptions subscriptions;

public:
    // Asks WindowMgr to close this window by its class name.
    virtual void CloseWindow();

private:
    void AddClose();
    void ResetWindow();
    void PlayOpenAnim();
    void PlayCloseAnim();
    void AddMask();

    WindowInfo* m_windowInfo = nullptr;
    bool m_created = false;
};

}  // namespace fry
