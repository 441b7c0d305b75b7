// One flying coin or diamond of the HUD: a burst away from where it was earned, then the flight to its
// balance.
#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/tween/TweenRef.h"

namespace fry {

class ComponentRegistry;
class UIImage;
struct PointerEventData;

// Sits on the pooled "FxFly" template. Positions are world positions (screen pixels under the HUD); the
// radius and the speed are in HUD units (HudLook), so a coin crosses the same share of any screen.
class FxCoinProxy : public Component {
public:
    UIImage* imgCoin = nullptr;  // "imgIcon"
    Vec3 spawnPos{0.f};
    Vec3 flyPos{0.f};
    Vec3 targetPos{0.f};
    TweenRef tweener;
    bool canCollect = false;
    float speed = 5.0f;  // HUD units a second toward the balance

    // The icon from the HUD's sprite set; shows the object.
    void SetData(const std::string& iconStr);
    // Bursts radius units from spawnPos in a random direction, then flies to targetPos.
    void Spawn(const Vec3& spawnPos, const Vec3& targetPos, float radius, float size);
    // The flight to the balance, once the burst is over.
    void Collect();
    void PointerEnter(const PointerEventData& data);
    // Stops the flight and gives the object back to the pool.
    void ClearData();

    static void Register(ComponentRegistry& registry);
};

}  // namespace fry
