// One truck of the yard: its lock and upgrade buttons, its level model and its trips out and back.
#pragma once

#include "platform/tween/Ease.h"

namespace fry {

class Button;
class GameObject;
class Text;
class Transform;
class TruckInfo;

class TruckView {
public:
    // Local z of the model root away on a trip and at the dock.
    static constexpr float outZ = -7.5f;
    static constexpr float waitZ = 0.f;
    // Seconds of each leg of a trip (and of the drive-in after the unlock).
    static constexpr float kMoveTime = 3.f;

    void SetData(GameObject* instance, TruckInfo* truckInfo);
    void InitView();
    // Unbinds; a trip under way ends at once on the record that started it.
    void Clear();
    void Refresh();
    // Bought: it drives in from away and can be loaded once it stands at the dock.
    void Unlock();
    // Full: away and back, 6 s during which it cannot be loaded.
    void MoveOut();
    void OnUnlockClick();
    void OnUpgradeClick();
    Transform* GetSubmitPoint() const { return submitPoint; }
    bool IsBound() const { return itemGO != nullptr; }
    // A drive-in or trip is under way.
    bool IsMoving() const { return m_tripInfo != nullptr; }

    GameObject* itemGO = nullptr;
    TruckInfo* info = nullptr;
    GameObject* lockGO = nullptr;
    GameObject* unlockGO = nullptr;
    Transform* modelRoot = nullptr;
    Text* txtCost = nullptr;
    Button* btnUnlock = nullptr;
    Transform* submitPoint = nullptr;
    Button* btnUpgrade = nullptr;

private:
    void Drive(float z, Ease ease, void (*done)(TruckView&, TruckInfo&));
    static void ArriveBack(TruckView& view, TruckInfo& trip);
    static void ArriveOut(TruckView& view, TruckInfo& trip);
    void EndTrip(TruckInfo& trip);

    // The record whose trip is under way: the trip always ends on it, whatever the view is bound to next.
    TruckInfo* m_tripInfo = nullptr;
    bool m_tripUnloads = false;  // a delivery trip (empties the load), not the drive-in after the unlock
    int m_unlockListener = 0;
    int m_upgradeListener = 0;
};

}  // namespace fry
