// The tap hook.
#include "simulation/behaviours/TriggerProxy.h"

#include "platform/scene/GameObject.h"

namespace fry {

void TriggerProxy::OnMouseUpAsButton() {
    if (!gameObject().CompareTag(kCarTag)) return;
    if (clickAction) clickAction();
}

}  // namespace fry
