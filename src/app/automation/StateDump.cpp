// The game's state as one JSON object.
#include "app/automation/StateDump.h"

#include "app/automation/DumpFormat.h"
#include "economy/boosts/ADMgr.h"
#include "economy/boosts/BoostMgr.h"
#include "economy/boosts/OfflineMgr.h"
#include "economy/currency/CurrencyMgr.h"
#include "economy/factory/IFirstRunGuide.h"
#include "economy/missions/MissionMgr.h"
#include "economy/worlds/WorldMgr.h"
#include "framework/launch/GameStateMgr.h"
#include "framework/window/WindowMgr.h"
#include "platform/engine/Engine.h"
#include "sdk/AdManager.h"
#include "simulation/production/ProductionProxy.h"
#include "simulation/workers/WorkerProxy.h"

namespace fry {

namespace {

using Json = StateDump::Json;
using Part = std::optional<Json>;

WorldInfo* CurrentWorld() {
    return WorldMgr::Instance().GetCurWorldInfo();
}

Part Frame(Engine& engine) {
    return Json(engine.Time().FrameCount());
}

Part Time(Engine& engine) {
    return DumpFormat::Number(engine.Time().Time());
}

Part State(Engine&) {
    return Json(EnumName(GameStateMgr::Instance().curState));
}

Part World(Engine&) {
    return Json(WorldMgr::Instance().CurWorldID());
}

Part Gold(Engine&) {
    return DumpFormat::Number(CurrencyMgr::Instance().Gold());
}

Part Diamond(Engine&) {
    return DumpFormat::Number(CurrencyMgr::Instance().Diamond());
}

Part SecondIncome(Engine&) {
    return DumpFormat::Number(WorldMgr::Instance().SecondIncome());
}

Part Worlds(Engine&) {
    Json list = Json::array();
    for (const auto& [id, info] : WorldMgr::Instance().InfoDic())
        list.push_back({{"id", id}, {"state", info ? EnumName(info->State()) : "Lock"}});
    return list;
}

// The current world's buildings are null while no world is being played (a world table without its row).
Part Factory(Engine&) {
    const WorldInfo* world = CurrentWorld();
    if (!world || !world->factoryInfo) return Json(nullptr);
    const FactoryInfo& factory = *world->factoryInfo;
    Json floors = Json::array();
    for (const auto& floor : factory.InfoList())
        floors.push_back({{"index", floor->floorCurIndex},
                          {"type", EnumName(floor->refFloor().MachiningType)},
                          {"state", EnumName(floor->CurState())},
                          {"level", floor->Level()}});
    const BeltInfo& belt = factory.beltInfo();
    return Json{{"startLevel", factory.StartLevel()},
                {"createTime", DumpFormat::Float(factory.createTime)},
                {"floors", floors},
                {"belt", {{"raw", belt.rawCount}, {"cooked", belt.cookedCount}}}};
}

Part Restaurant(Engine&) {
    const WorldInfo* world = CurrentWorld();
    if (!world || !world->restaurantInfo) return Json(nullptr);
    const RestaurantInfo& restaurant = *world->restaurantInfo;
    Json seats = Json::array();
    for (const auto& seat : restaurant.InfoList())
        seats.push_back(EnumName(seat->CurState()));
    return Json{{"state", EnumName(restaurant.CurState())},
                {"waiterLevel", restaurant.WaiterLevel()},
                {"seats", seats}};
}

Part Car(Engine&) {
    const WorldInfo* world = CurrentWorld();
    if (!world || !world->carInfo) return Json(nullptr);
    const CarInfo& car = *world->carInfo;
    Json trucks = Json::array();
    for (const auto& truck : car.InfoList())
        trucks.push_back({{"state", EnumName(truck->State())},
                          {"level", truck->Level()},
                          {"load", truck->curCapacity},
                          {"max", truck->maxCapacity()},
                          {"canSubmit", truck->canSubmit()}});
    return Json{{"porterLevel", car.PorterLevel()}, {"trucks", trucks}};
}

Part Missions(Engine&) {
    const MissionMgr& missions = MissionMgr::Instance();
    Json shown = Json::array();
    for (int place = 0; place < MissionMgr::PLACE_COUNT; ++place) {
        const MissionInfo* mission = missions.GetPlaceMission(place);
        if (!mission) {
            shown.push_back(nullptr);
            continue;
        }
        shown.push_back({{"index", mission->refMission().Index},
                         {"type", EnumName(mission->refMission().MissionType)},
                         {"count", mission->CurCount()},
                         {"target", mission->refMission().TargetNum},
                         {"state", EnumName(mission->State())}});
    }
    return Json{
        {"places",
         {missions.MissionPlace1Index(), missions.MissionPlace2Index(), missions.MissionPlace3Index()}},
        {"finishCount", missions.FinishCount()},
        {"shown", shown}};
}

Part Boost(Engine&) {
    const ADMgr& ad = ADMgr::Instance();
    return Json{{"open", ad.boostOpen}, {"timer", DumpFormat::Float(ad.boostTimer)}};
}

Part Double(Engine&) {
    const ADMgr& ad = ADMgr::Instance();
    return Json{{"open", ad.doubleOpen}, {"timer", DumpFormat::Float(ad.doubleTimer)}};
}

Part Fly(Engine&) {
    const BoostMgr& boost = BoostMgr::Instance();
    return Json{{"isShowFly", boost.IsShowFly}, {"time", DumpFormat::Float(boost.curShowFlyTime)}};
}

Part OfflineDate(Engine&) {
    return Json(OfflineMgr::Instance().OfflineDate());
}

// Only while the interface has handed the worlds a first-run guide.
Part Guide(Engine&) {
    const IFirstRunGuide* guide = WorldMgr::Instance().Guide();
    if (!guide) return std::nullopt;
    return Json{{"isGuide", guide->IsGuide()}, {"num", guide->GuideNum()}};
}

Part Windows(Engine&) {
    return Json(WindowMgr::Instance().openList);
}

// Agents walking in the current world; waiters and customers join with their parts, none exist before.
Part Agents(Engine& engine) {
    const auto workers = engine.GetScene().FindObjectsOfType<WorkerProxy>();
    return Json{{"workers", workers.size()}, {"waiters", 0}, {"customers", 0}};
}

// Product pieces out in the scene: on the belt, stored, flying or carried (parked pool copies are not).
Part Pieces(Engine& engine) {
    return Json(engine.GetScene().FindObjectsOfType<ProductionProxy>().size());
}

Part Ads(Engine&) {
    const AdManager* ads = AdManager::Instance();
    if (!ads) return std::nullopt;
    return Json{{"ready", ads->IsRewardADReady()},
                {"showing", ads->IsPlayingAD()},
                {"rewardCount", ads->RewardAdCount()}};
}

}  // namespace

const std::vector<StateDump::Section>& StateDump::Sections() {
    static const std::vector<Section> kSections = {
        {"frame", Frame},
        {"time", Time},
        {"state", State},
        {"world", World},
        {"gold", Gold},
        {"diamond", Diamond},
        {"secondIncome", SecondIncome},
        {"worlds", Worlds},
        {"factory", Factory},
        {"restaurant", Restaurant},
        {"car", Car},
        {"missions", Missions},
        {"boost", Boost},
        {"double", Double},
        {"fly", Fly},
        {"offlineDate", OfflineDate},
        {"guide", Guide},
        {"windows", Windows},
        {"agents", Agents},
        {"pieces", Pieces},
        {"ads", Ads},
    };
    return kSections;
}

StateDump::Json StateDump::Build(Engine& engine) {
    Json out = Json::object();
    for (const Section& section : Sections())
        if (auto value = section.make(engine)) out[section.field] = std::move(*value);
    return out;
}

std::string StateDump::Line(Engine& engine) {
    return Build(engine).dump();
}

}  // namespace fry
