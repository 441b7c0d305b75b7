// The engine's animation service: the cache of controller assets and the queue of clip events.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/scene/GameObject.h"

namespace fry {

class AssetStore;
class Scene;

// One per engine. Animators queue the events their clips pass during their update; Step hands them out
// afterwards, in the engine's animation-event step, so that event handlers never run inside another
// component's update and may destroy whatever they like.
class AnimationSystem {
public:
    // Without an asset store nothing loads (tests may give controllers to animators directly).
    explicit AnimationSystem(AssetStore* assets);
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    // "Anim/Machine" reads <assets>/Anim/Machine.json. Parsed once per path; a missing or faulty asset is
    // logged once and gives nothing from then on.
    std::shared_ptr<const AnimatorController> LoadController(std::string_view path);
    void ClearCache();

    // Queues a named event for the components of the object.
    void QueueEvent(ObjectHandle object, std::string_view name);
    size_t PendingEvents() const { return m_queue.size(); }

    // Hands every queued event to the event receivers of its object in `scene`, in the order queued. An
    // object destroyed or made inactive since gets nothing; events queued by the handlers wait for the next
    // step.
    void Step(Scene& scene);

private:
    struct PendingEvent {
        ObjectHandle object;
        const std::string* name;  // in m_names
    };
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    AssetStore* m_assets;
    std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> m_controllers;  // null: broken
    // Every event name queued so far, kept once: a queued event points at its name instead of copying it.
    std::unordered_set<std::string, NameHash, std::equal_to<>> m_names;
    std::vector<PendingEvent> m_queue;
    // The events being handed out and the receivers of one, kept between steps for their room.
    std::vector<PendingEvent> m_handing;
    std::vector<Component*> m_receivers;
    std::unordered_set<std::string> m_unheard;  // event names already reported as having no receiver
};

}  // namespace fry
