// A floor machine: catches a passing piece from above, works it in its animation and lets it go on.
#pragma once

#include <cstdint>

#include "framework/refdata/RefEnums.h"
#include "platform/scene/Component.h"

namespace fry {

class AnimEventMgr;
class ProductionProxy;
class Transform;

// The machine's animation has the triggers "Work", "Create" and "Clear"; "Work" raises "MechineTake",
// "MachineChange" and "MechinePut" in that order.
class MachineProxy : public Component {
public:
    static constexpr float kDuration = 0.5f;
    static constexpr float kRayLength = 1000.f;

    // A machine newly shown by a floor level step starts with its appearing animation and a puff of smoke.
    void Create();
    // The world is torn down: whatever it held is dropped.
    void Clear();
    void SetType(MachiningType t) { type = t; }
    // Double speed while the boost runs.
    void RefreshAnimSpeed();
    // One catch attempt: a ray down from "HitPoint" on this machine's layer.
    void Hit();
    void TakeProduction();
    void ChangeProduction();
    void PutProduction();
    // Every look of the machine's own piece display hidden.
    void InitFood();

    // The layer this machine's ray looks at: "FoodRank1" for Cut up to "FoodRank4" for Tomato.
    static std::string LayerName(MachiningType t);

    MachiningType type = MachiningType::Cut;
    float countTimer = 0.f;
    float duration = kDuration;
    bool isWork = false;
    ProductionProxy* targetProduction = nullptr;

    Transform* foodRank() const { return m_foodRank; }
    Transform* hitPoint() const { return m_hitPoint; }

protected:
    void Awake() override;
    void Update() override;

private:
    void EnsureInit();
    void ShowOnly(Transform* look, int variant);

    GameObject* m_anim = nullptr;
    AnimEventMgr* m_eventMgr = nullptr;
    Transform* m_foodRank = nullptr;
    Transform* m_hitPoint = nullptr;
    bool m_init = false;
    // The ray's layer mask, for the type it was worked out for.
    uint32_t m_mask = 0;
    MachiningType m_maskType = MachiningType::Cut;
    bool m_maskKnown = false;
};

}  // namespace fry
