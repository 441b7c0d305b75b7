// Finding a walker's navigation agent and putting it into the crowd where it stands.
#include "simulation/behaviours/NavWalker.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/GameObject.h"

namespace fry::NavWalker {

NavMeshAgent* Find(GameObject& go, const char* kind) {
    NavMeshAgent* nav = go.GetComponent<NavMeshAgent>();
    if (!nav) Log::Error(std::string(kind) + ": " + go.Name() + " has no NavMeshAgent; it cannot walk");
    return nav;
}

void EnterCrowd(NavMeshAgent* nav) {
    if (!nav) return;
    nav->SetEnabled(false);
    nav->SetEnabled(true);
}

}  // namespace fry::NavWalker
