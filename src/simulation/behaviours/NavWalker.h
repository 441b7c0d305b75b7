// What the restaurant's walkers (waiters, customers) share: finding their navigation agent, joining the
// crowd.
#pragma once

namespace fry {

class GameObject;
class NavMeshAgent;

namespace NavWalker {

// The object's NavMeshAgent; without one it is logged under `kind` ("CustomerProxy"): it cannot walk.
NavMeshAgent* Find(GameObject& go, const char* kind);
// A walker taken from the pool is enabled wherever the pool keeps it: it joins the crowd afresh where its
// object has just been placed.
void EnterCrowd(NavMeshAgent* nav);

}  // namespace NavWalker
}  // namespace fry
