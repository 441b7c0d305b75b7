// The shared design of the two lock panels: a cost on a button that unlocks the next item.
#pragma once

#include "ui/panels/BuildingPanel.h"

namespace fry {

class Button;
class Shadow;
class Text;
class UIImage;

// The children, relative to the panel's scene object: the button "Root", the label "Root/btnUnlock/txtCost",
// the face image and its shadow on "Root/btnUnlock", and the optional currency icon "Root/btnUnlock/Icon".
// The panel's object itself is moved to where the next item will appear.
class LockPanel : public BuildingPanel {
public:
    static constexpr const char* kFreeText = "Free";

    Button* btnUnlock = nullptr;
    Text* txtCost = nullptr;
    UIImage* imgUnlock = nullptr;
    Shadow* shaUnlock = nullptr;
    GameObject* costIcon = nullptr;

    // The click handler.
    virtual void TryUnlock() = 0;

protected:
    using BuildingPanel::BuildingPanel;

    // Finds the children, refreshes, then listens to the button.
    void BindChildren(GameObject* item);
    // "Free" without the icon, or the amount beside it.
    void ShowCost(bool free, double cost) const;
    // The panel's world position.
    void PlaceAt(const Vec3& world) const;
};

}  // namespace fry
