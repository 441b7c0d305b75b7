// The offer window of a rewarded bonus: cash, a boost or double income, for watching an advertisement.
#pragma once

#include <string>
#include <string_view>

#include "economy/boosts/FlyRewardType.h"
#include "framework/window/BaseWindowWrapper.h"
#include "ui/hud/ClickListener.h"

namespace fry {

class Button;
class GameObject;
class Text;
class Transform;

// Opened by the flying reward (cash or boost) and by the HUD's double-income button.
class FlyRewardWindow : public BaseWindowWrapper<FlyRewardWindow> {
public:
    static constexpr std::string_view kClassName = "FlyRewardWindow";
    static constexpr float kPopTime = 0.3f;

    double reward = 0.0;
    Transform* bg = nullptr;           // "Root/BG"
    Button* btnClose = nullptr;        // "Root/BG/btnClose"
    Text* txtTitle = nullptr;          // "Root/BG/txtTitle"
    Text* txtDesc = nullptr;           // "Root/BG/txtDesc"
    Text* txtReward = nullptr;         // "Root/BG/txtReward"
    GameObject* doubleGain = nullptr;  // "Root/BG/Ac"
    GameObject* money = nullptr;       // "Root/BG/Fr"
    GameObject* boost = nullptr;       // "Root/BG/Sb"
    Button* btnCollect = nullptr;      // "Root/BG/Fr/btnCollect"
    Button* btnBoost = nullptr;        // "Root/BG/Sb/btnBoost"
    Button* btnDoubleGain = nullptr;   // "Root/BG/Ac/btnAutoCollect"
    FlyRewardType curRewardType = FlyRewardType::Coin;

    // The window's single instance shows the offer; logged when the window cannot be made.
    static void OpenOffer(FlyRewardType type, double reward);
    void OpenWindow(FlyRewardType type, double reward);
    // "FlyReword_Coin", "FlyReword_DoubleGain" or "FlyReword_Boost".
    static std::string AdName(FlyRewardType type);

    void OnCloseClick();
    void OnAdClick();
    void SuccessAD();

    static void Register(ComponentRegistry& registry);

protected:
    void InitCtrl() override;
    void OnPreOpen() override;
    void OnOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

private:
    ClickListener m_close;
    ClickListener m_collect;
    ClickListener m_boost;
    ClickListener m_double;
};

}  // namespace fry
