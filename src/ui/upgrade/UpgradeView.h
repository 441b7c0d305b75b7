// One upgrade card of the card window: the card's kind, level bar, value and price, and its two buttons.
#pragma once

#include "economy/currency/MsgType.h"

namespace fry {

class Button;
class GameObject;
class Shadow;
class Text;
class UIImage;
class UpgradeInfo;

// Built once on a card object from the pool. The listeners are never removed: the window keeps the card as
// long as the card's buttons exist.
class UpgradeView {
public:
    static constexpr const char* kFreeText = "Free";
    static constexpr const char* kMaxCostText = "--";
    static constexpr const char* kLevelText = "Lv ";  // followed by the level
    static constexpr const char* kLevelMaxText = "Lv Max";
    static constexpr const char* kAdName = "Ad_Free_Upgrade";

    UpgradeView(GameObject* item, UpgradeInfo* upgradeInfo);
    UpgradeView(const UpgradeView&) = delete;
    UpgradeView& operator=(const UpgradeView&) = delete;

    // Title, description and icons from the card's row, the advertisement offer hidden, then Refresh.
    void Init();
    // Level, price, colours, bar and value.
    void Refresh();
    void EnableAD(bool enable);
    // The paid upgrade, or the tip that says why not; a paid level that leaves the card unaffordable may
    // offer the next one for an advertisement.
    void TryUpgrade();
    // Shows the advertisement when one is ready, else the tip.
    void OnADClick();
    // The advertisement was watched: a free level (none past the maximum, which a paid level may have
    // reached meanwhile), and no other card offers one until the window reopens.
    void SuccessAD();

    GameObject* itemGO = nullptr;
    UpgradeInfo* info = nullptr;
    UIImage* imgIcon = nullptr;
    Text* txtTitle = nullptr;
    Text* txtDesc = nullptr;
    Button* btnUpgrade = nullptr;
    Button* btnAD = nullptr;
    Text* txtCost = nullptr;
    Text* txtLevel = nullptr;
    UIImage* imgFill = nullptr;
    Text* txtValue = nullptr;
    UIImage* imgValue = nullptr;
    UIImage* imgUpgrade = nullptr;
    Shadow* shaUpgrade = nullptr;
    // The coin beside the price, hidden with "Free" and "--" (optional in the template).
    GameObject* costIcon = nullptr;

private:
    bool AtMax() const;
    // The coin shows beside a price; "Free" and "--" take the middle of the button.
    void ShowCostIcon(bool show);
    static void Tip(MsgType type);

    float m_costX = 0.f;  // the price label's place beside the coin, as the template has it
};

}  // namespace fry
