// A table's view.
#include "simulation/views/SeatView.h"

#include <vector>

#include "economy/restaurant/SeatInfo.h"
#include "framework/assets/ObjectPool.h"
#include "platform/scene/GameObject.h"
#include "simulation/production/ProductionProxy.h"

namespace fry {

namespace {
// Gives out the places of one table and clears its food away. SetData finds three roots, and the
// getters return a root's child by index, or null when the index is out of range or the view is
// unbound.
Transform* ChildAt(Transform* root, int index) {
    return root && index >= 0 && index < root->ChildCount() ? root->GetChild(index) : nullptr;
}
// A piece with a ProductionProxy recycles itself; anything else goes straight to the pool.
void RecyclePiece(Transform* t) {
    GameObject& go = t->gameObject();
    if (ProductionProxy* piece = go.GetComponent<ProductionProxy>())
        piece->Recycle();
    else
        ObjectPool::Instance().Recycle(&go, true);
}
}  // namespace

void SeatView::SetData(GameObject* instance, SeatInfo* seatInfo) {
    itemGO = instance;
    info = seatInfo;
    navRoot = instance->transform().Find("NavRoot");
    sitRoot = instance->transform().Find("SitRoot");
    foodRoot = instance->transform().Find("FoodRoot");
}

void SeatView::Clear() {
    if (!itemGO) return;
    if (foodRoot) {
        for (Transform* point : foodRoot->Children()) {
            // The loop walks its own list, because recycling may take pieces out from under the
            // point.
            const std::vector<Transform*> pieces = point->Children();
            for (auto it = pieces.rbegin(); it != pieces.rend(); ++it)
                RecyclePiece(*it);
        }
    }
    // The table goes last; food still on it would travel into the pool and turn up at its next
    // use.
    ObjectPool::Instance().Recycle(itemGO, true);
    itemGO = nullptr;
    info = nullptr;
    navRoot = sitRoot = foodRoot = nullptr;
}

Transform* SeatView::GetNavPoint(int index) const {
    return ChildAt(navRoot, index);
}

Transform* SeatView::GetCustomerPoint(int index) const {
    return ChildAt(sitRoot, index);
}

Transform* SeatView::GetFoodPoint(int index) const {
    return ChildAt(foodRoot, index);
}

// The record is told in both cases; food is touched only on leaving.
void SeatView::SetUse(int useIndex, bool enable) {
    if (info) info->SetUse(useIndex, enable);
    if (enable) return;
    Transform* point = GetFoodPoint(useIndex);
    // Only the first child is removed, and an empty place is left as it is.
    if (point && point->ChildCount() > 0) RecyclePiece(point->GetChild(0));
}

}  // namespace fry
