// The HUD's top bar: the boost and double-income counters and the map, tip and double-income buttons.
#pragma once

#include "economy/EconomyMessages.h"
#include "framework/core/Messages.h"
#include "framework/core/Subscription.h"
#include "ui/hud/ClickListener.h"

namespace fry {

class Button;
class GameObject;
class Text;

// A plain object of the HUD window, made on its child "Root/Top". What it shows is rebuilt at each opening
// of the HUD and then changed only by its messages.
class TopPanel {
public:
    explicit TopPanel(GameObject* root);

    GameObject* itemGO = nullptr;
    Button* btnDouble = nullptr;     // "Right/Button"
    GameObject* boostGO = nullptr;   // "Left/Boost"
    Text* txtBoost = nullptr;        // "Left/Boost/Text"
    GameObject* doubleGO = nullptr;  // "Left/Double"
    Text* txtDouble = nullptr;       // "Left/Double/Text"
    Button* btnMap = nullptr;        // "Right/Map"
    Button* btnTip = nullptr;        // "Right/Tips"

    // Counters hidden, tip hidden, double-income offered only with an income, map only after the guide.
    void OnPreOpen();
    void InitMsg();
    void ClearMsg();

    // EnableCounter [FlyRewardType, bool on]: a running timer's counter replaces its offer.
    void EnableCounter(const EnableCounterMsg& msg);
    // RefreshCounter [FlyRewardType, float seconds left].
    void RefreshCounter(const RefreshCounterMsg& msg);
    // FinishGuide: the double-income and map buttons are looked at again.
    void EnableDoubleBtn();
    void EnableMapBtn();
    // EnableTip [bool on]: a reviewer waits with a diamond tip.
    void EnableTip(const EnableTipMsg& msg);
    // RefreshWorld: the new world has no reviewer waiting yet.
    void RefreshWorld();

    void OnDoubleClick();
    void OnMapClick();
    void OnTipClick();

private:
    void ShowDoubleIfEarning();
    void ShowMapAfterGuide();

    Subscriptions m_subscriptions;
    ClickListener m_double;
    ClickListener m_map;
    ClickListener m_tip;
};

}  // namespace fry
