// A restaurant customer: walks in to a free place, waits for food, eats, pays and walks out; now and then
// the reviewer, who waits in the middle with a diamond tip before leaving.
#pragma once

#include <vector>

#include "platform/routine/Routine.h"
#include "platform/routine/Routines.h"
#include "platform/scene/Component.h"
#include "simulation/customers/CustomerState.h"
#include "simulation/production/IEatTarget.h"
#include "simulation/views/IPooledAgent.h"

namespace fry {

class Animator;
class Button;
class GameObject;
class NavMeshAgent;
class ParticleSystem;
class ProductionProxy;
class SeatView;
class Transform;
class UIImage;

// The animation has the float "MoveSpeed", the bools "Sit" and "Eat" and the trigger "Item". Children:
// "count down/CountDown" (the eating countdown, its radial image "count down"), "count down/btnDiamond",
// "MoneyPoint", "FXPoint", "Emoji/EmojiAngry", "Emoji/EmojiDrool", "Emoji/EmojiHeart", "VipCircle", and the
// parts marked EatItem (shown at the table) and ReviewerItem (shown for the reviewer).
class CustomerProxy : public Component, public IEatTarget, public IPooledAgent {
public:
    static constexpr int kReviewerPercent = 10;
    static constexpr int kEatFXPercent = 30;
    static constexpr float kStopDistance = 0.2f;
    static constexpr float kEatDuration = 3.f;
    static constexpr float kAngryDuration = 5.f;
    static constexpr float kHappyDelay = 1.f;
    // Customers spawned since the last reviewer before one may be the reviewer.
    static constexpr int kCustomersBeforeReviewer = 10;

    void StartMove();
    void SwitchState(CustomerState next);
    void ArriveNav();
    void Recycle() override;
    // Whether this customer becomes the reviewer (and tells the manager so).
    bool CheckReviewer();
    void EnableReviewer(bool enable);
    void EnableEatItem(bool enable);
    void PayMoney();
    // The reviewer's diamonds were granted: the button goes and the reviewer leaves.
    void CollectDiamond();
    // The diamond button: the tip window offers the diamonds.
    void OnCollectGain();

    // For the waiters.
    void SetService() { m_isServicing = true; }
    Transform* GetTargetNavPoint() const;
    Transform* GetFoodPoint() const;
    void SetEatTarget(ProductionProxy* piece) override;

    CustomerState state() const { return m_state; }
    bool isServicing() const { return m_isServicing; }
    bool isReviewer() const { return m_isReviewer; }

    int reviewerPercent = kReviewerPercent;
    int eatFXPercent = kEatFXPercent;
    float stopDis = kStopDistance;
    SeatView* targetSeat = nullptr;
    Transform* navTarget = nullptr;
    int seatIndex = -1;
    int useIndex = -1;
    bool canCount = false;
    float eatTimer = 0.f;
    float eatDuration = kEatDuration;
    ProductionProxy* eatTarget = nullptr;
    bool canCountAngry = false;
    float angryTimer = 0.f;
    float angryDuration = kAngryDuration;
    std::vector<GameObject*> eatItemList;
    std::vector<GameObject*> reviewerList;

    NavMeshAgent* Agent() const { return m_nav; }
    GameObject* countGO() const { return m_countGO; }
    UIImage* imgCount() const { return m_imgCount; }
    GameObject* btnDiamond() const { return m_btnDiamond; }
    ParticleSystem* angryFX() const { return m_angryFX; }
    ParticleSystem* eatFX() const { return m_eatFX; }
    ParticleSystem* gainFX() const { return m_gainFX; }
    ParticleSystem* reviewerFX() const { return m_reviewerFX; }
    Transform* moneyPoint() const { return m_moneyPoint; }

protected:
    void Awake() override;
    void Update() override;

private:
    void EnsureInit();
    // Up from the table: pays, frees the place and walks to `destination`.
    void Leave(Transform* destination);
    void WalkTo(Transform* target);
    void SetMoveSpeed(float value);
    void ShowCountDown(bool shown);
    Routine DelayPlayHappyFX();

    CustomerState m_state = CustomerState::None;
    bool m_isServicing = false;
    bool m_isReviewer = false;
    NavMeshAgent* m_nav = nullptr;
    GameObject* m_countGO = nullptr;
    UIImage* m_imgCount = nullptr;
    GameObject* m_btnDiamond = nullptr;
    Transform* m_moneyPoint = nullptr;
    Transform* m_fxPoint = nullptr;
    ParticleSystem* m_angryFX = nullptr;
    ParticleSystem* m_eatFX = nullptr;
    ParticleSystem* m_gainFX = nullptr;
    ParticleSystem* m_reviewerFX = nullptr;
    RoutineHandle m_delayPlayHappyFX;
    bool m_init = false;
};

}  // namespace fry
