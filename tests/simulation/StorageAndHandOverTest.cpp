// The belt's storages: stacking places, counting once, and the hand-over to a carrier one piece every 0.1 s.
#include <cmath>
#include <vector>

#include "SimulationTestBase.h"
#include "economy/factory/BeltInfo.h"
#include "economy/factory/FactoryInfo.h"
#include "simulation/production/BeltView.h"
#include "simulation/production/ProductionProxy.h"

namespace fry::test {
namespace {

class StorageTest : public SimulationTest {
protected:
    void SetUp() override {
        SimulationTest::SetUp();
        Start([] { NoWorkers(); });
    }
    // A packed raw piece at the end of the way out, counting itself into the storage.
    Transform* StorePiece() {
        GameObject* go = ObjectPool::Instance().Get("Food", "Food", BeltV().GetOffsetRoot(), false);
        Transform* out = BeltV().GetOutRoot(false);
        go->transform().SetPosition(out->GetChild(out->ChildCount() - 1)->Position());
        go->GetComponent<ProductionProxy>()->CheckLastMove();
        return &go->transform();
    }
    HandCarrier* MakeCarrier(int max, int carried) {
        GameObject* go = engine->GetScene().CreateGameObject("Carrier");
        GameObject* hands = engine->GetScene().CreateGameObject("Hands", &go->transform());
        hands->transform().SetPosition(Vec3(-1.f, 1.f, 8.f));
        HandCarrier* carrier = go->AddComponent<HandCarrier>();
        carrier->hands = &hands->transform();
        carrier->max = max;
        carrier->cur = carried;
        return carrier;
    }
};

struct StackCase {
    int index;
    Vec3 offset;
};

class StackOffsetTest : public ::testing::TestWithParam<StackCase> {};

TEST_P(StackOffsetTest, RowsOfSixAlongZThreeQuartersApartStackedFourTenthsUp) {
    const Vec3 got = BeltView::StackOffset(GetParam().index);
    EXPECT_NEAR(got.x, GetParam().offset.x, 1e-5f);
    EXPECT_NEAR(got.y, GetParam().offset.y, 1e-5f);
    EXPECT_NEAR(got.z, GetParam().offset.z, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Places, StackOffsetTest,
                         ::testing::Values(StackCase{0, {0, 0, 0}}, StackCase{1, {0, 0, 0.75f}},
                                           StackCase{5, {0, 0, 3.75f}}, StackCase{6, {0, 0.4f, 0}},
                                           StackCase{13, {0, 0.8f, 0.75f}}, StackCase{29, {0, 1.6f, 3.75f}}));

TEST_F(StorageTest, TheFirstSixMoveAtOneUnitASecondToRowZeroAndTheSeventhDropsInAtOnce) {
    Transform* root = BeltV().GetStorageRoot(false);
    std::vector<Transform*> pieces;
    for (int i = 0; i < 6; ++i)
        pieces.push_back(StorePiece());
    // Counted at once, still on their way.
    EXPECT_EQ(Belt().rawCount, 6);
    EXPECT_EQ(root->ChildCount(), 0);
    // The farthest place (the sixth piece's) is reached after its distance at one unit per second.
    const float far = glm::distance(pieces[5]->Position(), root->Position() + BeltView::StackOffset(5));
    Seconds(far - 0.3f);
    EXPECT_NE(pieces[5]->Parent(), root);
    Seconds(0.6f);
    ASSERT_EQ(root->ChildCount(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(root->GetChild(i), pieces[static_cast<size_t>(i)]);
        const Vec3 p = pieces[static_cast<size_t>(i)]->LocalPosition();
        EXPECT_NEAR(p.y, 0.f, 1e-4f);
        EXPECT_NEAR(p.z, 0.75f * static_cast<float>(i), 1e-4f);
    }
    Transform* seventh = StorePiece();
    EXPECT_EQ(seventh->Parent(), root);
    EXPECT_NEAR(seventh->LocalPosition().y, 0.4f, 1e-4f);
    EXPECT_NEAR(seventh->LocalPosition().z, 0.f, 1e-4f);
    EXPECT_EQ(BeltV().txtRaw()->text, "7/30");
}

TEST_F(StorageTest, AFloorUnlockStoresFinishPiecesAtOnceAndNeverCountsAStoredPieceTwice) {
    Recorder rec;
    rec.Listen<SendType::PackAnim>();
    // Two pieces counted and on their way to the stack, one still on the finish segment.
    StorePiece();
    StorePiece();
    GameObject* onFinish = ObjectPool::Instance().Get("Food", "Food", BeltV().GetOffsetRoot(), false);
    onFinish->transform().SetPosition(BeltV().GetPointRoot(4)->GetChild(0)->Position());
    ASSERT_EQ(Belt().rawCount, 2);
    UnlockFloors(1);
    Factory().UnlockFloor(0);
    EXPECT_EQ(Belt().rawCount, 3);
    EXPECT_EQ(BeltV().GetStorageRoot(false)->ChildCount() + BeltV().GetOffsetRoot()->ChildCount(), 3);
    Seconds(8.f);
    EXPECT_EQ(Belt().rawCount, 3);
    EXPECT_EQ(BeltV().GetStorageRoot(false)->ChildCount(), 3);
    EXPECT_EQ(rec.Count(SendType::PackAnim), 0);
    // The belt's end moved down one floor.
    EXPECT_NEAR(BeltV().finish()->Position().z, 7.f, 1e-4f);
}

TEST_F(StorageTest, ACarrierGetsOnePieceEveryTenthOfASecondLandingHigherEachTimeThenLeavesFull) {
    for (int i = 0; i < 5; ++i)
        StorePiece();
    ASSERT_TRUE(RunUntil([&] { return BeltV().GetStorageRoot(false)->ChildCount() == 5; }, 20.f));
    HandCarrier* carrier = MakeCarrier(4, 1);
    carrier->state = WorkerState::None;
    carrier->SwitchState(WorkerState::Wait);
    ASSERT_EQ(carrier->state, WorkerState::Get);
    std::vector<float> times;
    int last = Belt().rawCount;
    float t = 0.f;
    RunUntil(
        [&] {
            if (Belt().rawCount != last) {
                times.push_back(t);
                last = Belt().rawCount;
            }
            t += kStep;
            return carrier->state != WorkerState::Get;
        },
        3.f);
    // Three places free: 5 stored become 2; the first piece leaves at once.
    EXPECT_EQ(Belt().rawCount, 2);
    EXPECT_EQ(carrier->cur, 4);
    ASSERT_EQ(times.size(), 2u);  // the first one left before the loop began
    EXPECT_NEAR(times[0], 0.1f, kStep + 1e-4f);
    EXPECT_NEAR(times[1] - times[0], 0.1f, kStep + 1e-4f);
    EXPECT_EQ(carrier->state, WorkerState::MoveToSubmit);
    EXPECT_TRUE(Belt().rawWaitList.empty());
    Seconds(0.5f);
    ASSERT_EQ(carrier->landings.size(), 3u);
    EXPECT_NEAR(carrier->landings[0], 0.8f, 1e-3f);
    EXPECT_NEAR(carrier->landings[1], 1.2f, 1e-3f);
    EXPECT_NEAR(carrier->landings[2], 1.6f, 1e-3f);
    EXPECT_EQ(carrier->hands->ChildCount(), 3);
}

TEST_F(StorageTest, ACarrierGoesBackToWaitingWhenTheStorageRunsOutAndIsServedWhenPiecesArrive) {
    StorePiece();
    ASSERT_TRUE(RunUntil([&] { return BeltV().GetStorageRoot(false)->ChildCount() == 1; }, 20.f));
    HandCarrier* carrier = MakeCarrier(4, 0);
    carrier->state = WorkerState::None;
    carrier->SwitchState(WorkerState::Wait);
    Seconds(0.5f);
    EXPECT_EQ(carrier->cur, 1);
    EXPECT_EQ(carrier->state, WorkerState::Wait);
    ASSERT_EQ(Belt().rawWaitList.size(), 1u);
    EXPECT_FALSE(Belt().isRawGetting);
    // A piece counted while it is still on its way does not restart the hand-over before it lands.
    StorePiece();
    EXPECT_EQ(carrier->state, WorkerState::Wait);
    ASSERT_TRUE(RunUntil([&] { return carrier->cur == 2; }, 20.f));
    Seconds(0.5f);
    EXPECT_EQ(carrier->state, WorkerState::Wait);
}

TEST_F(StorageTest, APorterRecycledWhileQueuedLeavesTheQueueAndTheOneBehindItIsServed) {
    HandCarrier* first = MakeCarrier(4, 0);
    HandCarrier* second = MakeCarrier(4, 0);
    for (HandCarrier* c : {first, second}) {
        c->state = WorkerState::None;
        c->SwitchState(WorkerState::Wait);
    }
    ASSERT_EQ(Belt().rawWaitList.size(), 2u);
    // A world change or a level-up recycles porters into the pool; this one was at the head of the queue.
    ObjectPool::Instance().Recycle(&first->gameObject(), true);
    StorePiece();
    ASSERT_TRUE(RunUntil([&] { return second->cur == 1; }, 20.f));
    EXPECT_EQ(first->cur, 0);
    EXPECT_EQ(first->switches, std::vector<WorkerState>{WorkerState::Wait});
    EXPECT_EQ(Belt().rawWaitList.Carriers(), std::vector<ICarrier*>{second});
}

}  // namespace
}  // namespace fry::test
