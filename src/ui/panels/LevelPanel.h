// The shared design of the four level panels: "Lv" and a cost on a button that levels something up.
#pragma once

#include "ui/panels/BuildingPanel.h"

namespace fry {

class Button;
class ParticleSystem;
class Shadow;
class Text;
class UIImage;

// The children, relative to the panel's scene object: the button "Image" (the whole panel), the labels
// "Image/txtLevel" and "Image/btnUpgrade/txtCost", the affordability arrow "Image/Arrow", the face image and
// its shadow on "Image/btnUpgrade", and the optional currency icon "Image/btnUpgrade/Icon".
class LevelPanel : public BuildingPanel {
public:
    static constexpr const char* kMaxLevelText = "Lv Max";
    static constexpr const char* kMaxCostText = "--";

    Button* btnUpgrade = nullptr;
    Text* txtLevel = nullptr;
    Text* txtCost = nullptr;
    GameObject* arrow = nullptr;
    UIImage* imgUpgrade = nullptr;
    Shadow* shaUpgrade = nullptr;
    // Played after a successful upgrade.
    ParticleSystem* upgradeFX = nullptr;
    GameObject* costIcon = nullptr;

    // Visibility first, then the level, the cost, the arrow and the colours: the maximum shows "Lv Max" and
    // "--" in the enabled colours, otherwise the affordability decides arrow and colours.
    void Refresh() override;
    // The click handler: upgrades when the model allows it, then plays the effect; otherwise nothing.
    void TryUpgrade();

protected:
    using BuildingPanel::BuildingPanel;

    // Finds the children, refreshes, then listens to the button.
    void BindLevelPanel(GameObject* item);

    virtual bool HasRecord() const = 0;
    // Shows or hides the panel before the texts are written; most panels leave it alone.
    virtual void RefreshVisibility() {}
    virtual int Level() const = 0;
    virtual bool AtMax() const = 0;
    virtual double Cost() const = 0;
    virtual bool Affordable() const = 0;
    // Whether a tap upgrades; the affordability test unless a panel checks more.
    virtual bool MayUpgrade() const { return Affordable(); }
    // The model pays, levels up and sends its messages.
    virtual void Upgrade() = 0;
    // The level-up effect: the first particle effect among the panel's children.
    virtual ParticleSystem* FindEffect() const;
};

}  // namespace fry
