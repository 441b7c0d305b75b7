// The bound world's chicken pen and its breeder: caught chickens pop back in when the pen's counter grows.
#pragma once

namespace fry {

class BreederProxy;
class FarmInfo;
class GameObject;
class Transform;

class FarmView {
public:
    static constexpr float kChickenScale = 0.25f;
    static constexpr float kPopTime = 0.2f;

    void SetData(GameObject* instance, FarmInfo* farmInfo);
    void Clear();
    bool IsBound() const { return itemGO != nullptr; }
    // Every hidden chicken shows again, growing from nothing.
    void AddChicken();

    GameObject* itemGO = nullptr;
    FarmInfo* info = nullptr;
    Transform* chickenRoot = nullptr;
    // On the child "NPC chicken": set walking when the pen is bound, stopped when it is let go.
    BreederProxy* breeder = nullptr;
};

}  // namespace fry
