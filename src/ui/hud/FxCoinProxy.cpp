// One flying coin or diamond of the HUD.
#include "ui/hud/FxCoinProxy.h"

#include "framework/assets/ObjectPool.h"
#include "framework/tools/ToolMgr.h"
#include "framework/tools/Util.h"
#include "platform/engine/Engine.h"
#include "platform/scene/ComponentFields.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UIImage.h"
#include "ui/hud/HudLook.h"

namespace fry {

// Runs a coin's trip as two tweens in a row. SetData picks the icon and shows the object, Spawn
// starts the burst, and the burst's completion opens canCollect and calls Collect, which flies to
// targetPos and ends in ClearData. Both stages share one tweener, so each kills the previous tween
// before starting its own. With no tween system, either stage hands the coin straight back to the
// pool.
void FxCoinProxy::SetData(const std::string& iconStr) {
    if (!imgCoin) imgCoin = Util::GetChildControl<UIImage>(this, "imgIcon");
    Util::SetSprite(imgCoin, iconStr, HudLook::kAtlas, false);
    canCollect = false;
    gameObject().SetActive(true);
}

void FxCoinProxy::Spawn(const Vec3& spawn, const Vec3& target, float radius, float size) {
    const float pixels = HudLook::PixelsPerUnit();
    transform().SetPosition(spawn);
    spawnPos = spawn;
    targetPos = target;
    transform().SetLocalScale(Vec3(size));
    const int angle = ToolMgr::Instance().RangeWithMax(0, 360);
    flyPos =
        ToolMgr::GetRotPos(spawn + Vec3(0.f, radius * pixels, 0.f), spawn, static_cast<float>(angle), false);
    tweener.Kill();
    Tweens* tweens = Engine::CurrentTweens();
    if (!tweens) {
        ClearData();
        return;
    }
    // Half a second per HUD unit of distance: a burst of 0.75 units takes 0.375 seconds on any
    // screen width.
    const float burst = glm::distance(spawn, flyPos) / pixels * 0.5f;
    tweener = tweens->Move(transform(), flyPos, burst).SetLink(gameObject()).OnComplete([this] {
        canCollect = true;
        Collect();
    });
}

void FxCoinProxy::Collect() {
    // The flag is open just between the two stages, so a pointer entering during the burst or the
    // flight restarts nothing.
    if (!canCollect) return;
    canCollect = false;
    tweener.Kill();
    Tweens* tweens = Engine::CurrentTweens();
    if (!tweens) {
        ClearData();
        return;
    }
    // At the default speed of 5, a balance 10 units away is reached in 2 seconds.
    const float seconds = glm::distance(transform().Position(), targetPos) / HudLook::PixelsPerUnit() / speed;
    tweener = tweens->Move(transform(), targetPos, seconds).SetLink(gameObject()).OnComplete([this] {
        ClearData();
    });
}

void FxCoinProxy::PointerEnter(const PointerEventData& /*data*/) {
    Collect();
}

void FxCoinProxy::ClearData() {
    // The tween must stop before the object is pooled, or it could still move a coin that has been
    // handed out again.
    tweener.Kill();
    tweener = TweenRef();
    ObjectPool::Instance().Recycle(&gameObject(), true);
}

void FxCoinProxy::Register(ComponentRegistry& registry) {
    registry.Register<FxCoinProxy>("FxCoinProxy").Field("speed", &FxCoinProxy::speed);
}

}  // namespace fry
