// The rewarded-advertisement facade.
#include "sdk/AdManager.h"

#include "framework/save/LocalSave.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/routine/Routines.h"
#include "platform/scene/ComponentRegistry.h"
#include "sdk/SDKBundle.h"

namespace fry {

// Gates rewarded advertisements and turns a network's reports into the caller's callbacks. A
// request passes from ShowRewardAD to the current provider, whose own Update is driven by this
// component's Update and can bring back a reward, a failure or a close. A reward is counted and
// saved at once, while the done callback waits in a routine on the engine. The stored name,
// callbacks and playing flag describe one request, so they are set before the provider is asked.
AdManager* AdManager::Setup(AdProvider provider) {
    AdManager* manager = Instance();
    if (manager) manager->SetProvider(provider);
    return manager;
}

void AdManager::Awake() {
    SingletonComponent<AdManager>::Awake();
    // The base Awake can leave this component destroyed; such an instance must not claim
    // persistence or a network.
    if (IsDestroyed()) return;
    gameObject().SetPersistent(true);
    m_rewardAdCount = LocalSave::GetInt(REWARD_AD_COUNT, 0);
    // A network chosen before Awake is kept.
    if (!m_provider) SetProvider(AdProvider::Simulated);
}

RewardedAdProvider& AdManager::SetProvider(AdProvider kind) {
    SetProvider(MakeRewardedAdProvider(kind));
    return *m_provider;
}

void AdManager::SetProvider(std::unique_ptr<RewardedAdProvider> provider) {
    // The old network goes down while it is still owned and bound. A null argument becomes the
    // None network, so m_provider is not null afterwards.
    if (m_provider) m_provider->Shutdown();
    m_provider = provider ? std::move(provider) : MakeRewardedAdProvider(AdProvider::None);
    m_provider->Bind(this, &gameObject());
    // The replaced network reports no close, so the flag is cleared here.
    m_isPlayingAD = false;
}

bool AdManager::IsRewardADReady() const {
    return m_provider && m_provider->IsRewardedAdReady();
}

void AdManager::ShowRewardAD(const std::string& adName, std::function<void()> doneCallBack,
                             std::function<void()> failedCallBack) {
    SDKBundle::TrackDesignEvent("ad_" + adName + "_Reward_BtnClick");
    if (IsRewardADReady()) {
        m_adName = adName;
        rewardDoneCallBack = std::move(doneCallBack);
        rewardFailedCallBack = std::move(failedCallBack);
        SDKBundle::TrackDesignEvent("ad_" + adName + "_Reward_Showed");
        // Marked before the network is asked, so a network that answers at once still closes it.
        m_isPlayingAD = true;
        m_provider->ShowRewardedAd(adName);
        return;
    }
    const double now = Now();
    // One clock serves all placements: after events at 100 s, a request at 103 s sends only its
    // click event and one at 105 s sends these again. Neither callback is stored or called on this
    // path.
    if (m_lastNotLoaded && now - *m_lastNotLoaded < kNotLoadedLogPeriod) return;
    m_lastNotLoaded = now;
    SDKBundle::TrackDesignEvent("ad_Total_Reward_Not_Load");
    SDKBundle::TrackDesignEvent("ad_" + adName + "_Reward_Not_Load");
}

void AdManager::Update() {
    Engine* engine = Engine::Current();
    const float dt = engine ? engine->Time().UnscaledDeltaTime() : 0.f;
    m_interstitialTimer += dt;
    if (m_provider) m_provider->Update(dt);
}

void AdManager::OnRewardedAdReward() {
    ++m_rewardAdCount;
    LocalSave::SetInt(REWARD_AD_COUNT, m_rewardAdCount);
    SDKBundle::TrackDesignEvent("ad_" + m_adName + "_Reward_Done");
    m_adName.clear();

    Engine* engine = Engine::Current();
    if (!engine) {
        Log::Error("AdManager: no engine to hand the reward over on; the done callback is dropped");
        rewardDoneCallBack = nullptr;
        return;
    }
    // Measured from the reward event itself, so the callback never runs in the frame the reward came in.
    const double rewardedAt = Now();
    // Takes its values as parameters, which the coroutine frame copies; captures would die with
    // this lambda when the function returns.
    auto handOver = [](AdManager* self, double since) -> Routine {
        co_await WaitUntil([since] { return Now() - since >= delayRewardTime; });
        // Taken out before the call, so a callback that shows the next advertisement keeps its own.
        std::function<void()> done = std::move(self->rewardDoneCallBack);
        self->rewardDoneCallBack = nullptr;
        if (done) done();
        self->m_interstitialTimer = 0.f;
    };
    engine->GetRoutines().Start(handOver(this, rewardedAt), "AdManager.Reward", gameObject());
}

void AdManager::OnRewardedAdFailedToShow() {
    SDKBundle::TrackDesignEvent("ad_" + m_adName + "_Reward_FailedShow");
    // A showing that failed is over: it never reaches its close.
    m_isPlayingAD = false;
    // The flag is down and the member emptied before the call, so a retry from inside the callback
    // keeps its own.
    std::function<void()> failed = std::move(rewardFailedCallBack);
    rewardFailedCallBack = nullptr;
    if (failed) failed();
}

void AdManager::OnRewardedAdClosed() {
    m_isPlayingAD = false;
}

double AdManager::Now() {
    Engine* engine = Engine::Current();
    return engine ? engine->Time().UnscaledTime() : 0.0;
}

void AdManager::Register(ComponentRegistry& registry) {
    registry.Register<AdManager>("AdManager");
}

}  // namespace fry
