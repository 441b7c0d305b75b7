// The bound world's factory: start machine, floor positions, the belt and the factory's two panels.
#pragma once

#include <array>
#include <memory>

#include "simulation/production/BeltView.h"
#include "simulation/views/BuildingPanels.h"
#include "simulation/views/FloorView.h"

namespace fry {

class AnimEventMgr;
class FactoryInfo;
class GameObject;
class Transform;

class FactoryView {
public:
    static constexpr int kFloorCount = 4;

    FactoryView() = default;
    FactoryView(const FactoryView&) = delete;
    FactoryView& operator=(const FactoryView&) = delete;

    // Creates the floor views, the belt view and the two panels; once.
    void InitView();
    void SetData(GameObject* instance, FactoryInfo* factoryInfo);
    void Clear();
    bool IsBound() const { return itemGO != nullptr; }

    // A floor was bought: its instance appears and the belt grows.
    void UnlockFloor(int index);
    void RefreshUI();
    // The start machine's animation speed follows its level.
    void RefreshStartAnim();
    // The production timer expired: the start machine plays "Create", whose event makes the piece.
    void CreateAnim();
    void CreateProduction();
    void RefreshAnimSpeed();
    void PackAnim();

    // 1 + 4 × (level × 0.025).
    static float StartAnimSpeed(int startLevel);

    GameObject* itemGO = nullptr;
    FactoryInfo* info = nullptr;
    Transform* floorRoot = nullptr;
    Transform* createPoint = nullptr;
    Transform* productionRoot = nullptr;
    GameObject* startMechAnim = nullptr;
    AnimEventMgr* animEvent = nullptr;
    std::array<FloorView, kFloorCount> viewList;
    BeltView beltView;
    std::unique_ptr<IFactoryPanel> startUI;
    std::unique_ptr<IFactoryLockPanel> lockUI;

private:
    void PlaceFloor(int index);
};

}  // namespace fry
