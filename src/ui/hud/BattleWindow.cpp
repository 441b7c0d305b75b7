// The HUD window of play.
#include "ui/hud/BattleWindow.h"

#include "economy/missions/IMissionPlaceSource.h"
#include "economy/missions/MissionMgr.h"
#include "platform/engine/Engine.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace fry {

namespace {

// Builds the HUD's three parts on their child objects and passes the window's events on to them.
// InitCtrl has to run before the opening, message and closing hooks, which use the parts
// unchecked, while Update and the place getters allow for parts not built yet. The panels
// subscribe through InitMsg and ClearMsg, but the flying reward does so in its own OnOpen and
// OnClose.
GameObject* Child(GameObject& root, std::string_view path) {
    Transform* t = root.transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

// The mission model keeps this one for good; it asks the HUD window each time, so it never outlives it.
class HudMissionPlaces : public IMissionPlaceSource {
public:
    Vec3 GetMissionPlace(int missionPlace) const override {
        BattleWindow* hud = BattleWindow::Instance();
        return hud ? hud->GetMissionPlace(missionPlace) : Vec3(0.f);
    }
};

const HudMissionPlaces kMissionPlaces;

}  // namespace

// A child missing from the template reaches its part as null; the part is still created, so the
// hooks below can call it.
void BattleWindow::InitCtrl() {
    topPanel = std::make_unique<TopPanel>(Child(gameObject(), "Root/Top"));
    flyReward = std::make_unique<FlyRewardProxy>(Child(gameObject(), "Root/FlyReward"));
    missionPanel = std::make_unique<MissionPanel>(Child(gameObject(), "Root/Mission"));
    // The claimed rewards' coins start at their mission place.
    MissionMgr::Instance().SetMissionPlaceSource(&kMissionPlaces);
}

void BattleWindow::OnPreOpen() {
    topPanel->OnPreOpen();
    missionPanel->OnPreOpen();
}

void BattleWindow::OnOpen() {
    flyReward->OnOpen();
}

void BattleWindow::InitMsg() {
    topPanel->InitMsg();
    missionPanel->InitMsg();
}

void BattleWindow::ClearMsg() {
    topPanel->ClearMsg();
    missionPanel->ClearMsg();
}

// The flying reward stops its tweens, click and subscription before the base class closes the
// window.
void BattleWindow::OnClose() {
    flyReward->OnClose();
    BaseWindow::OnClose();
}

void BattleWindow::Update() {
    if (flyReward) flyReward->Update();
    if (Engine* engine = Engine::Current()) pointerRelay.Relay(engine->GetInput());
}

// Gives the zero vector while there is no panel, so a caller cannot tell that from a place at the
// origin.
Vec3 BattleWindow::GetMissionPlace(int missionPlace) const {
    return missionPanel ? missionPanel->GetMissionPlace(missionPlace) : Vec3(0.f);
}

Vec3 BattleWindow::GetFirstMissionPoint() const {
    return missionPanel ? missionPanel->GetFirstMissionPoint() : Vec3(0.f);
}

// Mission places count from 1, so 1 is the first.
const RectTransform* BattleWindow::GetFirstMissionRect() const {
    return missionPanel ? missionPanel->GetMissionRect(1) : nullptr;
}

void BattleWindow::Register(ComponentRegistry& registry) {
    BaseWindowWrapper<BattleWindow>::Register(registry);
}

}  // namespace fry
