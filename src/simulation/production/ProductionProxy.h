// One product piece on its way: along the belt's route, through the machines, packed, stored and carried.
#pragma once

#include <vector>

#include "framework/refdata/RefEnums.h"
#include "platform/scene/Component.h"
#include "platform/tween/TweenRef.h"

namespace fry {

class GameObject;
class ItemFlyProxy;
class ParticleSystem;
class TextMesh;
class Transform;

// The component of the "Food" template. Its looks are the children of "FoodRank": child 0 unprocessed, child
// k + 1 after machining type k, each processed look with one child per piece variant.
class ProductionProxy : public Component {
public:
    static constexpr float kMoveSpeed = 1.f;

    // A new piece at the start machine worth offsetGain: reset, then off along route segment 0.
    void Create(double offsetGain);
    void ResetData();
    // Stops every move of the piece and returns it to the pool.
    void Recycle();
    // The money label and the unprocessed look.
    void RefreshRank();
    void StartMove();
    // One step along the current segment, or on to what follows it.
    void Move();
    void NextMoveRank();
    // The end of the finish segment: packed, then out through the chute.
    void CheckFinish();
    // The end of the way out: counted into the storage.
    void CheckLastMove();
    // The finish moved under the piece (a floor unlock): packed and stored at once.
    void ClearOffset();
    // A machine took the piece: everything about it stops while the machine works.
    void PauseMove(MachiningType type);
    void ContinueMove(double addGain, MachiningType type);
    bool CheckMachiningType(MachiningType type) const;
    // Shows the look of that machining type, variant pieceIndex.
    void SetPiece(MachiningType type);
    void SetPieceIndex(int index);

    float moveSpeed() const { return m_moveSpeed; }
    bool isCooked() const { return m_isCooked; }
    double gain() const { return m_gain; }
    int pieceIndex() const { return m_pieceIndex; }
    bool isLast() const { return m_isLast; }
    bool isPack() const { return m_isPack; }
    // Counted into the storage (AddSaveCapacity sent) and not yet handed to a carrier.
    bool isSaved() const { return m_isSaved; }
    int moveRank() const { return m_moveRank; }
    int moveIndex() const { return m_moveIndex; }
    const std::vector<MachiningType>& addList() const { return m_addList; }
    Transform* curPointRoot() const { return m_curPointRoot; }
    Transform* curPieceRoot() const { return m_curPieceRoot; }
    Transform* rankRoot() const { return m_rankRoot; }
    Transform* plateRoot() const { return m_plateRoot; }
    GameObject* steamFX() const { return m_steamFX; }
    TextMesh* txtMoney() const { return m_txtMoney; }
    ItemFlyProxy* flyProxy() const { return m_fly; }

protected:
    void Awake() override;

private:
    // Children are looked up once, on first use (a pooled copy may be used before it is first woken).
    void EnsureInit();
    void SetMoneyVisible(bool visible);
    void ShowPlate();
    void SetSteam(bool visible);
    // Counted into storage now: the storage move and the hand-over take it from here.
    void SendSave();

    TextMesh* m_txtMoney = nullptr;
    Transform* m_plateRoot = nullptr;
    Transform* m_rankRoot = nullptr;
    Transform* m_curPieceRoot = nullptr;
    Transform* m_curPointRoot = nullptr;
    GameObject* m_steamFX = nullptr;
    ItemFlyProxy* m_fly = nullptr;
    int m_moveRank = 0;
    int m_moveIndex = 0;
    float m_moveSpeed = kMoveSpeed;
    bool m_isLast = false;
    bool m_isPack = false;
    bool m_isSaved = false;
    TweenRef m_moveTweener;
    bool m_isCooked = false;
    double m_gain = 0.0;
    int m_pieceIndex = 0;
    std::vector<MachiningType> m_addList;
    bool m_init = false;
};

}  // namespace fry
