// The in-world building panels as the views see them, and the makers the interface layer installs.
#pragma once

#include <functional>
#include <memory>

#include "framework/core/Singleton.h"

namespace fry {

class CarInfo;
class FactoryInfo;
class FloorInfo;
class GameObject;
class RestaurantInfo;
class Transform;

// One panel bound to a scene object of the world and a model record. The views create their panels once,
// bind them with SetData when a world is shown, refresh them on the occasions of the model, and Clear them
// when the world is torn down.
template <class Info>
class IBuildingPanel {
public:
    virtual ~IBuildingPanel() = default;
    virtual void SetData(GameObject* itemGO, Info* info) = 0;
    virtual void Refresh() = 0;
    virtual void Clear() = 0;
};

using IFactoryPanel = IBuildingPanel<FactoryInfo>;
using IFloorPanel = IBuildingPanel<FloorInfo>;
using IRestaurantPanel = IBuildingPanel<RestaurantInfo>;
using ICarPanel = IBuildingPanel<CarInfo>;

// The floor unlock panel also tells the guide where its button is.
class IFactoryLockPanel : public IFactoryPanel {
public:
    virtual Transform* GetLockUIBtnPoint() const = 0;
};

// The simulation cannot name the interface layer's panel classes, so that layer installs a maker for each of
// the six kinds at start-up. A kind without a maker gets a panel that does nothing (tests, tools).
class BuildingPanels : public Singleton<BuildingPanels> {
public:
    BuildingPanels() = default;

    std::function<std::unique_ptr<IFactoryPanel>()> makeFactoryUI;
    std::function<std::unique_ptr<IFactoryLockPanel>()> makeFactoryLockUI;
    std::function<std::unique_ptr<IFloorPanel>()> makeUpgradeUI;
    std::function<std::unique_ptr<IRestaurantPanel>()> makeRestaurantLockUI;
    std::function<std::unique_ptr<IRestaurantPanel>()> makeWaiterUI;
    std::function<std::unique_ptr<ICarPanel>()> makeWorkerUI;

    std::unique_ptr<IFactoryPanel> MakeFactoryUI() const;
    std::unique_ptr<IFactoryLockPanel> MakeFactoryLockUI() const;
    std::unique_ptr<IFloorPanel> MakeUpgradeUI() const;
    std::unique_ptr<IRestaurantPanel> MakeRestaurantLockUI() const;
    std::unique_ptr<IRestaurantPanel> MakeWaiterUI() const;
    std::unique_ptr<ICarPanel> MakeWorkerUI() const;
};

}  // namespace fry
