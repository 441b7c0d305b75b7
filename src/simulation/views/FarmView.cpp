// The chicken pen's view.
#include "simulation/views/FarmView.h"

#include "economy/worlds/FarmInfo.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"

namespace fry {

void FarmView::SetData(GameObject* instance, FarmInfo* farmInfo) {
    itemGO = instance;
    info = farmInfo;
    chickenRoot = instance ? instance->transform().Find("Chicken") : nullptr;
    if (instance && !chickenRoot) Log::Error("FarmView: the farm has no child Chicken");
    if (info) info->addChickenAction = [this] { AddChicken(); };
}

void FarmView::Clear() {
    if (info) info->addChickenAction = nullptr;
    itemGO = nullptr;
    info = nullptr;
    chickenRoot = nullptr;
}

void FarmView::AddChicken() {
    if (!chickenRoot) return;
    Engine* engine = Engine::Current();
    for (Transform* chicken : chickenRoot->Children()) {
        if (chicken->gameObject().ActiveSelf()) continue;
        chicken->gameObject().SetActive(true);
        chicken->SetLocalScale(Vec3(0.f));
        if (engine) engine->GetTweens().Scale(*chicken, Vec3(kChickenScale), kPopTime);
    }
}

}  // namespace fry
