// Steady frames of the headless game take nothing from the heap: counted by the counting allocator.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "alloc/CountingAllocator.h"
#include "platform/core/Log.h"
#include "platform/render/NullRenderer.h"
#include "support/BusyFactory.h"

namespace fry {
namespace {

using support::Game;

struct SteadyCase {
    const char* name;
    int floors;  // -1: the fresh world as a new player finds it (the start machine not yet switched on)
    // Allocations the ten seconds may take: none in the fresh world. With four floors, game events that are
    // not frames still take a few: each flight of the HUD's flying reward builds its path, and each path
    // tween its curve; drawn, a value label over a piece that gains a glyph may once need more room. Anything
    // a frame takes would be at least one per frame, 600 here.
    uint64_t allowed;
    // Whether each frame also builds the interface's draw lists (the HUD, the panels, the labels over the
    // pieces) and hands them to a renderer, as a drawn game does: the null renderer takes them.
    bool drawn = false;
};

class SteadyFrameAllocationTest : public testing::TestWithParam<SteadyCase> {
protected:
    void SetUp() override { Log::SetMinLevel(LogLevel::Warning); }
    void TearDown() override { Log::SetMinLevel(LogLevel::Info); }
};

// Ten seconds of frames once the world has settled: pieces ride the belt, machines work, the breeder walks
// its pen, particles fly. Whatever a frame needs was made before (kept lists, reused tweens, known event
// names), so the count is a property of the frame code, not a timing.
TEST_P(SteadyFrameAllocationTest, TenSecondsOfFramesAllocateNothing) {
    Game game;
    if (GetParam().floors < 0) {
        game.Seconds(60.0);
    } else {
        const std::string why = support::BuildBusyFactory(game, GetParam().floors);
        ASSERT_TRUE(why.empty()) << why;
    }
    if (GetParam().drawn) {
        game.engine->SetRenderer(std::make_unique<NullRenderer>());
        // The first drawn seconds lay every text out and give each list and batch its room.
        game.Seconds(5.0);
    }
    const int64_t frames = game.runner->FramesFor(10.0);
    const AllocationCounter allocations;
    game.runner->AdvanceFrames(frames);
    EXPECT_LE(allocations.Count(), GetParam().allowed) << "over " << frames << " frames";
}

INSTANTIATE_TEST_SUITE_P(Worlds, SteadyFrameAllocationTest,
                         testing::Values(SteadyCase{"Fresh", -1, 0}, SteadyCase{"FourFloors", 4, 20},
                                         SteadyCase{"FreshDrawn", -1, 0, true},
                                         SteadyCase{"FourFloorsDrawn", 4, 30, true}),
                         [](const testing::TestParamInfo<SteadyCase>& param) { return param.param.name; });

}  // namespace
}  // namespace fry
