// The chicken pen's view.
#include "simulation/views/FarmView.h"

#include "economy/worlds/FarmInfo.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "simulation/farm/BreederProxy.h"

namespace fry {

// Binds the chicken pen to its FarmInfo: it finds the chickens' parent and the breeder, and hooks
// AddChicken to the record's addChickenAction. Missing children are logged and the rest is still
// bound. Clear removes the callback, which captures this.
void FarmView::SetData(GameObject* instance, FarmInfo* farmInfo) {
    itemGO = instance;
    info = farmInfo;
    chickenRoot = instance ? instance->transform().Find("Chicken") : nullptr;
    if (instance && !chickenRoot) Log::Error("FarmView: the farm has no child Chicken");
    breeder = nullptr;
    if (Transform* npc = instance ? instance->transform().Find("NPC chicken") : nullptr)
        breeder = npc->gameObject().GetComponent<BreederProxy>();
    if (instance && !breeder)
        Log::Warning("FarmView: the farm has no breeder (NPC chicken with a BreederProxy)");
    // The breeder gets its area only when both children were found.
    if (breeder && chickenRoot) breeder->SetMoveRoot(chickenRoot);
    if (info) info->addChickenAction = [this] { AddChicken(); };
}

void FarmView::Clear() {
    if (breeder) breeder->Clear();
    breeder = nullptr;
    if (info) info->addChickenAction = nullptr;
    itemGO = nullptr;
    info = nullptr;
    chickenRoot = nullptr;
}

void FarmView::AddChicken() {
    if (!chickenRoot) return;
    Engine* engine = Engine::Current();
    for (Transform* chicken : chickenRoot->Children()) {
        // Chickens already showing are skipped, or they would shrink to nothing and pop up again.
        // Hidden ones grow from 0 to 0.25 in 0.2 s.
        if (chicken->gameObject().ActiveSelf()) continue;
        chicken->gameObject().SetActive(true);
        chicken->SetLocalScale(Vec3(0.f));
        if (engine) engine->GetTweens().Scale(*chicken, Vec3(kChickenScale), kPopTime);
    }
}

}  // namespace fry
