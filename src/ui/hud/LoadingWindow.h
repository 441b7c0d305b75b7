// The loading curtain: covers the screen while the world changes, then lifts and closes itself.
#pragma once

#include <string_view>

#include "framework/window/BaseWindowWrapper.h"

namespace fry {

class AnimEventMgr;

// Travel goes through OpenWindow(world id): the curtain opens (its "BG" animation starts covered), the world
// changes under it in the same frame (ChangeWorld), and the animation's "LoadingFinish" event closes it.
class LoadingWindow : public BaseWindowWrapper<LoadingWindow> {
public:
    static constexpr std::string_view kClassName = "LoadingWindow";

    AnimEventMgr* eventMgr = nullptr;  // on "BG"

    // Opens the curtain, then sends ChangeWorld [targetID].
    static void OpenWindow(int targetID);
    // The curtain's animation is over: closes the window, unless it is already closed.
    void CloseLoading();

    static void Register(ComponentRegistry& registry);

protected:
    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;
};

}  // namespace fry
