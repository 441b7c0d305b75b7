// Placing and freeing a dimming mask.
#include "framework/window/MaskItemView.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace fry {

MaskItemView::MaskItemView(GameObject* itemGO) : m_itemGO(itemGO) {}

void MaskItemView::SetData(Transform& winTR) {
    GameObject* go = ItemGO();
    if (!go) return;
    go->SetLayer(winTR.gameObject().Layer());
    go->SetName("Mask");
    Transform& t = go->transform();
    t.SetParent(winTR.Parent(), false);
    // The window's place is read after the mask joined its siblings: the mask takes it, the window the next.
    const int i = winTR.GetSiblingIndex();
    t.SetSiblingIndex(i);
    winTR.SetSiblingIndex(i + 1);
    State = UIMaskState::Use;
    go->SetActive(true);
}

void MaskItemView::ClearData() {
    State = UIMaskState::None;
    if (GameObject* go = ItemGO()) go->SetActive(false);
}

}  // namespace fry
