// The greedy player: it buys through the model's own checks and operations and lets time pass between them.
#include "GreedyPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "economy/currency/CurrencyMgr.h"
#include "economy/factory/FactoryInfo.h"
#include "economy/missions/MissionMgr.h"
#include "economy/transport/CarInfo.h"
#include "economy/transport/TruckInfo.h"
#include "economy/worlds/WorldMgr.h"
#include "framework/core/EnumName.h"
#include "framework/core/Messages.h"
#include "framework/core/Send.h"

namespace fry {
namespace {

// Simulates a player in jumps of time. PlayCurrentWorld repeats one cycle: claim missions, spend
// diamonds, unlock worlds, buy the cheapest gold offer, and only when none of that did anything,
// work out the shortest useful wait and let Advance pay the income and report the pieces for it.
// Purchases go through the model, which holds the economy's state; this class keeps the clocks,
// the fractions of pieces and which milestones were seen. Record and Mark write to the run that
// m_run points to, which is set only during PlayCurrentWorld.
constexpr double kNever = std::numeric_limits<double>::infinity();
// Waits end a hair after the moment they aim at, so that the balance is past the price despite rounding.
constexpr double kNudge = 1e-6;

std::string FloorName(const FloorInfo& floor) {
    return "floor " + std::to_string(floor.floorCurIndex + 1) + " (" +
           EnumName(floor.refFloor().MachiningType) + ")";
}

std::string MissionName(const MissionInfo& mission) {
    return "mission " + std::to_string(mission.refMission().Index) + " \"" + mission.refMission().Desc + "\"";
}

}  // namespace

GreedyPlayer::GreedyPlayer(double worldTimeLimit) : m_worldTimeLimit(worldTimeLimit) {}

WorldInfo& GreedyPlayer::World() const {
    return *WorldMgr::Instance().GetCurWorldInfo();
}

FactoryInfo& GreedyPlayer::Factory() const {
    return *World().factoryInfo;
}

WorldRun GreedyPlayer::PlayCurrentWorld(bool followGuide) {
    WorldRun run;
    // Record and Mark append through this pointer to a local, so it must be cleared before the
    // function returns.
    m_run = &run;
    m_worldTime = 0.0;
    m_sellCarry = 0.0;
    m_processCarry = 0.0;
    run.worldId = WorldMgr::Instance().CurWorldID();
    run.worldName = World().refWorld().Name;
    run.missionCount = static_cast<int>(MissionMgr::Instance().GetMissionList().size());
    // What is already open on entry counts as seen, so CheckFloorMilestones marks only what opens
    // during this run.
    m_floorsSeen = Factory().GetUnlockCount();
    m_restaurantSeen = World().CheckRestaurantUnlock();

    if (Factory().StartLevel() == 0) {
        Factory().UnlockStart();
        Record("start machine unlocked", 0.0, CurrencyType::Gold, false);
    }
    if (followGuide && Factory().GetNextFloor() && Factory().CheckCanBuy()) {
        FloorInfo* first = Factory().GetNextFloor();
        const double price = first->GetUnlockCost();
        first->Unlock();
        Record("buy " + FloorName(*first) + " (first-run guide)", price, CurrencyType::Gold, false);
        CheckFloorMilestones();
    }

    bool startTopSeen = false;
    bool floorsTopSeen = false;
    while (true) {
        if (m_worldTime > m_worldTimeLimit) {
            run.stuck = "gave up after the time limit; " + WhyStuck();
            break;
        }
        // Claims come first because their rewards can pay for the diamond purchases that follow.
        // In the next two lines the call stands left of ||, so it runs even when something was
        // already done.
        bool acted = ClaimFinished();
        acted = BuyDiamondNeeds() || acted;
        acted = UnlockReachedWorlds() || acted;
        if (!startTopSeen && Factory().CheckStartMax()) {
            startTopSeen = true;
            Mark("start machine at level " + std::to_string(FactoryInfo::MAX_LEVEL));
        }
        Offer offer;
        const bool hasOffer = CheapestOffer(offer);
        if (!hasOffer && !floorsTopSeen) {
            floorsTopSeen = true;
            Mark("every gold purchase made");
        }
        // One purchase per pass: starting over lets missions it finished be claimed, and the
        // offers be priced again, before more gold is spent.
        if (hasOffer && CanAfford(offer)) {
            Buy(offer);
            continue;
        }
        if (acted) continue;

        const double income = WorldMgr::Instance().SecondIncome();
        const double gold = CurrencyMgr::Instance().Gold();
        double wait = kNever;
        // A price of 500 with 200 gold in hand and 10 gold per second gives a wait of 30 seconds.
        // Without income the wait stays infinite, since time alone brings no gold.
        if (hasOffer && income > 0.0) wait = (offer.price - gold) / income;
        wait = std::min(wait, TimeToNextCountedMission());
        // A world's threshold can be reached before the next purchase would spend the gold, so a
        // waiting world can shorten the wait.
        for (const auto& world : WorldMgr::Instance().InfoDic())
            if (world.second->State() == UnlockState::WaitUnlock && income > 0.0)
                wait = std::min(wait, (world.second->GetCost() - gold) / income);
        // An infinite wait means that time changes nothing more. That is a finished world only if
        // no offer and no mission remains; otherwise the run is stuck.
        if (!std::isfinite(wait)) {
            if (!hasOffer && ChainsDone()) {
                Mark("every mission claimed, nothing left to buy");
            } else {
                run.stuck = WhyStuck();
            }
            break;
        }
        // The relative part matters for long waits, where a fixed 1e-6 could be lost in rounding;
        // the fixed part keeps time moving when the wait is zero or negative.
        Advance(std::max(wait, 0.0) * (1.0 + 1e-12) + kNudge);
    }
    run.endTime = m_worldTime;
    run.missionsClaimed = MissionMgr::Instance().FinishCount();
    run.diamondsLeft = CurrencyMgr::Instance().Diamond();
    m_run = nullptr;
    return run;
}

void GreedyPlayer::Travel(int worldId) {
    Send::SendMsg(ChangeWorldMsg{static_cast<int32_t>(worldId)});
}

bool GreedyPlayer::CheapestOffer(Offer& offer) const {
    FactoryInfo& factory = Factory();
    bool found = false;
    auto consider = [&](double price, std::string what, int kind, int floor) {
        // Strictly cheaper wins, so on equal prices the earlier candidate stays: start machine,
        // then next floor, then upgrades in list order. Gold in hand plays no part; the cheapest
        // offer is returned even when it has to be saved for.
        if (found && price >= offer.price) return;
        offer = Offer{price, std::move(what), kind, floor};
        found = true;
    };
    if (factory.StartLevel() > 0 && !factory.CheckStartMax())
        consider(factory.GetStartUpgradeCost(),
                 "start machine to level " + std::to_string(factory.StartLevel() + 1), 0, -1);
    if (FloorInfo* next = factory.GetNextFloor())
        consider(next->GetUnlockCost(), "buy " + FloorName(*next), 1, next->floorCurIndex);
    for (const auto& floor : factory.InfoList())
        if (floor->CurState() == UnlockState::Unlock && !floor->CheckMax())
            consider(
                floor->GetUpgradeCost(),
                EnumName(floor->refFloor().MachiningType) + " to level " + std::to_string(floor->Level() + 1),
                2, floor->floorCurIndex);
    return found;
}

// The model's own check decides, not a comparison of price and gold. The offer must come from the
// current pass, because kind 1 means whichever floor is next now.
bool GreedyPlayer::CanAfford(const Offer& offer) const {
    FactoryInfo& factory = Factory();
    switch (offer.kind) {
        case 0:
            return factory.CheckCanUpgradeStart();
        case 1:
            return factory.CheckCanBuy();
        default:
            return factory.InfoList()[offer.floor]->CheckCanUpgrade();
    }
}

void GreedyPlayer::Buy(const Offer& offer) {
    FactoryInfo& factory = Factory();
    switch (offer.kind) {
        case 0:
            factory.UpgradeStart();
            break;
        case 1:
            factory.GetNextFloor()->Unlock();
            break;
        default:
            factory.InfoList()[offer.floor]->Upgrade();
            break;
    }
    Record(offer.what, offer.price, CurrencyType::Gold, false);
    CheckFloorMilestones();
    bool allTop = true;
    for (const auto& floor : factory.InfoList())
        allTop = allTop && floor->CurState() == UnlockState::Unlock && floor->CheckMax();
    // Only the upgrade that completes the last floor gets here with allTop true; the kind test
    // keeps a later start machine upgrade from marking it again.
    if (offer.kind == 2 && allTop) Mark("every floor at level " + std::to_string(FloorInfo::MAX_LEVEL));
}

bool GreedyPlayer::ClaimFinished() {
    MissionMgr& missions = MissionMgr::Instance();
    CurrencyMgr& currency = CurrencyMgr::Instance();
    bool claimed = false;
    for (int place = 0; place < MissionMgr::PLACE_COUNT; ++place) {
        // The place is read again after each claim because its next mission may already be
        // finished; the loop ends at an empty place or an unfinished mission.
        for (MissionInfo* m = missions.GetPlaceMission(place); m && m->State() == MissionState::Finish;
             m = missions.GetPlaceMission(place)) {
            const bool gold = m->refMission().CurrencyType == CurrencyType::Gold;
            const double before = gold ? currency.Gold() : currency.Diamond();
            const std::string name = MissionName(*m);
            m->GetGain();
            const double after = gold ? currency.Gold() : currency.Diamond();
            Record("claim " + name, after - before, m->refMission().CurrencyType, true);
            claimed = true;
            if (missions.FinishCount() == 1) Mark("first mission claimed");
        }
    }
    return claimed;
}

// Spends diamonds only on what an unfinished shown mission asks for. Anything the model does not
// allow yet is left and tried again on a later pass, so a purchase can wait for a claim to pay for
// it.
bool GreedyPlayer::BuyDiamondNeeds() {
    MissionMgr& missions = MissionMgr::Instance();
    CarInfo& car = *World().carInfo;
    bool bought = false;
    for (int place = 0; place < MissionMgr::PLACE_COUNT; ++place) {
        MissionInfo* m = missions.GetPlaceMission(place);
        if (!m || m->State() == MissionState::Finish) continue;
        const RefMission& ref = m->refMission();
        switch (ref.MissionType) {
            case MissionType::UpgradeWorker:
                // From level 3 with a target of 5 this buys two levels, or fewer if the model
                // refuses one; the rest follows on a later pass.
                while (!car.CheckMax() && car.PorterLevel() < ref.TargetNum && car.CheckCanUpgrade()) {
                    const double price = car.GetCost();
                    car.Upgrade();
                    Record("porters to level " + std::to_string(car.PorterLevel()), price,
                           CurrencyType::Diamond, false);
                    bought = true;
                }
                break;
            case MissionType::UnlockCar:
                bought = BuyTruckTowards(ref.TargetLine - 1) || bought;
                break;
            case MissionType::UpgradeCar: {
                const int index = ref.TargetLine - 1;
                if (index < 0 || index >= static_cast<int>(car.InfoList().size())) break;
                TruckInfo& truck = *car.InfoList()[index];
                // A truck must be owned before it can be upgraded. Each pass makes at most one
                // purchase here, and returning true brings the main loop round for the next.
                if (truck.State() != UnlockState::Unlock) {
                    bought = BuyTruckTowards(index) || bought;
                } else if (!truck.CheckMax() && truck.CheckCanUpgrade()) {
                    const double price = truck.GetUpgradeCost();
                    truck.Upgrade();
                    Record(
                        "truck " + std::to_string(index + 1) + " to level " + std::to_string(truck.Level()),
                        price, CurrencyType::Diamond, false);
                    bought = true;
                }
                break;
            }
            default:
                break;
        }
    }
    return bought;
}

// Buys at most one truck: the first not yet owned, counting from the start of the list up to the
// wanted one. With truck 1 owned and index 2 wanted, the first call buys truck 2 and a later one
// truck 3. False means that nothing was bought, as with a negative index.
bool GreedyPlayer::BuyTruckTowards(int truckIndex) {
    CarInfo& car = *World().carInfo;
    for (int k = 0; k <= truckIndex && k < static_cast<int>(car.InfoList().size()); ++k) {
        TruckInfo& truck = *car.InfoList()[k];
        if (truck.State() == UnlockState::Unlock) continue;
        if (truck.State() != UnlockState::WaitUnlock || !truck.CheckCanUnlock()) return false;
        const double price = truck.GetUnlockCost();
        truck.Unlock();
        Record("buy truck " + std::to_string(k + 1), price, CurrencyType::Diamond, false);
        return true;
    }
    return false;
}

bool GreedyPlayer::UnlockReachedWorlds() {
    bool unlocked = false;
    for (const auto& world : WorldMgr::Instance().InfoDic()) {
        WorldInfo& info = *world.second;
        if (info.State() != UnlockState::WaitUnlock || !info.CheckCanBuy()) continue;
        info.Unlock();
        Mark("world " + std::to_string(world.first) + " unlocked (its threshold held)");
        unlocked = true;
    }
    return unlocked;
}

// Turns gold per second into pieces: 100 gold per second at 20 gold a piece is 5 pieces. A piece
// worth nothing gives a rate of 0 instead of a division by zero.
double GreedyPlayer::PiecesSoldPerSecond() const {
    const double value = Factory().GetAllGain();
    return value > 0.0 ? WorldMgr::Instance().SecondIncome() / value : 0.0;
}

double GreedyPlayer::PiecesMadePerSecond() const {
    const FactoryInfo& factory = Factory();
    return factory.StartLevel() > 0 && factory.createTime > 0.f ? 1.0 / factory.createTime : 0.0;
}

double GreedyPlayer::TimeToNextCountedMission() const {
    MissionMgr& missions = MissionMgr::Instance();
    double best = kNever;
    for (int place = 0; place < MissionMgr::PLACE_COUNT; ++place) {
        MissionInfo* m = missions.GetPlaceMission(place);
        if (!m || m->State() != MissionState::InUse) continue;
        const RefMission& ref = m->refMission();
        const double left = ref.TargetNum - m->CurCount();
        if (ref.MissionType == MissionType::Sell) {
            const double rate = PiecesSoldPerSecond();
            // The carried fraction is already sold but not reported, so it shortens the wait: 3
            // pieces missing, 0.5 carried and 2 per second give 1.25 seconds.
            if (rate > 0.0) best = std::min(best, (left - m_sellCarry) / rate);
        } else if (ref.MissionType == MissionType::Process) {
            const auto& floors = Factory().InfoList();
            // A Process mission for a machine that is still locked cannot progress, so it must not
            // offer a wait.
            const bool running = std::any_of(floors.begin(), floors.end(), [&](const auto& f) {
                return f->CurState() == UnlockState::Unlock && f->floorCurIndex + 1 == ref.TargetLine;
            });
            const double rate = PiecesMadePerSecond();
            if (running && rate > 0.0) best = std::min(best, (left - m_processCarry) / rate);
        }
    }
    return best;
}

void GreedyPlayer::Advance(double seconds) {
    CurrencyMgr& currency = CurrencyMgr::Instance();
    const double soldRate = PiecesSoldPerSecond();
    const double madeRate = PiecesMadePerSecond();
    currency.SetGold(currency.Gold() + WorldMgr::Instance().SecondIncome() * seconds);
    m_worldTime += seconds;
    m_totalTime += seconds;

    m_sellCarry += soldRate * seconds;
    // Missions count whole pieces, so the fraction is kept for the next jump: 0.4 per second over
    // 4 seconds is 1.6, which reports 1 and keeps 0.6.
    const double sold = std::floor(m_sellCarry);
    m_sellCarry -= sold;
    if (sold >= 1.0) {
        const int32_t count = static_cast<int32_t>(std::min(sold, 1e9));
        Send::SendMsg(AddMissionRateMsg{MissionType::Sell, count});
    }

    // Each piece passes every unlocked machine, and each machine reports it; only a shown Process mission
    // counts, and it stops counting at its target, so reporting more pieces than it lacks changes nothing.
    m_processCarry += madeRate * seconds;
    const double made = std::floor(m_processCarry);
    m_processCarry -= made;
    if (made < 1.0) return;
    MissionMgr& missions = MissionMgr::Instance();
    for (const auto& floor : Factory().InfoList()) {
        if (floor->CurState() != UnlockState::Unlock) continue;
        const int machine = floor->floorCurIndex + 1;
        int lacking = 0;
        for (int place = 0; place < MissionMgr::PLACE_COUNT; ++place) {
            MissionInfo* m = missions.GetPlaceMission(place);
            if (m && m->State() == MissionState::InUse &&
                m->refMission().MissionType == MissionType::Process && m->refMission().TargetLine == machine)
                lacking = std::max(lacking, m->refMission().TargetNum - m->CurCount());
        }
        // Every report is a message of its own, so the count is held to what is lacking: 500
        // pieces made with 12 lacking send 12 messages, and none when no mission wants this
        // machine.
        const int reports = static_cast<int>(std::min<double>(made, lacking));
        for (int i = 0; i < reports; ++i)
            Send::SendMsg(AddMissionRateMsg{MissionType::Process, static_cast<int32_t>(machine)});
    }
}

bool GreedyPlayer::ChainsDone() const {
    for (int place = 0; place < MissionMgr::PLACE_COUNT; ++place)
        if (MissionMgr::Instance().GetPlaceMission(place)) return false;
    return true;
}

std::string GreedyPlayer::WhyStuck() const {
    std::string why;
    for (int place = 0; place < MissionMgr::PLACE_COUNT; ++place) {
        MissionInfo* m = MissionMgr::Instance().GetPlaceMission(place);
        if (!m) continue;
        if (!why.empty()) why += "; ";
        why += MissionName(*m) + " at " + std::to_string(m->CurCount()) + "/" +
               std::to_string(m->refMission().TargetNum);
    }
    why += "; diamonds held " + std::to_string(static_cast<long long>(CurrencyMgr::Instance().Diamond()));
    return why;
}

// Takes gold, income and piece value at the moment of the call, so callers apply the change first
// and pass a price read beforehand.
void GreedyPlayer::Record(const std::string& event, double price, CurrencyType currency, bool isReward) {
    if (!m_run) return;
    PathRow row;
    row.time = m_worldTime;
    row.event = event;
    row.price = price;
    row.currency = currency;
    row.isReward = isReward;
    row.goldAfter = CurrencyMgr::Instance().Gold();
    row.income = WorldMgr::Instance().SecondIncome();
    row.pieceValue = Factory().GetAllGain();
    m_run->rows.push_back(std::move(row));
}

void GreedyPlayer::Mark(const std::string& name) {
    if (!m_run) return;
    Milestone m;
    m.name = name;
    m.time = m_worldTime;
    m.totalTime = m_totalTime;
    m.income = WorldMgr::Instance().SecondIncome();
    m.pieceValue = Factory().GetAllGain();
    m_run->milestones.push_back(std::move(m));
}

void GreedyPlayer::CheckFloorMilestones() {
    const int unlocked = Factory().GetUnlockCount();
    // Catches up one floor at a time so that each gets its own milestone; the index relies on
    // floors being unlocked in list order.
    while (m_floorsSeen < unlocked) {
        ++m_floorsSeen;
        const FloorInfo& floor = *Factory().InfoList()[m_floorsSeen - 1];
        Mark(m_floorsSeen == 1 ? "first floor: " + FloorName(floor) : FloorName(floor));
        if (m_floorsSeen == FactoryInfo::MAX_FLOOR_COUNT) Mark("every floor bought");
    }
    if (!m_restaurantSeen && World().CheckRestaurantUnlock()) {
        m_restaurantSeen = true;
        Mark("restaurant open");
    }
}

}  // namespace fry
