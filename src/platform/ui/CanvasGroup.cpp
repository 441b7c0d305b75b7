// A group fade.
#include "platform/ui/CanvasGroup.h"

#include "platform/scene/GameObject.h"

namespace fry {

// Walks up from the object. An enabled group's own refusal is tested before its
// ignoreParentGroups, which ends the walk with true.
bool CanvasGroup::AllowsInteraction(const GameObject& go) {
    for (const Transform* t = &go.transform(); t; t = t->Parent()) {
        for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!g->Enabled()) continue;
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) return true;
        }
    }
    return true;
}

}  // namespace fry
