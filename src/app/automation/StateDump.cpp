// The game's state as one JSON object.
#include "app/automation/StateDump.h"

#include <algorithm>
#include <map>
#include <string>

#include "app/automation/DumpFormat.h"
#include "app/automation/RestaurantDump.h"
#include "camera/CameraMgr.h"
#include "economy/boosts/ADMgr.h"
#include "economy/boosts/BoostMgr.h"
#include "economy/boosts/OfflineMgr.h"
#include "economy/currency/CurrencyMgr.h"
#include "economy/factory/IFirstRunGuide.h"
#include "economy/missions/MissionMgr.h"
#include "economy/worlds/FarmInfo.h"
#include "economy/worlds/WorldMgr.h"
#include "framework/launch/GameStateMgr.h"
#include "framework/window/WindowMgr.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "sdk/AdManager.h"
#include "simulation/farm/BreederProxy.h"
#include "simulation/production/ProductionProxy.h"
#include "simulation/views/WorldViewMgr.h"
#include "simulation/waiters/WaiterProxy.h"
#include "simulation/workers/WorkerProxy.h"
#include "ui/hud/BattleWindow.h"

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
        list.push_back({{"id", id},
                        {"state", info ? EnumName(info->State()) : "Lock"},
                        {"cost", DumpFormat::Number(info ? info->GetCost() : 0.0)}});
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

Part Restaurant(Engine& engine) {
    const WorldInfo* world = CurrentWorld();
    if (!world || !world->restaurantInfo) return Json(nullptr);
    const RestaurantInfo& restaurant = *world->restaurantInfo;
    Json seats = Json::array();
    for (const auto& seat : restaurant.InfoList())
        seats.push_back(EnumName(seat->CurState()));
    Json out{{"state", EnumName(restaurant.CurState())},
             {"waiterLevel", restaurant.WaiterLevel()},
             {"seats", seats}};
    RestaurantDump::AddPeople(engine, out);
    return out;
}

// The bound world view, or null before the views exist or while no world is bound.
const WorldView* BoundView() {
    const WorldView* view = WorldViewMgr::Instance().View();
    return view && view->IsBound() ? view : nullptr;
}

// Where the truck is on its trip, as its view drives it: "dock" while it stands there, "leaving" while it
// drives away full, "returning" while it comes back empty (or drives in after its purchase); null when no
// view shows it.
Json Trip(const TruckInfo& truck) {
    const WorldView* view = BoundView();
    if (!view) return nullptr;
    for (const TruckView& truckView : view->carView.viewList)
        if (truckView.info == &truck) {
            if (!truckView.IsMoving()) return "dock";
            return truck.curCapacity > 0 ? "leaving" : "returning";
        }
    return nullptr;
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
                          {"canSubmit", truck->canSubmit()},
                          {"trip", Trip(*truck)}});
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

// The HUD's flying reward, only once the HUD window exists (looking must not make it).
const FlyRewardProxy* FlyingReward() {
    const auto& windows = WindowMgr::Instance().allList;
    auto it = windows.find(std::string(BattleWindow::kClassName));
    const auto* hud = it != windows.end() ? dynamic_cast<const BattleWindow*>(it->second.Get()) : nullptr;
    return hud ? hud->flyReward.get() : nullptr;
}

// The pacing, then whether the reward is on screen and what it offers (cash: how much).
Part Fly(Engine&) {
    const BoostMgr& boost = BoostMgr::Instance();
    Json out{{"isShowFly", boost.IsShowFly}, {"time", DumpFormat::Float(boost.curShowFlyTime)}};
    const FlyRewardProxy* fly = FlyingReward();
    const bool shown = fly && fly->ItemGO() && fly->ItemGO()->ActiveInHierarchy();
    out["shown"] = shown;
    out["offer"] = shown ? Json(EnumName(fly->curRewardType)) : Json(nullptr);
    if (shown && fly->curRewardType == FlyRewardType::Coin) out["reward"] = DumpFormat::Number(fly->reward);
    return out;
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

// Where the camera stands and where it is headed, the bottom of its lane and its view.
Part CameraState(Engine&) {
    const CameraMgr& cam = CameraMgr::Instance();
    const Camera* camera = cam.MainCamera();
    if (!camera) return std::nullopt;
    return Json{{"position", DumpFormat::Vector(camera->transform().Position())},
                {"target", DumpFormat::Vector(cam.targetPos)},
                {"minZ", DumpFormat::Float(cam.factory_min_z)},
                {"fov", DumpFormat::Float(camera->fieldOfView)},
                {"canCtrl", cam.canCtrl},
                {"focusLock", cam.focusLock}};
}

Part Windows(Engine&) {
    return Json(WindowMgr::Instance().openList);
}

// The loading curtain that covers a world change: open in the window system, and on screen (it stays on
// screen until its close has finished). Both false before it was first needed; it is not made for the dump.
Part Loading(Engine&) {
    const WindowMgr& windows = WindowMgr::Instance();
    static constexpr const char* kName = "LoadingWindow";
    const auto made = windows.allList.find(kName);
    const BaseWindow* window = made != windows.allList.end() ? made->second.Get() : nullptr;
    const bool open =
        std::find(windows.openList.begin(), windows.openList.end(), kName) != windows.openList.end();
    return Json{{"open", open}, {"shown", window != nullptr && window->gameObject().ActiveInHierarchy()}};
}

// The current world's chicken pen: its count, and what its breeder is doing and which chicken is next.
Part Farm(Engine&) {
    const WorldInfo* world = CurrentWorld();
    if (!world || !world->farmInfo) return std::nullopt;
    Json out{{"count", world->farmInfo->curCount}};
    if (const WorldView* view = WorldViewMgr::Instance().View(); view && view->farmView.breeder) {
        static constexpr const char* kStates[] = {"None", "MoveToGet", "Get", "MoveToPut", "Put"};
        const BreederProxy& breeder = *view->farmView.breeder;
        out["breeder"] = kStates[static_cast<int>(breeder.state)];
        out["next"] = breeder.curIndex;
    }
    return out;
}

// Agents walking in the current world.
Part Agents(Engine& engine) {
    const auto workers = engine.GetScene().FindObjectsOfType<WorkerProxy>();
    return Json{{"workers", workers.size()},
                {"waiters", RestaurantDump::WaiterCount(engine)},
                {"customers", RestaurantDump::CustomerCount(engine)}};
}

// Product pieces out in the scene: on the belt, stored, flying or carried (parked pool copies are not).
Part Pieces(Engine& engine) {
    return Json(engine.GetScene().FindObjectsOfType<ProductionProxy>().size());
}

// Where a piece of the bound world is, from its place in the scene; null for a parked pool copy.
const char* PlaceOf(const WorldView& view, const ProductionProxy& piece) {
    const Transform& t = piece.transform();
    if (!t.IsChildOf(view.itemGO->transform())) return nullptr;
    if (piece.gameObject().GetComponentInParent<WorkerProxy>()) return "carried";
    if (piece.gameObject().GetComponentInParent<WaiterProxy>()) return "carried";
    if (const Transform* seats = view.restaurantView.seatRoot; seats && t.IsChildOf(*seats)) return "served";
    if (view.offsetParent && t.IsChildOf(*view.offsetParent)) return "flying";
    const BeltView& belt = view.factoryView.beltView;
    for (const bool cooked : {false, true})
        if (const Transform* root = belt.GetStorageRoot(cooked); root && t.IsChildOf(*root)) return "stored";
    if (piece.isSaved()) return "stored";                    // counted, on its short way onto the stack
    if (piece.isPack()) return "packed";                     // on the way out to the storage
    if (!piece.gameObject().ActiveSelf()) return "machine";  // a machine holds it while it works
    const Transform* line = view.factoryView.productionRoot;
    const Transform* finish = belt.GetOffsetRoot();
    if ((line && t.IsChildOf(*line)) || (finish && t.IsChildOf(*finish))) return "line";
    return "other";
}

// Every piece of the bound world by place (how many, what they are worth together), by value, and by the
// machines it has passed. Pieces a machine holds are hidden, so they are found among the inactive objects.
Part Goods(Engine& engine) {
    const WorldView* view = BoundView();
    if (!view) return Json(nullptr);
    const char* kPlaces[] = {"line", "machine", "packed", "stored", "flying", "carried", "served", "other"};
    Json places = Json::object();
    for (const char* place : kPlaces)
        places[place] = {{"count", 0}, {"value", 0.0}};
    std::map<double, int> byValue;
    std::map<int, int> byMachine;
    for (const ProductionProxy* piece : engine.GetScene().FindObjectsOfType<ProductionProxy>(true)) {
        const char* place = PlaceOf(*view, *piece);
        if (!place) continue;
        Json& entry = places[place];
        entry["count"] = entry["count"].get<int>() + 1;
        entry["value"] = entry["value"].get<double>() + piece->gain();
        ++byValue[piece->gain()];
        for (const MachiningType type : piece->addList())
            ++byMachine[static_cast<int>(type)];
    }
    for (const char* place : kPlaces)
        places[place]["value"] = DumpFormat::Number(places[place]["value"].get<double>());
    Json values = Json::object();
    for (const auto& [value, count] : byValue)
        values[DumpFormat::Amount(value)] = count;
    Json machined = Json::object();
    for (const auto& [type, count] : byMachine)
        machined[EnumName(static_cast<MachiningType>(type))] = count;
    places["values"] = values;
    places["machined"] = machined;
    return places;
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
        {"camera", CameraState},
        {"windows", Windows},
        {"loading", Loading},
        {"farm", Farm},
        {"agents", Agents},
        {"pieces", Pieces},
        {"goods", Goods},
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
    return DumpFormat::Line(Build(engine));
}

}  // namespace fry
