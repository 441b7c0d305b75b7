// The HUD's balances window: gold and diamonds, the coins that fly to them, and the guide's hand.
#pragma once

#include <string>
#include <string_view>

#include "framework/core/Messages.h"
#include "framework/window/BaseWindowWrapper.h"
#include "platform/core/Math.h"

namespace fry {

class GameObject;
class Text;
class UIImage;

class TopDataWindow : public BaseWindowWrapper<TopDataWindow> {
public:
    static constexpr std::string_view kClassName = "TopDataWindow";
    // What the fly-coin effect spawns each coin with.
    static constexpr float kFlyRadius = 0.75f;
    static constexpr float kFlySize = 1.f;

    Text* txtMoney = nullptr;       // "Root/Money/txtMoney"
    UIImage* imgMoney = nullptr;    // "Root/Money/imgMoney"
    GameObject* guide = nullptr;    // "Root/guide"
    Text* txtDiamond = nullptr;     // "Root/Diamond/txtDiamond"
    UIImage* imgDiamond = nullptr;  // "Root/Diamond/imgDiamond"
    GameObject* flyHelp = nullptr;  // "Root/Fly"

    // GoldChange, DiamondChange: the balance label, in the abbreviated amount text.
    void GoldChange();
    void DiamondChange();
    // ShowFlyCoin [CurrencyType, Vec3 start, int count, bool startIsAnchored].
    void ShowFlyCoin(const ShowFlyCoinMsg& msg);
    // SetGuide: the hand shown while the guide runs, over the step's target.
    void SetGuide();
    // count icons from start to final, all in this frame.
    void ShowFlyEffect(const Vec3& start, const Vec3& final, int count, const std::string& iconStr);

    static void Register(ComponentRegistry& registry);

protected:
    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

private:
    void PlaceGuideHand();
};

}  // namespace fry
