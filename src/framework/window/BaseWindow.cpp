// The open and close steps of a window and its animations.
#include "framework/window/BaseWindow.h"

#include <string>

#include "framework/assets/LocalAssetMgr.h"
#include "framework/tools/Util.h"
#include "framework/window/MaskItemView.h"
#include "framework/window/WindowInfo.h"
#include "framework/window/WindowMgr.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace fry {
namespace {

// The text logged for the animation type that has no animation of its own.
constexpr const char* kNotImplemented = "未实现";

}  // namespace

// Looks in the cached pointer first, then on the object, and adds a default component last. The
// added one is cached too, so the warning appears at most once per window.
WindowInfo* BaseWindow::windowInfo() {
    if (!m_windowInfo) m_windowInfo = gameObject().GetComponent<WindowInfo>();
    if (!m_windowInfo) {
        Log::Warning("Window " + gameObject().Name() +
                     " has no WindowInfo; it opens with the default settings");
        m_windowInfo = gameObject().AddComponent<WindowInfo>();
    }
    return m_windowInfo;
}

void BaseWindow::Awake() {
    EnsureCreated();
}

void BaseWindow::EnsureCreated() {
    if (m_created) return;
    // Set before the steps below, so a nested call from InitCtrl returns at once instead of
    // creating everything twice.
    m_created = true;
    AddClose();
    InitCtrl();
    // Comes after InitCtrl, so an override of InitCtrl can't count on canvasGroup being filled
    // yet.
    canvasGroup = Util::AddMissingComponent<CanvasGroup>(this);
}

void BaseWindow::AddClose() {
    // An emptyClose that is already set is kept, and no second closer is made.
    if (!windowInfo()->closeOnEmpty || emptyClose) return;
    TemplatePtr closer = LocalAssetMgr::Instance().Load_UITemplate("WindowClose");
    if (!closer) return;  // the loader has said why
    GameObject* go = scene().Instantiate(*closer, &transform());
    go->SetLayer(gameObject().Layer());
    go->SetName("EmptyClose");
    // First among the siblings: drawn beneath the window's content, so only touches beside it reach it.
    go->transform().SetAsFirstSibling();
    emptyClose = go;
    Button* button = go->GetComponent<Button>();
    if (!button) {
        Log::Warning("The WindowClose template has no Button; touches beside window " + gameObject().Name() +
                     " do not close it");
        return;
    }
    // Listeners already on the button are dropped, so a click runs just the one added below. That
    // one calls the virtual CloseWindow, so a window's override takes effect here too.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] { CloseWindow(); });
}

// A second call while the window is open does nothing. A call during the close animation does go
// through, since hasOpen is already false by then. The window is reset and filled before
// SetActive, so the last opening's state is not shown.
void BaseWindow::DoOpen() {
    if (hasOpen) return;
    EnsureCreated();  // a window added outside WindowMgr may not have been woken yet
    hasOpen = true;
    ResetWindow();
    OnPreOpen();
    InitMsg();
    gameObject().SetActive(true);
    PlayOpenAnim();
    AddMask();
}

// Undoes what the last closing left behind: a Scale close ends at scale 0, an Alpha close at alpha
// 0 and a Position close at defaultPos. Without this, a window reopened with another animation
// type could stay invisible or out of place.
void BaseWindow::ResetWindow() {
    transform().SetLocalPosition(windowInfo()->openPos);
    transform().SetLocalScale(Vec3(1.f));
    if (canvasGroup) canvasGroup->alpha = 1.f;
}

void BaseWindow::PlayOpenAnim() {
    // A close animation may still be running when the window is reopened. Left alive, its
    // completion would call OnClose and hide the window again.
    tweener.Kill();
    tweener = TweenRef();
    WindowInfo& info = *windowInfo();
    Tweens* tweens = Engine::CurrentTweens();
    // Without a tween system the type falls back to None, so OnOpen still runs, at once.
    const OpenAnimType type = tweens ? info.openAnimType : OpenAnimType::None;
    TweenRef started;
    switch (type) {
        case OpenAnimType::None:
            OnOpen();
            return;
        case OpenAnimType::Position:
            transform().SetLocalPosition(info.defaultPos);
            started = tweens->LocalMove(transform(), info.openPos, info.animTime);
            break;
        case OpenAnimType::Scale:
            transform().SetLocalScale(Vec3(0.f));
            started = tweens->Scale(transform(), Vec3(1.f), info.animTime);
            break;
        case OpenAnimType::Alpha:
            canvasGroup->alpha = 0.f;
            started = tweens->Fade(*canvasGroup, 1.f, info.animTime);
            break;
        case OpenAnimType::ScaleAndAlpha:
            canvasGroup->alpha = 0.f;
            transform().SetLocalScale(Vec3(0.f));
            // Only the scale tween goes into started, so OnOpen waits for it alone; the fade runs
            // beside it for the same animTime.
            started = tweens->Scale(transform(), Vec3(1.f), info.animTime);
            // Not kept: a later opening or closing does not stop it.
            tweens->Fade(*canvasGroup, 1.f, info.animTime).SetUpdate(true).SetLink(gameObject());
            break;
        case OpenAnimType::Custom:
            // The hook still runs for this type, so the opening completes without an animation.
            OnOpen();
            Log::Error(kNotImplemented);
            return;
    }
    started.SetUpdate(true).SetLink(gameObject()).OnComplete([this] {
        OnOpen();
        tweener = TweenRef();
    });
    tweener = started;
}

void BaseWindow::AddMask() {
    if (!windowInfo()->mask) return;
    // A mask is still held here when the window is reopened before its close animation ended,
    // because OnClose has not run. It is given back before another is requested, so a window holds
    // one mask at most.
    if (mask) {
        mask->ClearData();
        mask = nullptr;
    }
    mask = WindowMgr::Instance().GetMaskView(transform());
}

// Works during the open animation as well, since hasOpen is set at the start of opening. Clearing
// the flag first makes a repeated call return at once. Messages are cut off before the animation
// starts, so no subscribed handler runs on a window that is fading out.
void BaseWindow::DoClose(bool needPlay) {
    if (!hasOpen) return;
    hasOpen = false;
    ClearMsg();
    subscriptions.Clear();
    OnPreClose();
    if (needPlay)
        PlayCloseAnim();
    else
        OnClose();
}

// Mirrors PlayOpenAnim, but Scale and Alpha start from the current value instead of a fixed one. A
// Scale opening interrupted at 0.6 shrinks from 0.6 to 0 over the full animTime. Position does
// jump to openPos first.
void BaseWindow::PlayCloseAnim() {
    tweener.Kill();
    tweener = TweenRef();
    WindowInfo& info = *windowInfo();
    Tweens* tweens = Engine::CurrentTweens();
    // As in opening, no tween system means None: OnClose runs at once and the window still gets
    // hidden.
    const OpenAnimType type = tweens ? info.closeAnimType : OpenAnimType::None;
    TweenRef started;
    switch (type) {
        case OpenAnimType::None:
            OnClose();
            return;
        case OpenAnimType::Position:
            transform().SetLocalPosition(info.openPos);
            started = tweens->LocalMove(transform(), info.defaultPos, info.animTime);
            break;
        case OpenAnimType::Scale:
            started = tweens->Scale(transform(), Vec3(0.f), info.animTime);
            break;
        case OpenAnimType::Alpha:
            started = tweens->Fade(*canvasGroup, 0.f, info.animTime);
            break;
        case OpenAnimType::ScaleAndAlpha:
            started = tweens->Scale(transform(), Vec3(0.f), info.animTime);
            tweens->Fade(*canvasGroup, 0.f, info.animTime).SetUpdate(true).SetLink(gameObject());
            break;
        case OpenAnimType::Custom:
            OnClose();
            Log::Error(kNotImplemented);
            return;
    }
    started.SetUpdate(true).SetLink(gameObject()).OnComplete([this] {
        // The window stays active and keeps its mask until this point; OnClose releases both.
        OnClose();
        tweener = TweenRef();
    });
    tweener = started;
}

// Both ways of closing end here, with or without animation. The mask pointer is dropped along with
// the mask, so the window can't later clear one that has been handed to another window.
void BaseWindow::OnClose() {
    if (mask) {
        mask->ClearData();
        mask = nullptr;
    }
    gameObject().SetActive(false);
}

// Goes through WindowMgr by name instead of calling DoClose directly, so the manager takes part in
// the closing.
void BaseWindow::CloseWindow() {
    WindowMgr::Instance().CloseWindow(std::string(WindowName()));
}

}  // namespace fry
