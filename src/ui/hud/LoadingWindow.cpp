// The loading curtain.
#include "ui/hud/LoadingWindow.h"

#include <string>

#include "framework/core/Messages.h"
#include "framework/core/Send.h"
#include "framework/tools/Util.h"
#include "framework/window/WindowMgr.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "simulation/production/AnimEventMgr.h"

namespace fry {

// Opens the curtain before asking for the world change, then waits for the animation on "BG" to
// call back through closeLoading. InitCtrl finds that component, InitMsg sets the callback and
// ClearMsg removes it.
void LoadingWindow::OpenWindow(int targetID) {
    WindowMgr::Instance().OpenWindow(std::string(kClassName));
    Send::SendMsg(ChangeWorldMsg{targetID});
}

void LoadingWindow::InitCtrl() {
    eventMgr = Util::GetChildControl<AnimEventMgr>(this, "BG");
    if (!eventMgr)
        Log::Warning("LoadingWindow: no AnimEventMgr on \"BG\"; the curtain closes only when closed by hand");
}

void LoadingWindow::InitMsg() {
    if (eventMgr) eventMgr->closeLoading = [this] { CloseLoading(); };
}

void LoadingWindow::ClearMsg() {
    // The callback captures this window, so it must not stay set once the window has stopped
    // listening.
    if (eventMgr) eventMgr->closeLoading = nullptr;
}

void LoadingWindow::CloseLoading() {
    // A callback arriving after the window was hidden by other means must not close it a second
    // time.
    if (!gameObject().ActiveSelf()) return;
    CloseWindow();
}

void LoadingWindow::Register(ComponentRegistry& registry) {
    BaseWindowWrapper<LoadingWindow>::Register(registry);
}

}  // namespace fry
