// One reusable dimming mask: placed directly beneath an open window, freed when that window closes.
#pragma once

#include "framework/core/ObjectRef.h"
#include "framework/window/WindowEnums.h"

namespace fry {

class GameObject;
class Transform;

class MaskItemView {
public:
    explicit MaskItemView(GameObject* itemGO);

    // The mask's scene object; null once it is gone.
    GameObject* ItemGO() const { return m_itemGO.Get(); }
    UIMaskState State = UIMaskState::None;

    // Puts the mask in the window's layer canvas directly beneath the window (and above everything drawn
    // before it), marks it used and shows it.
    void SetData(Transform& winTR);
    // Free again and hidden; it stays where it is until it is used again.
    void ClearData();

private:
    ObjectRef<GameObject> m_itemGO;
};

}  // namespace fry
