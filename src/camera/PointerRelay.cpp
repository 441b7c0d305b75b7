// The pointer relay of the camera.
#include "camera/PointerRelay.h"

#include "framework/core/Messages.h"
#include "framework/core/Send.h"
#include "framework/window/WindowMgr.h"
#include "platform/input/Input.h"

namespace fry {

namespace {

// The play screen's own windows (the HUD and the balances) are always open: a window beyond them (a truck,
// the map, a reward) takes the pointer for itself. The message tip does not count.
constexpr int kPlayWindows = 2;

template <class PointerMessage>
void SendAt(Vec2 position) {
    Send::SendMsg(PointerMessage{Vec3(position.x, position.y, 0.f)});
}

}  // namespace

void PointerRelay::Relay(const Input& input) {
    if (WindowMgr::Instance().GetOpenCountWithoutTip() > kPlayWindows) return;
    const Vec2 pointer = input.PointerPosition();
    if (input.GetPointerDown()) {
        // Where the finger touched, even when it has already moved on within this frame.
        firstInput = input.PressPosition();
        SendAt<OnPointDownMsg>(firstInput);
    }
    if (input.GetPointer() || input.GetPointerDown()) {
        inputPos = pointer;
        const Vec2 moved = firstInput - inputPos;
        if (glm::dot(moved, moved) >= 1e-10f) SendAt<OnDragMsg>(pointer);
    }
    if (input.GetPointerUp()) {
        firstInput = Vec2(0.f);
        inputPos = Vec2(0.f);
        SendAt<OnPointUpMsg>(pointer);
    }
}

}  // namespace fry
