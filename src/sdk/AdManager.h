// The rewarded-advertisement side of the publisher's facade: readiness, showing, and the reward hand-over.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/core/SingletonComponent.h"
#include "sdk/AdProvider.h"
#include "sdk/IRewardedAdListener.h"
#include "sdk/RewardedAdProvider.h"

namespace fry {

// Callers ask IsRewardADReady() first and, when it is, call ShowRewardAD with their placement name and their
// success method; the reward is theirs only in that done callback. Only one advertisement is tracked at a
// time: a second ShowRewardAD overwrites the stored name and callbacks.
class AdManager : public SingletonComponent<AdManager>, private IRewardedAdListener {
public:
    // Wait between the network's reward event and the done callback, in real seconds.
    static constexpr float delayRewardTime = 0.1f;
    // The "not loaded" design events go out at most once per this many real seconds.
    static constexpr float kNotLoadedLogPeriod = 5.f;
    // Rewarded advertisements watched, over every run.
    static constexpr const char* REWARD_AD_COUNT = "RewardAdCount";

    // The SDK's own start-up: the single instance on a scene object that survives scene loads, with the
    // network chosen by the app's setting. Null (logged) without a scene.
    static AdManager* Setup(AdProvider provider);

    // Replaces the network; an advertisement being shown by the old one is forgotten (no callback).
    RewardedAdProvider& SetProvider(AdProvider kind);
    void SetProvider(std::unique_ptr<RewardedAdProvider> provider);
    RewardedAdProvider* Provider() const { return m_provider.get(); }

    bool IsRewardADReady() const;
    void ShowRewardAD(const std::string& adName, std::function<void()> doneCallBack,
                      std::function<void()> failedCallBack = {});

    const std::string& AdName() const { return m_adName; }
    bool IsPlayingAD() const { return m_isPlayingAD; }
    int RewardAdCount() const { return m_rewardAdCount; }
    // Real seconds since the last reward was handed over (or since start): the pause interstitials keep.
    float InterstitialTimer() const { return m_interstitialTimer; }

    static void Register(ComponentRegistry& registry);

protected:
    void Awake() override;
    void Update() override;

private:
    void OnRewardedAdReward() override;
    void OnRewardedAdFailedToShow() override;
    void OnRewardedAdClosed() override;
    // The real time of the engine, 0 without one.
    static double Now();

    std::unique_ptr<RewardedAdProvider> m_provider;
    std::string m_adName;
    std::function<void()> rewardDoneCallBack;
    std::function<void()> rewardFailedCallBack;
    bool m_isPlayingAD = false;
    int m_rewardAdCount = 0;
    float m_interstitialTimer = 0.f;
    std::optional<double> m_lastNotLoaded;  // real time of the last "not loaded" events
};

}  // namespace fry
