// The production line in a real world: pieces from the start machine along the belt's route, through the
// machines in their order, packed and stored.
#include <algorithm>
#include <string>
#include <vector>

#include "SimulationTestBase.h"
#include "economy/factory/BeltInfo.h"
#include "economy/factory/FactoryInfo.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Layers.h"
#include "platform/ui/Text.h"
#include "simulation/production/MachineProxy.h"
#include "simulation/production/ProductionProxy.h"

namespace fry::test {
namespace {

class ProductionLineTest : public SimulationTest {
protected:
    // The first piece the start machine makes from now on.
    ProductionProxy* NextPiece() {
        Transform* root = View().factoryView.productionRoot;
        ProductionProxy* found = nullptr;
        RunUntil(
            [&] {
                for (Transform* child : root->Children())
                    if (child->gameObject().ActiveSelf())
                        if ((found = child->gameObject().GetComponent<ProductionProxy>())) return true;
                return false;
            },
            10.f);
        return found;
    }
    // The path (below the world) of every route node the piece travels, in order, until it is stored.
    std::vector<std::string> Route(ProductionProxy* piece, float maxSeconds) {
        std::vector<std::string> route;
        Transform* world = &View().itemGO->transform();
        RunUntil(
            [&] {
                Transform* segment = piece->curPointRoot();
                if (segment) {
                    std::string path = segment->Path();
                    path = path.substr(world->Path().size() + 1);
                    if (route.empty() || route.back() != path) route.push_back(path);
                }
                return piece->isSaved();
            },
            maxSeconds);
        return route;
    }
};

const std::string kSeg = "Factory/Belt/PointRoot/";
const std::string kFinish = "Factory/Belt/Finish/FinishPointRoot";
const std::string kSingle = "Factory/Belt/Finish/OutPointRoot/Single";
const std::string kRawOut = "Factory/Belt/Finish/OutPointRoot/Double/0";
const std::string kCookedOut = "Factory/Belt/Finish/OutPointRoot/Double/1";

struct RouteCase {
    int floors;
    std::vector<std::string> route;
};

class RouteTest : public ProductionLineTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(RouteTest, PiecesTravelOneSegmentPerUnlockedFloorThenTheFinishAndTheWayOut) {
    const RouteCase& c = GetParam();
    Start([&] {
        UnlockFloors(c.floors);
        Factory().SetStartLevel(1);
    });
    ProductionProxy* piece = NextPiece();
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(Route(piece, 120.f), c.route);
    EXPECT_TRUE(piece->isPack());
}

INSTANTIATE_TEST_SUITE_P(
    Floors, RouteTest,
    ::testing::Values(RouteCase{0, {kSeg + "0", kFinish, kSingle}},
                      RouteCase{1, {kSeg + "0", kSeg + "1", kFinish, kSingle}},
                      RouteCase{2, {kSeg + "0", kSeg + "1", kSeg + "2", kFinish, kSingle}},
                      // From three floors on the fryer has cooked the piece: it leaves by the cooked chute.
                      RouteCase{3, {kSeg + "0", kSeg + "1", kSeg + "2", kSeg + "3", kFinish, kCookedOut}},
                      RouteCase{4, {kSeg + "0", kSeg + "1", kSeg + "2", kSeg + "3", kFinish, kCookedOut}}),
    [](const ::testing::TestParamInfo<RouteCase>& p) { return std::to_string(p.param.floors) + "Floors"; });

TEST_F(ProductionLineTest, AFreshPieceIsWorthTheStartGainAndIsStoredRawAtTheBeltsEnd) {
    Start([] {
        NoWorkers();
        Factory().SetStartLevel(3);
    });
    ProductionProxy* piece = NextPiece();
    ASSERT_NE(piece, nullptr);
    EXPECT_DOUBLE_EQ(piece->gain(), 20.0 + 2.5 * (3 + 2) * (3 - 1));
    ASSERT_TRUE(RunUntil([&] { return piece->transform().Parent() == BeltV().GetStorageRoot(false); }, 60.f));
    EXPECT_EQ(&piece->transform(), BeltV().GetStorageRoot(false)->GetChild(0));
    // The count takes in pieces already on their way to the stack too.
    EXPECT_GE(Belt().rawCount, 1);
    EXPECT_EQ(BeltV().txtRaw()->text, std::to_string(Belt().rawCount) + "/30");
    EXPECT_FALSE(piece->isCooked());
    EXPECT_TRUE(piece->plateRoot()->GetChild(1)->gameObject().ActiveSelf());
    EXPECT_FALSE(piece->plateRoot()->GetChild(0)->gameObject().ActiveSelf());
}

TEST_F(ProductionLineTest, ThreeMachinesInOrderCookThePieceAndAddEachFloorsGain) {
    Recorder rec;
    rec.Record<AddMissionRateMsg>();
    Start([] {
        UnlockFloors(3);
        Factory().SetStartLevel(1);
    });
    ProductionProxy* piece = NextPiece();
    ASSERT_NE(piece, nullptr);
    ASSERT_TRUE(RunUntil([&] { return piece->isSaved(); }, 120.f));
    EXPECT_TRUE(piece->isCooked());
    EXPECT_EQ(piece->addList(),
              (std::vector<MachiningType>{MachiningType::Cut, MachiningType::Dusting, MachiningType::Fry}));
    const double expected = Factory().GetStartGain() + Factory().GetGain(MachiningType::Cut) +
                            Factory().GetGain(MachiningType::Dusting) + Factory().GetGain(MachiningType::Fry);
    EXPECT_DOUBLE_EQ(piece->gain(), expected);
    EXPECT_TRUE(piece->steamFX()->ActiveSelf());
    // Each machine counts its pieces for the missions with its type + 1, and no piece reaches a later
    // machine without the earlier ones.
    int processed[5] = {};
    for (const AddMissionRateMsg& rate : rec.Of<AddMissionRateMsg>())
        if (rate.type == MissionType::Process) ++processed[rate.value.value_or(0)];
    EXPECT_GE(processed[1], processed[2]);
    EXPECT_GE(processed[2], processed[3]);
    EXPECT_GE(processed[3], 1);
    EXPECT_EQ(processed[4], 0);
    ASSERT_TRUE(RunUntil([&] { return piece->transform().Parent() == BeltV().GetStorageRoot(true); }, 30.f));
}

TEST_F(ProductionLineTest, APieceThatSlippedPastTheCutterIsRefusedByTheLaterMachines) {
    Start([] {
        UnlockFloors(3);
        Factory().SetStartLevel(1);
    });
    // The cutting floor's only machine is switched off: pieces pass it unprocessed.
    View().factoryView.viewList[0].GetMachine(0)->gameObject().SetActive(false);
    ProductionProxy* piece = NextPiece();
    ASSERT_NE(piece, nullptr);
    // Shown to the dusting machine on the layer it casts against, it is still refused: it lacks the cut.
    for (Transform* look : piece->rankRoot()->Children())
        look->gameObject().SetLayer(Layers::NameToLayer("FoodRank2"));
    MachineProxy* duster = View().factoryView.viewList[1].GetMachine(0);
    ASSERT_TRUE(RunUntil([&] { return piece->moveRank() >= 2; }, 60.f));
    EXPECT_FALSE(duster->isWork);
    ASSERT_TRUE(RunUntil([&] { return piece->isSaved(); }, 60.f));
    EXPECT_TRUE(piece->addList().empty());
    EXPECT_FALSE(piece->isCooked());
    EXPECT_DOUBLE_EQ(piece->gain(), Factory().GetStartGain());
}

TEST_F(ProductionLineTest, ACutPicksOneOfThreeVariantsAndKeepsItForTheLaterLooks) {
    Start([] {
        UnlockFloors(2);
        Factory().SetStartLevel(1);
    });
    ProductionProxy* piece = NextPiece();
    ASSERT_NE(piece, nullptr);
    ASSERT_TRUE(RunUntil([&] { return piece->isLast(); }, 80.f));
    ASSERT_EQ(piece->addList().size(), 2u);
    const int variant = piece->pieceIndex();
    EXPECT_GE(variant, 0);
    EXPECT_LE(variant, 2);
    // After the dusting only its look is shown, in the variant the cut chose.
    Transform* dusted = piece->rankRoot()->GetChild(2);
    for (int k = 0; k < piece->rankRoot()->ChildCount(); ++k)
        EXPECT_EQ(piece->rankRoot()->GetChild(k)->gameObject().ActiveSelf(), k == 2) << "look " << k;
    for (int v = 0; v < dusted->ChildCount(); ++v)
        EXPECT_EQ(dusted->GetChild(v)->gameObject().ActiveSelf(), v == variant) << "variant " << v;
}

TEST_F(ProductionLineTest, WithAFullRawStorageTheNextPieceIsLostAndTheLabelKeepsReadingFull) {
    Start([] {
        NoWorkers();
        Factory().SetStartLevel(1);
    });
    // Thirty pieces already stored.
    ObjectPool& pool = ObjectPool::Instance();
    for (int i = 0; i < BeltInfo::MAX_COUNT; ++i) {
        GameObject* go = pool.Get("Food", "Food", BeltV().GetOffsetRoot(), false);
        Send::SendMsg(AddSaveCapacityMsg{false, &go->transform()});
    }
    ASSERT_TRUE(RunUntil([&] { return BeltV().GetStorageRoot(false)->ChildCount() == 30; }, 30.f));
    EXPECT_EQ(BeltV().txtRaw()->text, "30/30");
    // The pieces made from now on are packed and reach the end of the way out, where they are dropped.
    Recorder rec;
    rec.Listen<SendType::PackAnim>();
    rec.Record<AddSaveCapacityMsg>();
    const int live = LivePieces();
    Seconds(40.f);
    EXPECT_GE(rec.Count(SendType::PackAnim), 5);
    EXPECT_EQ(rec.Count(SendType::AddSaveCapacity), 0);
    EXPECT_LE(LivePieces(), live + 8);  // lost pieces go back to the pool instead of piling up
    EXPECT_EQ(Belt().rawCount, 30);
    EXPECT_EQ(BeltV().GetStorageRoot(false)->ChildCount(), 30);
    EXPECT_EQ(BeltV().txtRaw()->text, "30/30");
}

}  // namespace
}  // namespace fry::test
