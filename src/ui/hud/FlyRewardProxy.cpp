// The flying reward of the HUD.
#include "ui/hud/FlyRewardProxy.h"

#include <algorithm>

#include "economy/boosts/ADMgr.h"
#include "economy/worlds/WorldMgr.h"
#include "framework/core/Send.h"
#include "framework/launch/CoDelegator.h"
#include "framework/tools/ToolMgr.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "ui/hud/HudLook.h"
#include "ui/windows/FlyRewardWindow.h"

namespace fry {

namespace {

// Flies a tappable bonus over the HUD: ShowFlyReward leads through Show and Reset to the flight
// in, RepeMove then reschedules itself from place to place, and Update ends the stay by sending
// the item out through RecycleMove to Hide. A tap goes straight to Hide and opens the offer. All
// flights share moveTW, repeTW and coDelay, which StopAnim ends together. Places stay in HUD units
// and are turned into world positions by ToWorld.
float Now() {
    Engine* engine = Engine::Current();
    return engine ? static_cast<float>(engine->Time().Time()) : 0.f;
}

}  // namespace

// The same offset goes onto every place, so (2, 3) becomes (2, 2) both in repePos and in posList.
// RandomPos compares the two exactly and relies on that match.
FlyRewardProxy::FlyRewardProxy(GameObject* item) : m_item(item) {
    spawnPos += offsetPos;
    repePos += offsetPos;
    for (Vec3& p : posList)
        p += offsetPos;
    if (!item) return;
    if (Transform* button = item->transform().Find("Button"))
        btnReward = button->gameObject().GetComponent<Button>();
    if (Transform* fly = item->transform().Find("Button/fly"))
        for (Transform* child : fly->Children())
            rewardModelList.push_back(child);
    item->SetActive(false);
}

Transform* FlyRewardProxy::Trans() const {
    return m_item ? &m_item->transform() : nullptr;
}

const char* FlyRewardProxy::ModelName(FlyRewardType type) {
    switch (type) {
        case FlyRewardType::Coin:
            return "Bonus_3";
        case FlyRewardType::Boost:
            return "Bonus_2";
        case FlyRewardType::DoubleGain:
            return "Bonus_1";
    }
    return "";
}

// Scales a place to the parent's local space and drops its depth; CurrentPos goes the other way
// and puts Z_POS back in.
Vec3 FlyRewardProxy::ToWorld(const Vec3& place) const {
    Transform* parent = m_item ? m_item->transform().Parent() : nullptr;
    const float unit = HudLook::kUnit;
    const Vec3 local(place.x * unit, place.y * unit, 0.f);
    return parent ? parent->TransformPoint(local) : local;
}

Vec3 FlyRewardProxy::CurrentPos() const {
    if (!m_item) return Vec3(0.f);
    Transform* parent = m_item->transform().Parent();
    const Vec3 world = m_item->transform().Position();
    const Vec3 local = parent ? parent->InverseTransformPoint(world) : world;
    return Vec3(local.x / HudLook::kUnit, local.y / HudLook::kUnit, Z_POS);
}

// Listen drops the earlier listener and the subscriptions are cleared first, so opening again does
// not double either.
void FlyRewardProxy::OnOpen() {
    HudLook::SetActive(m_item, false);
    m_click.Listen(btnReward, [this] { OnRewardClick(); });
    m_subscriptions.Clear();
    m_subscriptions.Add(SendType::ShowFlyReward, this, &FlyRewardProxy::OnShowFlyReward);
}

void FlyRewardProxy::OnClose() {
    StopAnim();
    HudLook::SetActive(m_item, false);
    m_click.Stop();
    m_subscriptions.Clear();
}

void FlyRewardProxy::OnShowFlyReward() {
    isRecycle = false;
    Show();
}

void FlyRewardProxy::Show() {
    // Runs before the income check, so the flight in has already begun when there is nothing to
    // offer; Hide then stops it.
    Reset();
    const double income = WorldMgr::Instance().SecondIncome();
    if (income <= 0) {
        // Nothing to offer yet. Told as a hidden reward, so the pacing asks again a minute later instead of
        // waiting for good on a reward that never showed.
        Hide();
        return;
    }
    std::vector<FlyRewardType> candidates{FlyRewardType::Coin, FlyRewardType::Boost};
    // Boost has to stay last in the list, because pop_back is what removes it while a boost runs.
    if (ADMgr::Instance().boostOpen) candidates.pop_back();
    curRewardType =
        candidates[static_cast<size_t>(ToolMgr::Instance().Range(0, static_cast<int>(candidates.size())))];
    // An income of 5 a second offers 1000.
    if (curRewardType == FlyRewardType::Coin) reward = income * kCoinIncomeSeconds;
    const std::string model = ModelName(curRewardType);
    for (Transform* child : rewardModelList)
        child->gameObject().SetActive(child->gameObject().Name() == model);
    HudLook::SetActive(m_item, true);
}

void FlyRewardProxy::Hide() {
    Send::SendMsg(SendType::HideFlyReward);
    StopAnim();
    HudLook::SetActive(m_item, false);
}

void FlyRewardProxy::Reset() {
    StopAnim();
    RandomPos();
    isRecycle = false;
    if (!m_item) return;
    m_item->transform().SetPosition(ToWorld(spawnPos));
    dir = 1;
    // The 30 seconds count from here, so the 2 seconds of flying in are part of them.
    startTime = Now();
    if (Tweens* tweens = Engine::CurrentTweens())
        moveTW = tweens->Move(m_item->transform(), ToWorld(repePos), 2.0f)
                     .SetEase(Ease::InOutQuad)
                     .SetLink(*m_item)
                     .OnComplete([this] { RepeMove(); });
}

void FlyRewardProxy::RandomPos() {
    // With fewer than two places the loop below could never find a different one.
    if (posList.size() < 2) return;
    Vec3 next = repePos;
    // Another place than the current one; with three places this ends within a few draws.
    while (next == repePos)
        next = posList[static_cast<size_t>(ToolMgr::Instance().Range(0, static_cast<int>(posList.size())))];
    repePos = next;
}

TweenRef FlyRewardProxy::PathTo(const Vec3& target, float duration) {
    Tweens* tweens = Engine::CurrentTweens();
    if (!tweens || !m_item) return {};
    std::vector<Vec3> points;
    for (const Vec3& p : GetMovePath(CurrentPos(), target, 5))
        points.push_back(ToWorld(p));
    return tweens->Path(m_item->transform(), std::move(points), duration)
        .SetEase(Ease::InOutQuad)
        .SetLink(*m_item);
}

// Flipping dir mirrors x, so the stops change sides: after the flight in, a place at x 2 is flown
// to at -2, the next at +2. A place at x 0 stays in the middle. The next call comes after 7
// seconds, 4 of flight and 3 of hovering.
void FlyRewardProxy::RepeMove() {
    RandomPos();
    dir = -dir;
    const Vec3 target(repePos.x * static_cast<float>(dir), repePos.y, repePos.z);
    repeTW = PathTo(target, ANIM_TIME);
    coDelay = ToolMgr::Instance().DelayCallBack([this] { RepeMove(); }, ANIM_TIME + WAIT_TIME);
}

void FlyRewardProxy::Update() {
    // isRecycle keeps the exit from being started again on each frame after the time is up.
    if (!m_item || !m_item->ActiveSelf() || isRecycle) return;
    if (Now() - startTime >= REWARD_DISAPPEAR_TIME) {
        isRecycle = true;
        StopAnim();
        RecycleMove();
    }
}

// Leaves on the side of the last stop: with dir at -1 the exit is at x -4.
void FlyRewardProxy::RecycleMove() {
    const Vec3 exit(spawnPos.x * static_cast<float>(dir), spawnPos.y, spawnPos.z);
    repeTW = PathTo(exit, 2.0f);
    // Without a running tween there is no completion to wait for, so Hide is called directly and
    // HideFlyReward is still sent.
    if (repeTW.IsActive())
        repeTW.OnComplete([this] { Hide(); });
    else
        Hide();
}

// The pending routine must end along with the tweens, or a later RepeMove would set a hidden or
// leaving reward moving again.
void FlyRewardProxy::StopAnim() {
    moveTW.Kill();
    moveTW = TweenRef();
    repeTW.Kill();
    repeTW = TweenRef();
    if (coDelay) CoDelegator::StopRoutine(coDelay);
    coDelay = RoutineHandle();
}

std::vector<Vec3> FlyRewardProxy::GetMovePath(const Vec3& start, const Vec3& end, int number) {
    std::vector<Vec3> path;
    if (number <= 0) return path;
    // The wave runs around 1.2 times the start height, and only the last point takes the end's
    // height. From x 0 to x 2 with 5 points, x goes 0, 0.4, 0.8, 1.2, and the fifth point, 1.6, is
    // replaced by the end itself.
    path.emplace_back(start.x, start.y * 1.2f, start.z);
    for (int i = 1; i < number; ++i)
        path.emplace_back(path.back().x + (end.x - start.x) / static_cast<float>(number),
                          start.y * 1.2f + GetRamdomLength(i), Z_POS);
    path.back() = end;
    return path;
}

float FlyRewardProxy::GetRamdomLength(int i) {
    ToolMgr& tools = ToolMgr::Instance();
    // Odd points rise and even ones dip, which makes the wave.
    return i % 2 == 1 ? tools.Range(0.05f, 0.15f) : tools.Range(-0.15f, -0.05f);
}

// Hide leaves curRewardType and reward untouched, so the offer can still read them afterwards.
void FlyRewardProxy::OnRewardClick() {
    Hide();
    FlyRewardWindow::OpenOffer(curRewardType, reward);
}

}  // namespace fry
