// The shared design of the four level panels: "Lv" and a cost on a button that levels something up.
#pragma once

#include <functional>
#include <utility>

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
    void BindChildren(GameObject* item);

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

// A level panel kind over one record type: the panel gives the record calls it is built on and nothing more.
template <class Self, class Record>
class LevelPanelFor : public RecordPanel<Self, LevelPanel, Record> {
public:
    // The record calls behind the panel: member functions or captureless lambdas. The last two may be left
    // empty: then a tap upgrades whenever the level is affordable, and the panel's visibility is left alone.
    struct Model {
        std::function<int(const Record&)> level;
        std::function<bool(const Record&)> atMax;
        std::function<double(const Record&)> cost;
        std::function<bool(const Record&)> affordable;
        std::function<void(Record&)> upgrade;
        std::function<bool(const Record&)> mayUpgrade = {};
        std::function<bool(const Record&)> visible = {};
    };

protected:
    // recordName is the record's kind as the no-record warning names it.
    LevelPanelFor(const char* recordName, Model model)
        : RecordPanel<Self, LevelPanel, Record>(recordName), m_model(std::move(model)) {}

    bool HasRecord() const override { return this->info != nullptr; }
    void RefreshVisibility() override {
        if (m_model.visible) this->SetVisible(m_model.visible(*this->info));
    }
    int Level() const override { return m_model.level(*this->info); }
    bool AtMax() const override { return m_model.atMax(*this->info); }
    double Cost() const override { return m_model.cost(*this->info); }
    bool Affordable() const override { return m_model.affordable(*this->info); }
    bool MayUpgrade() const override {
        return m_model.mayUpgrade ? m_model.mayUpgrade(*this->info) : Affordable();
    }
    void Upgrade() override { m_model.upgrade(*this->info); }

private:
    Model m_model;
};

}  // namespace fry
