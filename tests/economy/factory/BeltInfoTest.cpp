// Tests of the belt's storage and of the carriers' queues at its end.
#include "economy/factory/BeltInfo.h"

#include <gtest/gtest.h>

#include <string>

#include "../worlds/EconomyTest.h"
#include "economy/transport/TruckInfo.h"

namespace fry {
namespace {

class BeltInfoTest : public EconomyTest {};

TEST_F(BeltInfoTest, ASideIsFullAtThirtyPiecesAndTheModelDoesNotClamp) {
    BeltInfo belt(1);
    std::vector<bool> stacked;
    belt.addSaveAction = [&](bool isCooked, Transform*) { stacked.push_back(isCooked); };
    for (int i = 0; i < 29; ++i)
        belt.AddSaveCapacity(false, nullptr);
    EXPECT_FALSE(belt.CheckSaveMax(false));
    belt.AddSaveCapacity(false, nullptr);
    EXPECT_TRUE(belt.CheckSaveMax(false));
    EXPECT_FALSE(belt.CheckSaveMax(true));
    belt.AddSaveCapacity(false, nullptr);
    EXPECT_EQ(belt.GetSaveCount(false), 31);
    belt.AddSaveCapacity(true, nullptr);
    belt.DecreaseSaveCapacity(false);
    EXPECT_EQ(belt.GetSaveCount(false), 30);
    EXPECT_EQ(belt.GetSaveCount(true), 1);
    EXPECT_EQ(stacked.size(), 32u);
    EXPECT_TRUE(stacked.back());
}

TEST_F(BeltInfoTest, StoredPiecesStackInRowsOfSix) {
    BeltInfo belt(1);
    const struct {
        int index;
        Vec3 pos;
    } cases[] = {
        {0, {0, 0, 0}}, {5, {0, 0, 3.75f}}, {6, {0, 0.4f, 0}}, {7, {0, 0.4f, 0.75f}}, {12, {0, 0.8f, 0}}};
    for (const auto& c : cases) {
        const Vec3 p = belt.GetPos(c.index);
        EXPECT_FLOAT_EQ(p.x, c.pos.x) << c.index;
        EXPECT_FLOAT_EQ(p.y, c.pos.y) << c.index;
        EXPECT_FLOAT_EQ(p.z, c.pos.z) << c.index;
    }
}

TEST_F(BeltInfoTest, OnlyTheHeadOfTheQueueIsServedAndOnlyWhilePiecesWaitAndNoHandOverRuns) {
    BeltInfo belt(1);
    FakeCarrier& first = NewCarrier();
    FakeCarrier& second = NewCarrier();
    // Nothing stored: the worker queues and waits.
    belt.AddWait(false, &first, nullptr);
    belt.AddWait(false, &first, nullptr);
    ASSERT_EQ(belt.rawWaitList.size(), 1u);
    EXPECT_TRUE(first.switches.empty());
    // Storing alone does not serve; the belt view's stacking step runs the check.
    belt.AddSaveCapacity(false, nullptr);
    belt.AddSaveCapacity(false, nullptr);
    belt.AddSaveCapacity(false, nullptr);
    EXPECT_TRUE(first.switches.empty());
    belt.CheckRawWait();
    EXPECT_EQ(first.switches, std::vector<WorkerState>{WorkerState::Get});

    // A second worker waits behind the first even though pieces are stored.
    belt.AddWait(false, &second, nullptr);
    EXPECT_TRUE(second.switches.empty());
    // The first one is not full yet: back to Wait at the head, but a hand-over still runs.
    first.state = WorkerState::Wait;
    belt.SetGetting(false, true);
    belt.CheckRawWait();
    EXPECT_EQ(first.switches.size(), 1u);
    belt.SetGetting(false, false);
    belt.CheckRawWait();
    EXPECT_EQ(first.switches.size(), 2u);
    // Full, it leaves the queue; the check serves the next one.
    belt.RemoveWait(false, &first, nullptr);
    belt.CheckRawWait();
    EXPECT_EQ(second.switches, std::vector<WorkerState>{WorkerState::Get});
    // With the stack empty nobody is served.
    second.state = WorkerState::Wait;
    belt.DecreaseSaveCapacity(false);
    belt.DecreaseSaveCapacity(false);
    belt.DecreaseSaveCapacity(false);
    belt.CheckRawWait();
    EXPECT_EQ(second.switches.size(), 1u);
}

TEST_F(BeltInfoTest, TheCookedSideQueuesWaitersOnItsOwn) {
    BeltInfo belt(1);
    FakeCarrier& worker = NewCarrier();
    FakeCarrier& waiter = NewCarrier();
    FakeCarrier& walking = NewCarrier(WorkerState::MoveToGet);
    belt.AddSaveCapacity(true, nullptr);
    belt.AddWait(true, &worker, &waiter);
    EXPECT_TRUE(belt.rawWaitList.empty());
    ASSERT_EQ(belt.cookedWaitList.size(), 1u);
    EXPECT_EQ(waiter.state, WorkerState::Get);
    EXPECT_TRUE(worker.switches.empty());
    // A raw piece does not serve a waiter, and a head that is not waiting is not served.
    BeltInfo other(1);
    other.AddSaveCapacity(false, nullptr);
    other.AddWait(true, nullptr, &walking);
    EXPECT_TRUE(walking.switches.empty());
    other.AddSaveCapacity(true, nullptr);
    other.CheckCookedWait();
    EXPECT_TRUE(walking.switches.empty());
    // Nothing to queue is not queued.
    other.AddWait(false, nullptr, nullptr);
    EXPECT_TRUE(other.rawWaitList.empty());
}

// A carrier that goes while it is queued (its object destroyed, or recycled into the pool) is simply gone
// from the queue: nothing is asked of it, and the carrier behind it is served.
struct GoneCase {
    const char* name;
    void (*leave)(GameObject& go);
};

class BeltGoneCarrierTest : public BeltInfoTest, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(BeltGoneCarrierTest, AGoneHeadIsDroppedAndTheNextCarrierIsServed) {
    BeltInfo belt(1);
    FakeCarrier& head = NewCarrier();
    FakeCarrier& next = NewCarrier();
    belt.AddWait(false, &head, nullptr);
    belt.AddWait(false, &next, nullptr);
    belt.AddWait(true, nullptr, &head);
    ASSERT_EQ(belt.rawWaitList.size(), 2u);
    GetParam().leave(head.gameObject());
    EXPECT_EQ(belt.rawWaitList.size(), 1u);
    EXPECT_TRUE(belt.cookedWaitList.empty());
    belt.AddSaveCapacity(false, nullptr);
    belt.AddSaveCapacity(true, nullptr);
    belt.CheckRawWait();
    belt.CheckCookedWait();
    EXPECT_EQ(next.state, WorkerState::Get);
    EXPECT_TRUE(head.switches.empty()) << "nothing is asked of a carrier that went";
    // The truck's queue forgets one the same way.
    TruckInfo truck(1, 0);
    FakeCarrier& porter = NewCarrier(WorkerState::WaitTruck);
    truck.AddWait(&porter);
    GetParam().leave(porter.gameObject());
    EXPECT_TRUE(truck.waitList.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, BeltGoneCarrierTest,
    ::testing::Values(GoneCase{"Destroyed", [](GameObject& go) { go.GetScene().Destroy(&go); }},
                      GoneCase{"RecycledIntoThePool", [](GameObject& go) { go.SetActive(false); }}),
    [](const ::testing::TestParamInfo<GoneCase>& c) { return std::string(c.param.name); });

TEST_F(BeltInfoTest, ClearEmptiesStorageQueuesAndFlags) {
    BeltInfo belt(2);
    FakeCarrier& worker = NewCarrier();
    FakeCarrier& waiter = NewCarrier();
    belt.AddWait(false, &worker, nullptr);
    belt.AddWait(true, nullptr, &waiter);
    belt.AddSaveCapacity(true, nullptr);
    belt.SetGetting(true, true);
    belt.SetGetting(false, true);
    belt.Clear();
    EXPECT_EQ(belt.GetSaveCount(true), 0);
    EXPECT_TRUE(belt.rawWaitList.empty());
    EXPECT_TRUE(belt.cookedWaitList.empty());
    EXPECT_FALSE(belt.isRawGetting);
    EXPECT_FALSE(belt.isCookedGetting);
}

}  // namespace
}  // namespace fry
