// The panel makers, with panels that do nothing where no maker is installed.
#include "simulation/views/BuildingPanels.h"

#include "platform/scene/GameObject.h"

namespace fry {

namespace {
// Gives the views a usable panel of each kind whether or not the interface layer has installed a
// maker. Each Make method hands its maker and a ready fallback to MakeOr, which returns the
// maker's panel if there is one and the fallback otherwise, so the result is never null.
template <class Info>
class NoPanel : public IBuildingPanel<Info> {
public:
    void SetData(GameObject* /*itemGO*/, Info* /*info*/) override {}
    void Refresh() override {}
    void Clear() override {}
};

// Not quite idle: it remembers the "Root" child so that a button point can still be given. The
// point is null before SetData, after Clear, or when there is no such child.
class NoLockPanel : public IFactoryLockPanel {
public:
    void SetData(GameObject* itemGO, FactoryInfo* /*info*/) override {
        m_root = itemGO ? itemGO->transform().Find("Root") : nullptr;
    }
    void Refresh() override {}
    void Clear() override { m_root = nullptr; }
    Transform* GetLockUIBtnPoint() const override { return m_root; }

private:
    Transform* m_root = nullptr;
};

template <class Panel, class Maker>
std::unique_ptr<Panel> MakeOr(const Maker& maker, std::unique_ptr<Panel> fallback) {
    // An empty maker is skipped, as calling it would throw; a maker that returns null also ends in
    // the fallback.
    if (maker)
        if (std::unique_ptr<Panel> made = maker()) return made;
    return fallback;
}
}  // namespace

std::unique_ptr<IFactoryPanel> BuildingPanels::MakeFactoryUI() const {
    // Panel is named explicitly, since the compiler would otherwise deduce the fallback's own
    // class from the argument.
    return MakeOr<IFactoryPanel>(makeFactoryUI, std::make_unique<NoPanel<FactoryInfo>>());
}
std::unique_ptr<IFactoryLockPanel> BuildingPanels::MakeFactoryLockUI() const {
    return MakeOr<IFactoryLockPanel>(makeFactoryLockUI, std::make_unique<NoLockPanel>());
}
std::unique_ptr<IFloorPanel> BuildingPanels::MakeUpgradeUI() const {
    return MakeOr<IFloorPanel>(makeUpgradeUI, std::make_unique<NoPanel<FloorInfo>>());
}
std::unique_ptr<IRestaurantPanel> BuildingPanels::MakeRestaurantLockUI() const {
    return MakeOr<IRestaurantPanel>(makeRestaurantLockUI, std::make_unique<NoPanel<RestaurantInfo>>());
}
std::unique_ptr<IRestaurantPanel> BuildingPanels::MakeWaiterUI() const {
    return MakeOr<IRestaurantPanel>(makeWaiterUI, std::make_unique<NoPanel<RestaurantInfo>>());
}
std::unique_ptr<ICarPanel> BuildingPanels::MakeWorkerUI() const {
    return MakeOr<ICarPanel>(makeWorkerUI, std::make_unique<NoPanel<CarInfo>>());
}

}  // namespace fry
