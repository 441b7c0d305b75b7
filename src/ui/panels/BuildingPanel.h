// The base of the in-world building panels: the bound scene object, its children and the click listener.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "framework/tools/Util.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace fry {

class Button;
class Scene;
class Text;
class UIImage;

// A panel wraps one scene object of the world template (a world-space canvas) and a model record. It is a
// component so templates can carry it, but it only ever works on the object given to SetData, so a view may
// also keep one as a plain member. Between worlds a panel is unbound and its Refresh does nothing.
class BuildingPanel : public Component {
public:
    // The panel's scene object, as given to SetData.
    GameObject* itemGO = nullptr;

    // Rewrites everything the panel shows from its model record.
    virtual void Refresh() = 0;
    // Removes the click listener; the view calls it when the world is torn down.
    void Clear();
    // Bound to a scene object that is still alive.
    bool IsBound() const;
    // The class name, for log lines.
    const char* PanelName() const { return m_name; }

protected:
    explicit BuildingPanel(const char* name) : m_name(name) {}

    // Forgets an earlier binding (and its listener), then keeps the object. False for no object (logged).
    bool BindObject(GameObject* item);
    // The warning for a SetData without its model record; record names the kind ("floor", "factory", ...).
    void WarnNoRecord(const char* record) const;
    // The T at the path below the bound object. Every child a panel names is part of its template, so a
    // missing one is logged and the panel goes on without that element.
    template <class T>
    T* Need(std::string_view path, const char* what) const {
        T* found = Util::GetChildControl<T>(itemGO, path);
        if (!found) LogMissing(path, what);
        return found;
    }
    // A child object by path, logged like Need when missing.
    GameObject* NeedObject(std::string_view path) const;
    // Adds handler as the button's one click listener.
    void Listen(Button* button, std::function<void()> handler);

    // The small currency icon beside the cost: shown with a price, hidden for "Free" and "--", when the
    // cost label takes the whole button. Both are optional.
    void KeepCostPlace(Text* cost);
    void ShowCostIcon(GameObject* icon, Text* cost, bool show) const;

    // Shows or hides the panel's scene object.
    void SetVisible(bool visible) const;

private:
    void LogMissing(std::string_view path, const char* what) const;

    const char* m_name;
    Scene* m_scene = nullptr;
    ObjectHandle m_item;
    Button* m_button = nullptr;
    int m_listener = 0;
    float m_costX = 0.f;  // the cost label's place beside the icon, as the template has it
};

// A panel kind over one record type on one of the two designs (LevelPanel or LockPanel, whose BindChildren
// finds the children, refreshes and listens). Self names the panel class: its kName is the class name in log
// lines and the component name the templates use.
template <class Self, class Design, class Record>
class RecordPanel : public Design {
public:
    Record* info = nullptr;

    // Binds the panel to its scene object and record; either may be null (logged), and the panel then shows
    // nothing.
    void SetData(GameObject* item, Record* record) {
        info = record;
        if (!record) this->WarnNoRecord(m_recordName);
        this->BindChildren(item);
    }

    static void Register(ComponentRegistry& registry) { registry.Register<Self>(Self::kName); }

protected:
    // recordName is the record's kind as the no-record warning names it.
    explicit RecordPanel(const char* recordName) : Design(Self::kName), m_recordName(recordName) {}

private:
    const char* m_recordName;
};

}  // namespace fry
