// Tests of the pointer relay: which of press, drag and release it sends in a frame, with what position, and
// that a window over the play screen silences it.
#include "camera/PointerRelay.h"

#include <gtest/gtest.h>

#include <vector>

#include "../simulation/SimulationTestBase.h"
#include "framework/window/WindowMgr.h"
#include "platform/input/Input.h"

namespace fry {
namespace {

class PointerRelayTest : public ::testing::Test {
protected:
    void SetUp() override {
        recorder.Record<OnPointDownMsg, OnDragMsg, OnPointUpMsg>();
        relay = &ownRelay;
    }
    void TearDown() override { ISingleton::DestroyAllForTests(); }

    // One frame: the queued pointer events are applied, then the relay runs.
    void Frame() {
        input.BeginFrame();
        relay->Relay(input);
    }
    static Vec3 Position(const test::MsgRecorder::Entry& e) {
        if (const auto* down = std::any_cast<OnPointDownMsg>(&e.record)) return down->position;
        if (const auto* drag = std::any_cast<OnDragMsg>(&e.record)) return drag->position;
        return std::any_cast<OnPointUpMsg>(e.record).position;
    }
    // What was sent since the last call, as "Down 10,20" lines.
    std::vector<std::string> Sent() {
        std::vector<std::string> out;
        for (const auto& e : recorder.entries) {
            const Vec3 p = Position(e);
            const char* name = e.id == SendType::OnPointDown ? "Down"
                               : e.id == SendType::OnDrag    ? "Drag"
                                                             : "Up";
            out.push_back(std::string(name) + " " + std::to_string(static_cast<int>(p.x)) + "," +
                          std::to_string(static_cast<int>(p.y)));
            EXPECT_EQ(p.z, 0.f);
        }
        recorder.entries.clear();
        return out;
    }
    using Lines = std::vector<std::string>;

    Scene scene;
    Input input;
    test::Recorder recorder;
    PointerRelay ownRelay;
    PointerRelay* relay = nullptr;
};

TEST_F(PointerRelayTest, APressAndReleaseInPlaceSendsNoDrag) {
    input.QueueDown({100, 200});
    Frame();
    EXPECT_EQ(Sent(), (Lines{"Down 100,200"}));
    EXPECT_EQ(relay->firstInput, Vec2(100, 200));
    EXPECT_EQ(relay->inputPos, Vec2(100, 200));
    Frame();  // held without moving
    EXPECT_TRUE(Sent().empty());
    input.QueueUp({100, 200});
    Frame();
    EXPECT_EQ(Sent(), (Lines{"Up 100,200"}));
    EXPECT_EQ(relay->firstInput, Vec2(0));
    EXPECT_EQ(relay->inputPos, Vec2(0));
    // A click inside one frame is a press and a release too.
    input.QueueDown({5, 6});
    input.QueueUp({5, 6});
    Frame();
    EXPECT_EQ(Sent(), (Lines{"Down 5,6", "Up 5,6"}));
}

TEST_F(PointerRelayTest, AHeldPointerAwayFromItsPressDragsEveryFrame) {
    input.QueueDown({100, 200});
    Frame();
    Sent();
    input.QueueMove({140, 260});
    Frame();
    EXPECT_EQ(Sent(), (Lines{"Drag 140,260"}));
    Frame();  // still away from the press, though not moving: the drag is sent again
    EXPECT_EQ(Sent(), (Lines{"Drag 140,260"}));
    input.QueueMove({100, 200});
    Frame();  // back on the press point: nothing
    EXPECT_TRUE(Sent().empty());
    input.QueueMove({90, 150});
    input.QueueUp({90, 150});
    Frame();  // released this frame: no longer held, so only the release
    EXPECT_EQ(Sent(), (Lines{"Up 90,150"}));
    // A press that moves on within its first frame starts where the finger touched, and drags at once.
    input.QueueDown({10, 10});
    input.QueueMove({30, 70});
    Frame();
    EXPECT_EQ(Sent(), (Lines{"Down 10,10", "Drag 30,70"}));
}

TEST_F(PointerRelayTest, AWindowOverThePlayScreenStopsEveryMessageButTheTipDoesNot) {
    WindowMgr& windows = WindowMgr::Instance();
    windows.openList = {"BattleWindow", "TopDataWindow", "TruckWindow"};
    input.QueueDown({100, 200});
    Frame();
    input.QueueMove({150, 300});
    Frame();
    input.QueueUp({150, 300});
    Frame();
    EXPECT_TRUE(Sent().empty());
    windows.openList = {"BattleWindow", "TopDataWindow", "MsgTipWindow"};
    input.QueueDown({100, 200});
    Frame();
    input.QueueMove({150, 300});
    Frame();
    EXPECT_EQ(Sent(), (Lines{"Down 100,200", "Drag 150,300"}));
}

}  // namespace
}  // namespace fry
