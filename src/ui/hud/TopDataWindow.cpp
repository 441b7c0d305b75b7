// The HUD's balances window.
#include "ui/hud/TopDataWindow.h"

#include "economy/currency/CurrencyMgr.h"
#include "economy/factory/IFirstRunGuide.h"
#include "economy/worlds/WorldMgr.h"
#include "framework/assets/ObjectPool.h"
#include "framework/core/Send.h"
#include "framework/refdata/RefEnums.h"
#include "framework/tools/ToolMgr.h"
#include "framework/tools/Util.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISystem.h"
#include "simulation/views/WorldViewMgr.h"
#include "ui/guide/GuideHandPlacement.h"
#include "ui/hud/BattleWindow.h"
#include "ui/hud/FxCoinProxy.h"
#include "ui/hud/HudLook.h"

namespace fry {

namespace {

// Keeps the balance labels current, sends coins to the balance icons and points the guide's hand
// at its step's target. InitCtrl finds the controls, OnPreOpen fills the window, and from InitMsg
// to ClearMsg the messages drive it. ShowFlyCoin works out both ends of the flight in world
// positions and passes them to ShowFlyEffect, which takes the coins from the pool. SetGuide shows
// or hides the hand, then has PlaceGuideHand position it.
GameObject* Child(GameObject& root, std::string_view path) {
    Transform* t = root.transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

const IFirstRunGuide* Guide() {
    return WorldMgr::Instance().Guide();
}

}  // namespace

void TopDataWindow::InitCtrl() {
    txtMoney = Util::GetChildControl<Text>(this, "Root/Money/txtMoney");
    imgMoney = Util::GetChildControl<UIImage>(this, "Root/Money/imgMoney");
    guide = Child(gameObject(), "Root/guide");
    txtDiamond = Util::GetChildControl<Text>(this, "Root/Diamond/txtDiamond");
    imgDiamond = Util::GetChildControl<UIImage>(this, "Root/Diamond/imgDiamond");
    flyHelp = Child(gameObject(), "Root/Fly");
}

// Draws the balances directly, since no change message need arrive before the window is seen. The
// hand is only shown or hidden here; SetGuide is what places it.
void TopDataWindow::OnPreOpen() {
    GoldChange();
    DiamondChange();
    const IFirstRunGuide* running = Guide();
    HudLook::SetActive(guide, running && running->IsGuide());
}

void TopDataWindow::InitMsg() {
    subscriptions.Add(SendType::GoldChange, this, &TopDataWindow::GoldChange);
    subscriptions.Add(SendType::DiamondChange, this, &TopDataWindow::DiamondChange);
    // Subscribed without a SendType: the handler's parameter type, ShowFlyCoinMsg, tells which
    // message it takes.
    subscriptions.Add(this, &TopDataWindow::ShowFlyCoin);
    subscriptions.Add(SendType::SetGuide, this, &TopDataWindow::SetGuide);
}

void TopDataWindow::ClearMsg() {
    subscriptions.Clear();
}

void TopDataWindow::GoldChange() {
    HudLook::SetText(txtMoney, ToolMgr::Instance().ACNum(CurrencyMgr::Instance().Gold(), false, 3));
}

void TopDataWindow::DiamondChange() {
    HudLook::SetText(txtDiamond, ToolMgr::Instance().ACNum(CurrencyMgr::Instance().Diamond(), false, 3));
}

// An anchored start is in canvas coordinates, while coins fly between world positions. The
// "Root/Fly" object does the conversion: it is moved to the anchored point and its world position
// is read back. Without that object the start is used as it came.
void TopDataWindow::ShowFlyCoin(const ShowFlyCoinMsg& msg) {
    const CurrencyType type = msg.currency;
    Vec3 start = msg.start;
    const int count = msg.count;
    const bool startIsAnchored = msg.startIsAnchored;
    if (startIsAnchored && flyHelp) {
        if (auto* rect = flyHelp->GetComponent<RectTransform>()) {
            rect->anchoredPosition = Vec2(start.x, start.y);
            // Setting anchoredPosition alone waits for the next layout pass; applying the layout
            // against the parent's rectangle now makes the position read below current.
            if (Transform* parent = flyHelp->transform().Parent())
                if (auto* parentRect = parent->gameObject().GetComponent<RectTransform>())
                    rect->ApplyLayout(parentRect->Rect());
        }
        start = flyHelp->transform().Position();
    }
    // Without the matching balance icon, or for a currency that is neither diamond nor gold, the
    // target stays at the origin.
    Vec3 target(0.f);
    std::string icon = HudLook::kGoldIcon;
    if (type == CurrencyType::Diamond) {
        if (imgDiamond) target = imgDiamond->transform().Position();
        icon = HudLook::kDiamondIcon;
    } else if (type == CurrencyType::Gold) {
        if (imgMoney) target = imgMoney->transform().Position();
    }
    ShowFlyEffect(start, target, count, icon);
}

void TopDataWindow::ShowFlyEffect(const Vec3& start, const Vec3& final, int count,
                                  const std::string& iconStr) {
    for (int i = 0; i < count; ++i) {
        GameObject* go = ObjectPool::Instance().Get("Particle", "FxFly", false);
        if (!go) return;  // the pool has said why
        // A recycled coin already carries the component and keeps it, so one object does not
        // collect several.
        FxCoinProxy* coin = Util::AddMissingComponent<FxCoinProxy>(go);
        // The parent is set before Spawn writes the world position and scale, because changing
        // parents afterwards could disturb them.
        go->transform().SetParent(&transform(), false);
        // SetData has to come before Spawn: with no tween system Spawn recycles the coin at once,
        // and SetData would then show an object that is back in the pool.
        coin->SetData(iconStr);
        coin->Spawn(start, final, kFlyRadius, kFlySize);
    }
}

void TopDataWindow::SetGuide() {
    const IFirstRunGuide* running = Guide();
    HudLook::SetActive(guide, running && running->IsGuide());
    // PlaceGuideHand uses the guide without a null check, so this test is its precondition.
    if (running) PlaceGuideHand();
}

void TopDataWindow::PlaceGuideHand() {
    if (!guide) return;
    const RectTransform* target = nullptr;
    const int step = Guide()->GuideNum();
    // Step 2 points at the first mission's item, steps 0 and 1 at the lock panel's button. Any
    // other step leaves target null, and the hand stays where it was.
    if (step == 2) {
        if (BattleWindow* hud = BattleWindow::Instance()) target = hud->GetFirstMissionRect();
    } else if (step == 0 || step == 1) {
        // The lock panel, a button as a whole: the start machine's free unlock, then the first floor.
        if (Transform* point = WorldViewMgr::Instance().GetLockUIBtnPoint())
            target = point->gameObject().GetComponent<RectTransform>();
    }
    Engine* engine = Engine::Current();
    auto* hand = guide->GetComponent<RectTransform>();
    // A width of zero or less would give no usable scale factor to divide by below.
    if (!target || !hand || !engine || engine->ScreenWidth() <= 0) return;
    const int width = engine->ScreenWidth();
    const int height = engine->ScreenHeight();
    // The target's rectangle as it is now: a step can start before the interface's first layout, and a
    // world panel's picture needs the camera at the screen's size.
    if (Camera* camera = Camera::Main(engine->GetScene())) camera->SetPixelSize(width, height);
    engine->UI().UpdateLayout(engine->GetScene(), width, height);
    const float factor = Canvas::ScaleFactorFor(width);
    // Placement is worked out in screen pixels, so the hand's size is scaled up first and the tip
    // scaled back after. With a factor of 2, a tip at pixel 300 becomes 150 canvas units.
    const GuideHandPose pose = GuideHandPlacement::Place(
        target->ScreenRect(), Vec2(static_cast<float>(width), static_cast<float>(height)),
        hand->sizeDelta * factor);
    // The guide's pivot is its fingertip, anchored at the screen's bottom-left corner, in HUD units.
    hand->anchoredPosition = pose.tip / factor;
    // A hand reaching down from above is turned half a circle; the turn is about the pivot, so the
    // fingertip stays on the target.
    guide->transform().SetLocalEulerAngles(Vec3(0.f, 0.f, pose.fromAbove ? 180.f : 0.f));
}

void TopDataWindow::Register(ComponentRegistry& registry) {
    BaseWindowWrapper<TopDataWindow>::Register(registry);
}

}  // namespace fry
