// The HUD window of play: the top bar, the mission panel, the flying reward, and the pointer relay.
#pragma once

#include <memory>
#include <string_view>

#include "camera/PointerRelay.h"
#include "framework/window/BaseWindowWrapper.h"
#include "ui/hud/FlyRewardProxy.h"
#include "ui/hud/MissionPanel.h"
#include "ui/hud/TopPanel.h"

namespace fry {

// Opened when play starts and open for the rest of the run. Its per-frame step moves the flying reward,
// then relays the pointer to the camera: the game's only relay.
class BattleWindow : public BaseWindowWrapper<BattleWindow> {
public:
    static constexpr std::string_view kClassName = "BattleWindow";

    std::unique_ptr<TopPanel> topPanel;          // "Root/Top"
    std::unique_ptr<FlyRewardProxy> flyReward;   // "Root/FlyReward"
    std::unique_ptr<MissionPanel> missionPanel;  // "Root/Mission"
    // The pointer relay's state: where the gesture's press was and where the pointer is held now.
    PointerRelay pointerRelay;

    // The world position of mission place missionPlace (1 to 3): where a claimed reward's coins start.
    Vec3 GetMissionPlace(int missionPlace) const;
    Vec3 GetFirstMissionPoint() const;
    const RectTransform* GetFirstMissionRect() const;

    static void Register(ComponentRegistry& registry);

protected:
    void InitCtrl() override;
    void OnPreOpen() override;
    void OnOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnClose() override;
    void Update() override;
};

}  // namespace fry
