// Tests of the primary pointer: what a frame sees of queued presses, moves and releases.
#include <gtest/gtest.h>

#include "platform/input/Input.h"

namespace fry {
namespace {

TEST(InputTest, PressHoldRelease) {
    Input in;
    in.QueueDown({10, 20});
    in.BeginFrame();
    EXPECT_TRUE(in.GetPointerDown());
    EXPECT_TRUE(in.GetPointer());
    EXPECT_FALSE(in.GetPointerUp());
    EXPECT_EQ(in.PointerPosition(), Vec2(10, 20));
    EXPECT_EQ(in.PressPosition(), Vec2(10, 20));

    in.QueueMove({15, 30});
    in.BeginFrame();
    EXPECT_FALSE(in.GetPointerDown());
    EXPECT_TRUE(in.GetPointer());
    EXPECT_EQ(in.PointerDelta(), Vec2(5, 10));

    in.QueueUp({16, 31});
    in.BeginFrame();
    EXPECT_TRUE(in.GetPointerUp());
    EXPECT_FALSE(in.GetPointer());
    EXPECT_EQ(in.PointerPosition(), Vec2(16, 31));

    in.BeginFrame();
    EXPECT_FALSE(in.GetPointerUp());
    EXPECT_EQ(in.PointerDelta(), Vec2(0, 0));
}

TEST(InputTest, QuickClickInOneFrameShowsBothEdges) {
    Input in;
    in.QueueDown({1, 1});
    in.QueueUp({1, 1});
    in.BeginFrame();
    EXPECT_TRUE(in.GetPointerDown());
    EXPECT_TRUE(in.GetPointerUp());
    EXPECT_FALSE(in.GetPointer());
    ASSERT_EQ(in.FrameEvents().size(), 2u);
    EXPECT_EQ(in.FrameEvents()[0].kind, PointerEvent::Kind::Down);
    EXPECT_EQ(in.FrameEvents()[1].kind, PointerEvent::Kind::Up);
}

TEST(InputTest, StrayEdgesAreIgnored) {
    Input in;
    in.QueueUp({5, 5});  // a release without a press (the press happened outside the window)
    in.BeginFrame();
    EXPECT_FALSE(in.GetPointerUp());
    in.QueueDown({5, 5});
    in.QueueDown({6, 6});  // a second press while held is not a new press
    in.BeginFrame();
    EXPECT_TRUE(in.GetPointerDown());
    EXPECT_EQ(in.PressPosition(), Vec2(5, 5));
}

TEST(InputTest, PressDoesNotJumpTheDelta) {
    Input in;
    in.QueueMove({0, 0});
    in.BeginFrame();
    in.QueueDown({300, 400});
    in.BeginFrame();
    EXPECT_EQ(in.PointerDelta(), Vec2(0, 0));
}

}  // namespace
}  // namespace fry
