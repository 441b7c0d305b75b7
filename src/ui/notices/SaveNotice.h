// The banner that tells the player, once, that progress is not reaching the disk.
#pragma once

#include "platform/scene/Component.h"

namespace fry {

class ComponentRegistry;
class PrefStore;

// Sits on an object of its own under the interface's top layer, with a hidden "Banner" child. When the save
// store starts failing (a full or read-only disk, or no file at all) the banner shows for kShowSeconds; it
// shows again only after saving worked in between.
class SaveNotice : public Component {
public:
    static constexpr float kShowSeconds = 6.f;
    static constexpr const char* kTemplate = "ui/Prefab/SaveNotice";

    static void Register(ComponentRegistry& registry);

    void Update() override;

    bool Showing() const { return m_showing; }

private:
    void Show(bool on);

    bool m_told = false;
    bool m_showing = false;
    float m_shownFor = 0.f;
};

}  // namespace fry
