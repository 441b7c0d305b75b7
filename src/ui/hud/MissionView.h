// One mission place of the HUD's mission panel: its description, reward icon, progress and claim.
#pragma once

namespace fry {

class Button;
class GameObject;
class MissionInfo;
class Text;
class UIImage;

// Wraps one "MissionItem" object from the pool. The claim listener is added once and kept: the views live
// as long as the HUD.
class MissionView {
public:
    MissionView(GameObject* item, MissionInfo* mission);

    GameObject* itemGO = nullptr;
    MissionInfo* info = nullptr;   // none once the place's missions are all claimed
    Button* btnGet = nullptr;      // the item itself
    UIImage* imgReward = nullptr;  // "imgIcon"
    Text* txtDesc = nullptr;       // "txtDesc"
    UIImage* imgFill = nullptr;    // "Rate/imgFill"
    Text* txtRate = nullptr;       // "Rate/txtRate"
    GameObject* finish = nullptr;  // "Yes"

    // Without a mission the item hides; otherwise the icon, the description and the progress.
    void InitView();
    // The progress: "cur/target" and the bar, or "Finish", a full bar and the mark.
    void Refresh();
    // A finished mission pays, the place moves on; the first claim during the guide's last step ends it.
    void OnGetClick();

    static constexpr const char* kFinishText = "Finish";
};

}  // namespace fry
