// The upgrade-card window: the current world's porter and waiter cards in two tabs, sliding up from below.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "framework/refdata/RefEnums.h"
#include "framework/window/BaseWindowWrapper.h"
#include "platform/tween/TweenRef.h"
#include "ui/upgrade/UpgradeView.h"

namespace fry {

class Button;
class GameObject;
class RectTransform;
class Text;
class Transform;

// Nothing in play opens it: the cards stay inactive in the game. Tests and the automation's `open` command
// (with --dev) open it by name. The cards of a tab are made the first time the tab is shown and then only
// refreshed; at most one card per opening or tab change offers its next level for an advertisement.
class UpgradeWindow : public BaseWindowWrapper<UpgradeWindow> {
public:
    static constexpr std::string_view kClassName = "UpgradeWindow";
    static constexpr const char* kWorkerTitle = "Worker";
    static constexpr const char* kWaiterTitle = "Waiter";
    // The sliding panel's anchored y: where the slide-in starts, where it rests, where the slide-out ends.
    static constexpr float kStartY = -500.f;
    static constexpr float kOpenY = 300.f;
    static constexpr float kCloseY = -700.f;
    static constexpr float kSlideTime = 0.2f;
    // The space between two cards of a tab, which stack from the top of their root.
    static constexpr float kCardGap = 14.f;

    RectTransform* upgradeRoot = nullptr;
    Button* btnClose = nullptr;
    Button* btnWorker = nullptr;
    Button* btnWaiter = nullptr;
    GameObject* imgLock = nullptr;
    Text* txtTitle = nullptr;
    UsingType curType = UsingType::Worker;
    Transform* workerRoot = nullptr;
    Transform* waiterRoot = nullptr;
    std::vector<std::unique_ptr<UpgradeView>> workerViewList;
    std::vector<std::unique_ptr<UpgradeView>> waiterViewList;
    bool canAD = true;

    // Shows the current tab, building or refreshing its cards.
    void CheckType();
    void RefreshWorker();
    void RefreshWaiter();
    void ChangeToWorker();
    void ChangeToWaiter();
    // Slides the panel out, then closes through the window system.
    void OnCloseClick();

    // Message handlers.
    void RefreshAll();
    void DisableUpgradeAD();
    void FinishGuide();

protected:
    void InitCtrl() override;
    void OnPreOpen() override;
    void OnOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

private:
    void RefreshTab(UsingType type, Transform* tabRoot, const char* itemName,
                    std::vector<std::unique_ptr<UpgradeView>>& views);
    void Slide(float toY, bool thenClose);

    TweenRef m_slide;
    bool m_closing = false;
    int m_workerListener = 0;
    int m_waiterListener = 0;
    int m_closeListener = 0;
};

}  // namespace fry
