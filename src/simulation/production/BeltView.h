// The belt of the bound factory: its route segments, its end (baler, chutes, storages) and the hand-over.
#pragma once

#include "platform/core/Math.h"
#include "platform/routine/Routine.h"
#include "platform/routine/Routines.h"

namespace fry {

class BeltInfo;
class GameObject;
class IHandCarrier;
class ProductionProxy;
class Text;
class Transform;

// A plain object owned by the factory view, bound to the factory's child "Belt" while a world is shown.
class BeltView {
public:
    // The belt's end stands at the layout's beltEndZ with no floor; each unlocked floor (up to three) moves
    // it one floor step further down. The storage is stacked in rows of six along z, rows stacked upward.
    static constexpr int kRowLength = 6;
    static constexpr float kRowStep = 0.4f;
    static constexpr float kPieceStep = 0.75f;
    // A carrier receives one piece every 0.1 s.
    static constexpr float kHandOverStep = 0.1f;

    BeltView() = default;
    BeltView(const BeltView&) = delete;
    BeltView& operator=(const BeltView&) = delete;
    ~BeltView();

    void SetData(GameObject* instance, BeltInfo* info);
    void Clear();
    bool IsBound() const { return m_itemGO != nullptr; }

    // The layout for the number of unlocked floors: end position, chutes, belt pieces, labels.
    void Refresh();
    void RefreshCountUI();
    // Route segment rank (0 first): a belt segment while floors reach it, else the finish segment.
    Transform* GetPointRoot(int rank) const;
    Transform* GetOutRoot(bool isCooked) const;
    Transform* GetOffsetRoot() const { return m_offsetRoot; }
    Transform* GetCarryPoint(int index) const;
    Transform* GetCookGetPoint(int index) const;
    Transform* GetStorageRoot(bool isCooked) const { return isCooked ? m_cookedFoodRoot : m_rawFoodRoot; }

    // A piece counted into the storage: it moves to its stack place (the first row) or drops in at once.
    void AddSave(bool isCooked, Transform* piece);
    // Lays the stored pieces of one side out in rows.
    void RefreshSave(bool isCooked);
    // The finish has moved: pieces on it are stored at once.
    void ClearOffset();
    // Starts handing raw pieces to the worker, one every 0.1 s.
    void GetRaw(IHandCarrier* worker);
    void GetCooked(IHandCarrier* waiter);
    void PackAnim();

    // The stack place of the index-th stored piece, relative to its storage root.
    static Vec3 StackOffset(int index);

    Transform* finish() const { return m_finish; }
    Transform* beltRoot() const { return m_beltRoot; }
    Text* txtRaw() const { return m_txtRaw; }
    Text* txtCooked() const { return m_txtCooked; }
    BeltInfo* info() const { return m_info; }
    bool IsGettingRaw() const;
    bool IsGettingCooked() const;

private:
    Routine DelayGet(bool isCooked, IHandCarrier* carrier);
    void StartGet(bool isCooked, IHandCarrier* carrier);
    void StopGet(RoutineHandle& handle);
    // The stored piece has reached its place (or needs no move): it joins the stack.
    void LandSave(bool isCooked, Transform* piece);
    static void RecycleChildren(Transform* root);

    GameObject* m_itemGO = nullptr;
    BeltInfo* m_info = nullptr;
    Transform* m_finish = nullptr;
    GameObject* m_finishTopLeft = nullptr;
    GameObject* m_finishTopRight = nullptr;
    GameObject* m_endSingle = nullptr;
    GameObject* m_endDouble = nullptr;
    Transform* m_beltRoot = nullptr;
    Transform* m_rankRoot = nullptr;
    Transform* m_finishPointRoot = nullptr;
    Transform* m_singleFinishRoot = nullptr;
    Transform* m_doubleFinishRoot = nullptr;
    Transform* m_rawFoodRoot = nullptr;
    Transform* m_cookedFoodRoot = nullptr;
    Transform* m_offsetRoot = nullptr;
    Transform* m_getPointRoot = nullptr;
    Transform* m_cookGetRoot = nullptr;
    Text* m_txtRaw = nullptr;
    Text* m_txtCooked = nullptr;
    GameObject* m_packAnim = nullptr;
    RoutineHandle m_delayGetRaw;
    RoutineHandle m_delayGetCooked;
};

}  // namespace fry
