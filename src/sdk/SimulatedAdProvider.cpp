// The simulated advertisement network and its full-screen panel.
#include "sdk/SimulatedAdProvider.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "sdk/IRewardedAdListener.h"

namespace fry {

// Imitates an advertisement network with two timers, one for loading and one for showing, both
// advanced by Update. ShowRewardedAd uses up the loaded advertisement and raises the panel; the
// end of the showing takes the panel down, restarts loading and only then tells the listener. A
// refused request is remembered and reported by the next Update. Negative or NaN durations count
// as zero, which still leaves the work to an Update.
SimulatedAdProvider::SimulatedAdProvider(float loadSeconds, float showSeconds)
    : m_loadSeconds(loadSeconds > 0.f ? loadSeconds : 0.f),
      m_showSeconds(showSeconds > 0.f ? showSeconds : 0.f) {
    StartLoading();
}

// The panel lives under the host object, so it goes with it; nothing to tear down here.
SimulatedAdProvider::~SimulatedAdProvider() = default;

void SimulatedAdProvider::StartLoading() {
    m_loading = true;
    m_loadElapsed = 0.f;
}

void SimulatedAdProvider::SetReady(bool ready) {
    m_ready = ready;
    m_loading = false;
}

void SimulatedAdProvider::ShowRewardedAd(const std::string& placement) {
    // A refusal leaves a running showing untouched, and several refusals before the next Update
    // merge into one report.
    if (m_failOnRequest || !m_ready || m_showing) {
        Log::Warning("SimulatedAdProvider: the advertisement for " + placement + " cannot be shown");
        m_pendingFailure = true;
        return;
    }
    m_ready = false;
    m_showing = true;
    m_showLeft = m_showSeconds;
    BuildPanel();
}

void SimulatedAdProvider::Update(float unscaledDelta) {
    // A negative, NaN or infinite frame time counts as zero, so it can neither rewind a timer nor
    // jump it to its end.
    const float dt = std::isfinite(unscaledDelta) && unscaledDelta > 0.f ? unscaledDelta : 0.f;
    if (m_pendingFailure) {
        // Cleared before the report, so a listener that asks again and is refused gets a fresh
        // failure on the next frame.
        m_pendingFailure = false;
        if (IRewardedAdListener* listener = Listener()) listener->OnRewardedAdFailedToShow();
    }
    if (m_loading && !m_ready) {
        m_loadElapsed += dt;
        // With 3 s to load and frames of 0.5 s, the sixth frame makes it ready.
        if (m_loadElapsed >= m_loadSeconds) {
            m_ready = true;
            m_loading = false;
        }
    }
    if (m_showing) {
        m_showLeft -= dt;
        if (m_showLeft <= 0.f)
            CompleteShowing();
        else
            RefreshCountdown();
    }
}

// Unlike EndShowing, this starts no new load; a failure still waiting to be reported is dropped.
void SimulatedAdProvider::Shutdown() {
    m_showing = false;
    m_pendingFailure = false;
    RemovePanel();
}

void SimulatedAdProvider::CompleteShowing() {
    if (!m_showing) return;
    // State is settled before the reports, so the listener already sees the showing over and the
    // next load begun.
    EndShowing();
    if (IRewardedAdListener* listener = Listener()) {
        listener->OnRewardedAdReward();
        listener->OnRewardedAdClosed();
    }
}

void SimulatedAdProvider::FailShowing() {
    if (!m_showing) return;
    EndShowing();
    if (IRewardedAdListener* listener = Listener()) listener->OnRewardedAdFailedToShow();
}

void SimulatedAdProvider::EndShowing() {
    m_showing = false;
    m_showLeft = 0.f;
    RemovePanel();
    StartLoading();
}

// Looked up by handle on each call. Null is possible during a showing too, since without a host no
// panel is built.
GameObject* SimulatedAdProvider::Panel() const {
    GameObject* host = Host();
    return host && m_panel ? host->GetScene().Get(m_panel) : nullptr;
}

void SimulatedAdProvider::BuildPanel() {
    GameObject* host = Host();
    if (!host) {
        Log::Warning("SimulatedAdProvider: no host object, the advertisement is shown without a panel");
        return;
    }
    Scene& scene = host->GetScene();
    GameObject* root = scene.CreateGameObject(kPanelName, &host->transform());
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = kPanelSortingOrder;
    root->AddComponent<GraphicRaycaster>();

    // Covers the whole screen and is a raycast target, so no click reaches the game below it.
    GameObject* blocker = scene.CreateGameObject("Blocker", &root->transform());
    blocker->AddComponent<RectTransform>()->SetStretch();
    auto* dark = blocker->AddComponent<UIImage>();
    dark->color = Color(0.04f, 0.04f, 0.06f, 0.94f);
    dark->raycastTarget = true;

    GameObject* label = scene.CreateGameObject("Label", &root->transform());
    auto* labelRect = label->AddComponent<RectTransform>();
    labelRect->sizeDelta = {700.f, 120.f};
    labelRect->anchoredPosition = {0.f, 60.f};
    auto* labelText = label->AddComponent<Text>();
    labelText->text = kLabelText;
    labelText->fontSize = 64.f;
    labelText->alignment = TextAnchor::MiddleCenter;
    labelText->raycastTarget = false;

    GameObject* countdown = scene.CreateGameObject("Countdown", &root->transform());
    auto* countdownRect = countdown->AddComponent<RectTransform>();
    countdownRect->sizeDelta = {700.f, 100.f};
    countdownRect->anchoredPosition = {0.f, -60.f};
    auto* countdownText = countdown->AddComponent<Text>();
    countdownText->fontSize = 48.f;
    countdownText->alignment = TextAnchor::MiddleCenter;
    countdownText->raycastTarget = false;

    m_panel = root->Handle();
    m_countdown = countdown->Handle();
    // Needs m_countdown set just above; it fills in the text, which was left empty until now.
    RefreshCountdown();
}

void SimulatedAdProvider::RefreshCountdown() {
    GameObject* host = Host();
    if (!host || !m_countdown) return;
    GameObject* countdown = host->GetScene().Get(m_countdown);
    if (!countdown) return;
    if (Text* text = countdown->GetComponent<Text>()) {
        // Rounded up: 4.2 s left reads 5 and 0.3 s reads 1, so zero is not shown while time
        // remains.
        const int seconds = static_cast<int>(std::ceil(m_showLeft > 0.f ? m_showLeft : 0.f));
        text->text = "Reward in " + std::to_string(seconds);
    }
}

void SimulatedAdProvider::RemovePanel() {
    // Only the root is destroyed, as the blocker and both texts are its children. Clearing the
    // handles makes Panel() null at once.
    if (GameObject* panel = Panel()) panel->GetScene().Destroy(panel);
    m_panel = {};
    m_countdown = {};
}

}  // namespace fry
