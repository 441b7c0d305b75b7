// The offline-earnings offer on a return: collected once, or twice after an advertisement.
#pragma once

#include <cstdint>
#include <string_view>

#include "economy/boosts/IOfflineWindow.h"
#include "framework/window/BaseWindowWrapper.h"
#include "ui/hud/ClickListener.h"

namespace fry {

class Button;
class Text;

// There is no way to leave without collecting: closing takes the offer once.
class OfflineWindow : public BaseWindowWrapper<OfflineWindow> {
public:
    static constexpr std::string_view kClassName = "OfflineWindow";
    static constexpr const char* kAdName = "Offline";
    // Coins that fly to the balance on a collection.
    static constexpr int kFlyCount = 20;

    Button* btnClose = nullptr;  // "Root/BG/btnClose"
    Text* txtCount = nullptr;    // "Root/BG/missionsBg/txtCash"
    Button* btnAD = nullptr;     // "Root/BG/btnAD"
    double reward = 0.0;

    // The current world's income for the seconds away; nothing is shown when that is 0 or less.
    void OpenWindow(int64_t offlineTime);

    void OnCloseClick();
    void OnADClick();
    void SuccessAD();
    void Collect(int mul);

    static void Register(ComponentRegistry& registry);

protected:
    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;

private:
    ClickListener m_close;
    ClickListener m_ad;
};

// What the offline manager is handed at start-up: it opens the window's single instance.
class OfflineOffer : public IOfflineWindow {
public:
    void OpenWindow(int64_t offlineTime) override;
};

}  // namespace fry
