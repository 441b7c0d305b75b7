// The truck window: one truck's name, level, capacity and level model, levelled up for diamonds.
#pragma once

#include <string_view>

#include "framework/window/BaseWindowWrapper.h"
#include "ui/common/PopScale.h"

namespace fry {

class Button;
class Shadow;
class Text;
class Transform;
class TruckInfo;
struct SetTruckMsg;
class UIImage;

// Opened by a truck's upgrade button, which then sends SetTruck with its record; the window shows a truck
// only after that. It does not follow diamond changes: it refreshes itself after its own upgrade.
class TruckWindow : public BaseWindowWrapper<TruckWindow> {
public:
    static constexpr std::string_view kClassName = "TruckWindow";
    static constexpr const char* kLevelText = "Level ";  // followed by the level
    static constexpr const char* kLevelMaxText = "Level Max";
    static constexpr const char* kCapacityText = "容量: ";
    static constexpr const char* kNameText = "汽车";
    static constexpr const char* kMaxCostText = "--";
    // The upgrade button's press: down to this share of its size, then back, each half this long.
    static constexpr float kPressScale = 0.85f;
    static constexpr float kPressTime = 0.1f;

    Transform* root = nullptr;
    Text* txtDesc = nullptr;
    Text* txtName = nullptr;
    Text* txtLevel = nullptr;
    Button* btnUpgrade = nullptr;
    Button* btnClose = nullptr;
    Transform* modelRoot = nullptr;
    TruckInfo* curTruck = nullptr;
    UIImage* imgUpgrade = nullptr;
    Shadow* shaUpgrade = nullptr;
    Text* txtCost = nullptr;
    // The diamond beside the price, hidden with "--" (optional in the template).
    GameObject* costIcon = nullptr;

    // SetTruck: shows that truck.
    void SetTruck(const SetTruckMsg& msg);
    void Refresh();
    // Levels the truck up when it may (nothing at all otherwise: no tip).
    void OnUpgradeClick();
    // Pops the content out, then closes through the window system.
    void OnCloseClick();

protected:
    void InitCtrl() override;
    void OnOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

private:
    PopScale m_pop;
    int m_upgradeListener = 0;
    int m_closeListener = 0;
    float m_costX = 0.f;  // the price label's place beside the diamond, as the template has it
};

}  // namespace fry
