// The desktop stand-in for an advertisement network: loads in a few seconds and shows a full-screen panel.
#pragma once

#include <string>

#include "platform/scene/GameObject.h"
#include "sdk/RewardedAdProvider.h"

namespace fry {

// An advertisement becomes ready loadSeconds of real time after start and after each showing. Showing one
// puts a screen canvas above every other (sortingOrder 1000) under the host object: a dark image that takes
// every click and the label "Advertisement" with a count-down; when the count-down ends the reward is
// reported, then the close. Tests steer it with SetReady, CompleteShowing, FailShowing and SetFailOnRequest.
class SimulatedAdProvider : public RewardedAdProvider {
public:
    static constexpr float kDefaultLoadSeconds = 3.f;
    static constexpr float kDefaultShowSeconds = 5.f;
    static constexpr int kPanelSortingOrder = 1000;
    static constexpr const char* kPanelName = "AdPanel";
    static constexpr const char* kLabelText = "Advertisement";

    explicit SimulatedAdProvider(float loadSeconds = kDefaultLoadSeconds,
                                 float showSeconds = kDefaultShowSeconds);
    ~SimulatedAdProvider() override;

    bool IsRewardedAdReady() const override { return m_ready; }
    void ShowRewardedAd(const std::string& placement) override;
    void Update(float unscaledDelta) override;
    void Shutdown() override;

    // Steering. SetReady makes an advertisement loaded (or takes it away) at once and stops the load timer;
    // the next showing starts it again.
    void SetReady(bool ready);
    // The showing ends now as if watched to the end: reward, then close. Nothing without a showing.
    void CompleteShowing();
    // The showing ends now without a reward: reported as a failure to show.
    void FailShowing();
    // While set, every request fails (reported on the next frame) and nothing is shown.
    void SetFailOnRequest(bool fail) { m_failOnRequest = fail; }

    bool IsShowing() const { return m_showing; }
    // Seconds left on the count-down of the showing.
    float SecondsLeft() const { return m_showLeft; }
    // The panel while it is up, else null.
    GameObject* Panel() const;

private:
    void StartLoading();
    void BuildPanel();
    void RemovePanel();
    void RefreshCountdown();
    // Ends the showing: panel down, a new advertisement starts loading.
    void EndShowing();

    float m_loadSeconds;
    float m_showSeconds;
    bool m_ready = false;
    bool m_loading = false;
    float m_loadElapsed = 0.f;
    bool m_showing = false;
    float m_showLeft = 0.f;
    bool m_failOnRequest = false;
    bool m_pendingFailure = false;
    ObjectHandle m_panel;
    ObjectHandle m_countdown;
};

}  // namespace fry
