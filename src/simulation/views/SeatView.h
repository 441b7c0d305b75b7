// One restaurant table while unlocked: where its two customers walk to, sit and get their food.
#pragma once

namespace fry {

class GameObject;
class SeatInfo;
class Transform;

class SeatView {
public:
    void SetData(GameObject* instance, SeatInfo* seatInfo);
    // Unbinds: served pieces and the table go back to the pool. An unbound view does nothing.
    void Clear();
    bool IsBound() const { return itemGO != nullptr; }

    Transform* GetNavPoint(int index) const;
    Transform* GetCustomerPoint(int index) const;
    Transform* GetFoodPoint(int index) const;
    // A customer takes (true) or leaves (false) place useIndex; leaving clears the eaten food.
    void SetUse(int useIndex, bool enable);

    GameObject* itemGO = nullptr;
    SeatInfo* info = nullptr;
    Transform* navRoot = nullptr;
    Transform* sitRoot = nullptr;
    Transform* foodRoot = nullptr;
};

}  // namespace fry
