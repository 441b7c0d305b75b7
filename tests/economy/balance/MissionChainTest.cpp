// Tests that the shipped mission chains can be played to their end in every world through the model alone,
// and that each chain's first mission is done soon after the first floor is bought.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ShippedTablesFixture.h"
#include "economy/transport/CarInfo.h"
#include "economy/transport/TruckInfo.h"
#include "framework/core/Send.h"
#include "platform/core/LogCapture.h"

namespace fry::test {
namespace {

// A player who does what the shown missions ask and nothing else. Time passes one piece at a time: the
// start machine makes a piece every creation interval, every unlocked machine processes it (as the line
// reports it), it is sold, and the world's income estimate is paid for the interval. Diamonds come from
// diamond missions only: no reviewer, no advertisement.
class ChainPlayer {
public:
    // Plays the given places (0 to 2) of the current world, one mission of each in turn, until their
    // sequences end. Returns what it could not do, or an empty text.
    std::string Play(const std::vector<int>& places) {
        for (int round = 0; round < 1000; ++round) {
            bool anyShown = false;
            for (int place : places) {
                MissionInfo* m = MissionMgr::Instance().GetPlaceMission(place);
                if (!m) continue;
                anyShown = true;
                const std::string name = std::to_string(m->refMission().Index) + " " + m->refMission().Desc;
                if (m->State() != MissionState::Finish && !Do(*m)) return "cannot do mission " + name;
                if (m->State() != MissionState::Finish)
                    return "did what mission " + name + " asks, not finished";
                m->GetGain();
            }
            if (!anyShown) return "";
        }
        return "still playing after 1000 rounds";
    }

    // One piece down the line.
    void MakePiece() {
        const float interval = Factory().createTime;
        seconds += interval;
        Currency().SetGold(Currency().Gold() + WorldMgr::Instance().SecondIncome() * interval);
        for (const auto& floor : Factory().InfoList())
            if (floor->CurState() == UnlockState::Unlock)
                Send::SendMsg(
                    AddMissionRateMsg{MissionType::Process, static_cast<int32_t>(floor->floorCurIndex + 1)});
        Send::SendMsg(AddMissionRateMsg{MissionType::Sell, 1});
    }

    // Runs the line until the gold covers what `affordable` tests; false if that takes more than a day.
    bool EarnUntil(const std::function<bool()>& affordable) {
        for (int piece = 0; piece < 100'000; ++piece) {
            if (affordable()) return true;
            MakePiece();
        }
        return affordable();
    }

    // Buys floors in their order until the one at `position` is unlocked.
    bool BuyFloorsUpTo(int position) {
        const auto& floors = Factory().InfoList();
        if (position < 0 || position >= static_cast<int>(floors.size())) return false;
        while (floors[position]->CurState() != UnlockState::Unlock) {
            if (!Factory().GetNextFloor() || !EarnUntil([&] { return Factory().CheckCanBuy(); }))
                return false;
            Factory().GetNextFloor()->Unlock();
        }
        return true;
    }

    double seconds = 0.0;

private:
    static FactoryInfo& Factory() { return *WorldMgr::Instance().GetCurWorldInfo()->factoryInfo; }
    static CarInfo& Car() { return *WorldMgr::Instance().GetCurWorldInfo()->carInfo; }
    static CurrencyMgr& Currency() { return CurrencyMgr::Instance(); }

    // Trucks are bought in their order, with diamonds.
    static bool BuyTrucksUpTo(int index) {
        const auto& trucks = Car().InfoList();
        if (index < 0 || index >= static_cast<int>(trucks.size())) return false;
        for (int k = 0; k <= index; ++k) {
            TruckInfo& truck = *trucks[k];
            if (truck.State() == UnlockState::Unlock) continue;
            if (truck.State() != UnlockState::WaitUnlock || !truck.CheckCanUnlock()) return false;
            truck.Unlock();
        }
        return true;
    }

    bool RunLineUntilFinished(MissionInfo& m) {
        for (int piece = 0; piece < 100'000 && m.State() != MissionState::Finish; ++piece)
            MakePiece();
        return m.State() == MissionState::Finish;
    }

    bool Do(MissionInfo& m) {
        const RefMission& ref = m.refMission();
        switch (ref.MissionType) {
            case MissionType::UnlockLine: {
                // Names a floor row: only the world that holds the row can do it.
                for (const auto& floor : Factory().InfoList())
                    if (floor->refFloor().Index == ref.TargetLine) return BuyFloorsUpTo(floor->floorCurIndex);
                return false;
            }
            case MissionType::UpgradeLine: {
                if (ref.TargetLine != 0) {
                    for (const auto& floor : Factory().InfoList()) {
                        if (floor->refFloor().Index != ref.TargetLine) continue;
                        if (!BuyFloorsUpTo(floor->floorCurIndex)) return false;
                        while (m.State() != MissionState::Finish && !floor->CheckMax()) {
                            if (!EarnUntil([&] { return floor->CheckCanUpgrade(); })) return false;
                            floor->Upgrade();
                        }
                        return true;
                    }
                    return false;
                }
                while (m.State() != MissionState::Finish && !Factory().CheckStartMax()) {
                    if (!EarnUntil([] { return Factory().CheckCanUpgradeStart(); })) return false;
                    Factory().UpgradeStart();
                }
                return true;
            }
            case MissionType::UpgradeWorker:
                while (m.State() != MissionState::Finish && !Car().CheckMax()) {
                    if (!Car().CheckCanUpgrade()) return false;
                    Car().Upgrade();
                }
                return true;
            case MissionType::UnlockCar:
                return BuyTrucksUpTo(ref.TargetLine - 1);
            case MissionType::UpgradeCar: {
                if (!BuyTrucksUpTo(ref.TargetLine - 1)) return false;
                TruckInfo& truck = *Car().InfoList()[ref.TargetLine - 1];
                while (m.State() != MissionState::Finish && !truck.CheckMax()) {
                    if (!truck.CheckCanUpgrade()) return false;
                    truck.Upgrade();
                }
                return true;
            }
            case MissionType::Process:
                return BuyFloorsUpTo(ref.TargetLine - 1) && RunLineUntilFinished(m);
            case MissionType::Sell:
                return RunLineUntilFinished(m);
        }
        return false;
    }
};

class MissionChainTest : public ShippedTablesTest {
protected:
    void SetUp() override {
        ShippedTablesTest::SetUp();
        LoadTables();
        StartEconomy();
    }
    // The map's purchase and travel; the purchase's gold threshold is not what these tests are about.
    static void GoToWorld(int id) {
        if (id == WorldMgr::Instance().CurWorldID()) return;
        WorldMgr::Instance().GetWorldInfo(id)->Unlock();
        Send::SendMsg(ChangeWorldMsg{static_cast<int32_t>(id)});
    }
    static FactoryInfo& Factory() { return *WorldMgr::Instance().GetCurWorldInfo()->factoryInfo; }
    static int MissionCount() { return static_cast<int>(MissionMgr::Instance().GetMissionList().size()); }
};

TEST_F(MissionChainTest, AGameIsPlayedThroughBothWorldsByItsMissions) {
    LogCapture cap;
    ChainPlayer player;
    Factory().UnlockStart();
    ASSERT_EQ(player.Play({0, 1, 2}), "");
    EXPECT_EQ(MissionMgr::Instance().FinishCount(), MissionCount());

    // World 2 opens once world 1 holds its threshold, which the line reaches by itself.
    WorldInfo& second = *WorldMgr::Instance().GetWorldInfo(2);
    ASSERT_TRUE(player.EarnUntil([&] { return second.CheckCanBuy(); }));
    second.Unlock();
    Send::SendMsg(ChangeWorldMsg{static_cast<int32_t>(2)});
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 0.0);
    Factory().UnlockStart();
    ASSERT_EQ(player.Play({0, 1, 2}), "");
    EXPECT_EQ(MissionMgr::Instance().FinishCount(), MissionCount());
    EXPECT_GE(CurrencyMgr::Instance().Diamond(), 0.0);
    for (const LogCapture::Line& line : cap.Lines())
        EXPECT_EQ(line.level, LogLevel::Info) << line.text;
}

struct PlaceCase {
    int world;
    int place;  // 0 to 2
};

void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << "world " << c.world << ", place " << c.place + 1;
}

class MissionPlaceAloneTest : public MissionChainTest, public ::testing::WithParamInterface<PlaceCase> {};

// Each place's diamond missions pay for its own porter and truck purchases, so no order of claims across the
// places can leave one waiting for diamonds.
TEST_P(MissionPlaceAloneTest, APlaceAloneIsPlayedToItsEndOnItsOwnDiamonds) {
    GoToWorld(GetParam().world);
    Factory().UnlockStart();
    ChainPlayer player;
    ASSERT_EQ(player.Play({GetParam().place}), "");
    EXPECT_EQ(MissionMgr::Instance().GetPlaceMission(GetParam().place), nullptr);
    for (const MissionInfo* m : MissionMgr::Instance().GetMissionList()) {
        if (m->missionPlace == GetParam().place + 1) {
            EXPECT_EQ(m->State(), MissionState::Finish) << m->refMission().Index;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, MissionPlaceAloneTest,
                         ::testing::Values(PlaceCase{1, 0}, PlaceCase{1, 1}, PlaceCase{1, 2}, PlaceCase{2, 0},
                                           PlaceCase{2, 1}, PlaceCase{2, 2}),
                         [](const ::testing::TestParamInfo<PlaceCase>& param) {
                             return "World" + std::to_string(param.param.world) + "Place" +
                                    std::to_string(param.param.place + 1);
                         });

// The first-run guide's last step asks for a claim right after the first floor is bought.
TEST_F(MissionChainTest, EveryPlacesFirstMissionIsDoneWithinTwoMinutesOfTheFirstFloor) {
    for (int world : {1, 2}) {
        GoToWorld(world);
        ChainPlayer player;
        Factory().UnlockStart();
        // World 1 starts with the first floor's price in hand; world 2 starts with nothing and earns it.
        ASSERT_TRUE(player.BuyFloorsUpTo(0));
        const double floorBought = player.seconds;
        while (player.seconds - floorBought < 120.0) {
            player.MakePiece();
            // A start-machine mission is done by buying its levels as soon as they are affordable.
            for (int place = 0; place < MissionMgr::PLACE_COUNT; ++place) {
                MissionInfo* m = MissionMgr::Instance().GetPlaceMission(place);
                if (m && m->State() != MissionState::Finish &&
                    m->refMission().MissionType == MissionType::UpgradeLine &&
                    Factory().CheckCanUpgradeStart())
                    Factory().UpgradeStart();
            }
        }
        for (int place = 0; place < MissionMgr::PLACE_COUNT; ++place) {
            const MissionInfo* m = MissionMgr::Instance().GetPlaceMission(place);
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(m->refMission().Index % 100, 1);
            EXPECT_EQ(m->State(), MissionState::Finish) << "world " << world << ", " << m->refMission().Desc;
        }
    }
}

}  // namespace
}  // namespace fry::test
