// The building panels as the world views hold them: the panel component on the bound scene object.
#pragma once

#include "framework/tools/Util.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "simulation/views/BuildingPanels.h"

namespace fry {

// A view keeps one of these for each panel it owns. At SetData the panel that acts is the panel component
// of the bound object (the template's own, or one added when the template has none), so each scene object
// has exactly one live panel and what a test or a dump finds on the object is what the game uses. The
// object is checked to be alive before each call: a view that refreshes after its world was destroyed
// reaches nothing.
template <class Panel, class Info, class Base = IBuildingPanel<Info>>
class ScenePanel : public Base {
public:
    void SetData(GameObject* item, Info* info) override {
        if (Panel* previous = Live(); previous && previous != Find(item)) previous->Clear();
        m_scene = item ? &item->GetScene() : nullptr;
        m_item = item ? item->Handle() : ObjectHandle{};
        // Without an object the spare panel takes the call, so the missing object is reported like any other.
        m_panel = item ? Util::AddMissingComponent<Panel>(item) : &m_spare;
        m_panel->SetData(item, info);
    }
    void Refresh() override {
        if (Panel* panel = Live()) panel->Refresh();
    }
    void Clear() override {
        if (Panel* panel = Live()) panel->Clear();
    }

    // The acting panel, or null when its object is gone.
    Panel* Live() const {
        if (m_panel == &m_spare) return m_panel;
        const GameObject* item = m_scene ? m_scene->Get(m_item) : nullptr;
        return item && !item->IsDestroyed() ? m_panel : nullptr;
    }

private:
    static Panel* Find(GameObject* item) { return item ? item->GetComponent<Panel>() : nullptr; }

    Panel* m_panel = nullptr;
    Panel m_spare;
    Scene* m_scene = nullptr;
    ObjectHandle m_item;
};

// The factory lock panel also shows the guide where its button is.
template <class Panel>
class SceneLockPanel : public ScenePanel<Panel, FactoryInfo, IFactoryLockPanel> {
public:
    Transform* GetLockUIBtnPoint() const override {
        const Panel* panel = this->Live();
        return panel ? panel->GetLockUIBtnPoint() : nullptr;
    }
};

}  // namespace fry
