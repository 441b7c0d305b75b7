// The carriers' queues by handle.
#include "economy/factory/CarrierQueue.h"

#include <algorithm>

#include "economy/factory/ICarrier.h"

namespace fry {

// Keeps carriers in arrival order as handles and filters them through Present whenever they are
// read. Add, Remove and Front prune the stored list first, while the const Carriers skips absent
// entries without erasing them, so size and empty count present carriers only.
ICarrier* CarrierQueue::Present(const ObjectRef<ICarrier>& ref) {
    ICarrier* carrier = ref.Get();
    if (!carrier) return nullptr;
    // A carrier that is not also a Component has no scene object to ask and counts as absent.
    const Component* component = dynamic_cast<const Component*>(carrier);
    return component && component->gameObject().ActiveInHierarchy() ? carrier : nullptr;
}

void CarrierQueue::Prune() {
    std::erase_if(m_list, [](const ObjectRef<ICarrier>& ref) { return !Present(ref); });
}

void CarrierQueue::Add(ICarrier* carrier) {
    if (!carrier) return;
    Prune();
    for (const ObjectRef<ICarrier>& ref : m_list)
        if (ref.Refers(carrier)) return;
    ObjectRef<ICarrier> ref(carrier);
    if (ref) m_list.push_back(ref);
}

bool CarrierQueue::Remove(ICarrier* carrier) {
    if (!carrier) return false;
    Prune();
    auto it = std::find_if(m_list.begin(), m_list.end(),
                           [carrier](const ObjectRef<ICarrier>& ref) { return ref.Refers(carrier); });
    if (it == m_list.end()) return false;
    m_list.erase(it);
    return true;
}

ICarrier* CarrierQueue::Front() {
    Prune();
    // Prune has just dropped the absent carriers, so the first entry needs no second test.
    return m_list.empty() ? nullptr : m_list.front().Get();
}

std::vector<ICarrier*> CarrierQueue::Carriers() const {
    std::vector<ICarrier*> out;
    for (const ObjectRef<ICarrier>& ref : m_list)
        if (ICarrier* carrier = Present(ref)) out.push_back(carrier);
    return out;
}

}  // namespace fry
