// The lock panels' binding and cost label.
#include "ui/panels/LockPanel.h"

#include "platform/ui/Button.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "ui/panels/PanelLook.h"

namespace fry {

// Binds a lock panel's children, writes its price and moves its object, while the derived panel's
// Refresh and TryUnlock decide what is sold.
void LockPanel::BindChildren(GameObject* item) {
    // Cleared before BindObject, so a failed bind leaves null pointers and not the children of an
    // earlier object.
    btnUnlock = nullptr;
    txtCost = nullptr;
    imgUnlock = nullptr;
    shaUnlock = nullptr;
    costIcon = nullptr;
    if (!BindObject(item)) return;
    btnUnlock = Need<Button>("Root", "button");
    txtCost = Need<Text>("Root/btnUnlock/txtCost", "label");
    imgUnlock = Need<UIImage>("Root/btnUnlock", "image");
    shaUnlock = Need<Shadow>("Root/btnUnlock", "shadow");
    if (Transform* icon = item->transform().Find("Root/btnUnlock/Icon")) costIcon = &icon->gameObject();
    KeepCostPlace(txtCost);
    // Runs after the pointers are set, because a derived Refresh writes to the label, image and
    // shadow found above.
    Refresh();
    Listen(btnUnlock, [this] { TryUnlock(); });
}

void LockPanel::ShowCost(bool free, double cost) const {
    if (txtCost) txtCost->text = free ? std::string(kFreeText) : PanelLook::Money(cost);
    ShowCostIcon(costIcon, txtCost, !free);
}

void LockPanel::PlaceAt(const Vec3& world) const {
    if (itemGO) itemGO->transform().SetPosition(world);
}

}  // namespace fry
