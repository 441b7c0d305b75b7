// The base of the rewarded-advertisement networks behind the facade: readiness, showing and per-frame work.
#pragma once

#include <string>

namespace fry {

class GameObject;
class IRewardedAdListener;

class RewardedAdProvider {
public:
    virtual ~RewardedAdProvider() = default;

    // The facade that hears the network's events and the scene object that owns whatever the network puts
    // on screen; given once, before any other call.
    void Bind(IRewardedAdListener* listener, GameObject* host) {
        m_listener = listener;
        m_host = host;
    }

    // A rewarded advertisement is loaded and can be shown now.
    virtual bool IsRewardedAdReady() const = 0;
    // Shows the loaded advertisement for a placement; its outcome arrives later through the listener.
    virtual void ShowRewardedAd(const std::string& placement) = 0;
    // Once per frame with the real (unscaled) frame time: loading and showing go on while the game is paused.
    virtual void Update(float /*unscaledDelta*/) {}
    // The facade is about to replace this network: whatever it has on screen goes, and nothing more is
    // reported. Not called at tear-down, where the host object takes the network's objects with it.
    virtual void Shutdown() {}

protected:
    IRewardedAdListener* Listener() const { return m_listener; }
    GameObject* Host() const { return m_host; }

private:
    IRewardedAdListener* m_listener = nullptr;
    GameObject* m_host = nullptr;
};

}  // namespace fry
