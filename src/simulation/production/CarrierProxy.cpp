// What porters and waiters share: finding their hands and trail, the load, stacking and recycling pieces.
#include "simulation/production/CarrierProxy.h"

#include <string>
#include <vector>

#include "framework/assets/ObjectPool.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "simulation/production/AnimDriver.h"
#include "simulation/production/ProductionProxy.h"

namespace fry {

// Keeps a carrier's load in two forms: the number curCapacity, which drives the "Carry" animation,
// and the pieces under FlyPoint. They are changed apart from each other: AddCapacity and EmptyLoad
// leave the pieces alone, RefreshHand and RecycleCarried leave the number alone. FindCarrierParts
// must run first, as the hand methods do nothing without FlyPoint.
void CarrierProxy::FindCarrierParts(const char* kind) {
    if (Transform* trail = transform().Find("Trail")) m_trail = &trail->gameObject();
    m_flyPoint = transform().Find("FlyPoint");
    if (!m_flyPoint) Log::Error(std::string(kind) + ": " + gameObject().Name() + " has no child FlyPoint");
}

int CarrierProxy::Index() const {
    return transform().GetSiblingIndex();
}

void CarrierProxy::AddCapacity(bool isAdd) {
    curCapacity += isAdd ? 1 : -1;
    SetCarry();
}

void CarrierProxy::SetCarry() {
    AnimDriver::SetBool(&gameObject(), "Carry", curCapacity > 0);
}

void CarrierProxy::EmptyLoad() {
    if (m_trail) m_trail->SetActive(false);
    curCapacity = 0;
    SetCarry();
}

void CarrierProxy::RefreshHand() {
    if (!m_flyPoint) return;
    for (int k = 0; k < m_flyPoint->ChildCount(); ++k) {
        Transform* piece = m_flyPoint->GetChild(k);
        // The height follows from the child order: child 0 lies at the fly point itself, child 2
        // two hand steps above it.
        piece->SetLocalPosition(Vec3(0.f, kHandStep * static_cast<float>(k), 0.f));
        piece->SetLocalRotation(Quat(1.f, 0.f, 0.f, 0.f));
    }
}

void CarrierProxy::RecycleCarried() {
    if (!m_flyPoint) return;
    // A copy, since recycling may detach pieces during the loop, which goes from the top piece
    // down.
    const std::vector<Transform*> pieces = m_flyPoint->Children();
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
        if (ProductionProxy* piece = (*it)->gameObject().GetComponent<ProductionProxy>())
            piece->Recycle();
        else
            ObjectPool::Instance().Recycle(&(*it)->gameObject(), true);
    }
}

}  // namespace fry
