// The flying reward: a tappable bonus that enters the HUD once a minute, hovers, and leaves after 30 s.
#pragma once

#include <vector>

#include "economy/boosts/FlyRewardType.h"
#include "framework/core/Subscription.h"
#include "platform/core/Math.h"
#include "platform/routine/Routines.h"
#include "platform/tween/TweenRef.h"
#include "ui/hud/ClickListener.h"

namespace fry {

class Button;
class GameObject;
class Transform;

// A plain object of the HUD window on its child "Root/FlyReward". Its places are in HUD units (HudLook)
// around the centre of the HUD's root: x to the right, y up; the depth of each place is kept but not drawn.
class FlyRewardProxy {
public:
    static constexpr float ANIM_TIME = 4.0f;
    static constexpr float WAIT_TIME = 3.0f;
    static constexpr float Z_POS = 99.0f;
    static constexpr float REWARD_DISAPPEAR_TIME = 30.0f;
    // Cash offered: this many seconds of the world's income.
    static constexpr double kCoinIncomeSeconds = 200.0;

    explicit FlyRewardProxy(GameObject* item);

    GameObject* ItemGO() const { return m_item; }
    Transform* Trans() const;

    int dir = 1;
    float startTime = 0.f;
    Button* btnReward = nullptr;  // "Button"
    Vec3 offsetPos{0.f, -1.f, 0.f};
    Vec3 spawnPos{4.f, 0.f, Z_POS};
    Vec3 repePos{2.f, 3.f, Z_POS};
    TweenRef moveTW;
    TweenRef repeTW;
    bool isRecycle = false;
    RoutineHandle coDelay;
    double reward = 0.0;
    FlyRewardType curRewardType = FlyRewardType::Coin;
    std::vector<Transform*> rewardModelList;  // the children of "Button/fly"
    std::vector<Vec3> posList{{2.f, 3.f, Z_POS}, {0.f, 0.f, 100.f}, {2.f, -3.f, Z_POS}};

    void OnOpen();
    void OnClose();
    // Each frame from the HUD: a reward up for 30 s starts to leave.
    void Update();

    // ShowFlyReward: the pacing asks for a reward.
    void OnShowFlyReward();
    // A cash or boost offer (cash only while a boost runs), or none while the world earns nothing.
    void Show();
    void Hide();
    void Reset();
    void RandomPos();
    void RepeMove();
    void RecycleMove();
    void StopAnim();
    // A wavy path of number points from start to end, the last one end itself.
    std::vector<Vec3> GetMovePath(const Vec3& start, const Vec3& end, int number);
    float GetRamdomLength(int i);
    // Tapped: gone at once, and the offer window opens.
    void OnRewardClick();

    // Where the reward is, in its own places.
    Vec3 CurrentPos() const;
    // The name of the model child that shows that kind of reward.
    static const char* ModelName(FlyRewardType type);

private:
    Vec3 ToWorld(const Vec3& place) const;
    TweenRef PathTo(const Vec3& target, float duration);

    GameObject* m_item = nullptr;
    ClickListener m_click;
    Subscriptions m_subscriptions;
};

}  // namespace fry
