// A group fade: its alpha multiplies everything below it; it can also switch off interaction and hits.
#pragma once

#include "platform/tween/IFadeTarget.h"
#include "platform/ui/UIBehaviour.h"

namespace fry {

class GameObject;

class CanvasGroup : public UIBehaviour, public IFadeTarget {
public:
    CanvasGroup() : UIBehaviour(Kind::CanvasGroup) {}

    // Template fields.
    float alpha = 1.f;
    bool interactable = true;    // false: buttons below take no clicks
    bool blocksRaycasts = true;  // false: graphics below are not hit (the pointer goes through)
    bool ignoreParentGroups = false;

    float GetAlpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }

    // Whether the active groups on the object and above it let its buttons be used.
    static bool AllowsInteraction(const GameObject& go);
};

}  // namespace fry
