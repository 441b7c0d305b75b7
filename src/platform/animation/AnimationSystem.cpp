// The animation service: loading controllers once per path, and handing out the queued clip events.
#include "platform/animation/AnimationSystem.h"

#include "platform/animation/IAnimationEventReceiver.h"
#include "platform/assets/AssetStore.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

namespace fry {

namespace {

constexpr std::string_view kExtension = ".json";

// "Anim/Machine.json" and "Anim/Machine" are the same asset.
std::string CacheKey(std::string_view path) {
    if (path.size() > kExtension.size() && path.substr(path.size() - kExtension.size()) == kExtension)
        path.remove_suffix(kExtension.size());
    return std::string(path);
}

}  // namespace

AnimationSystem::AnimationSystem(AssetStore* assets) : m_assets(assets) {}

std::shared_ptr<const AnimatorController> AnimationSystem::LoadController(std::string_view path) {
    const std::string key = CacheKey(path);
    if (auto it = m_controllers.find(key); it != m_controllers.end()) return it->second;
    std::shared_ptr<const AnimatorController> controller;
    const std::optional<std::string> text =
        m_assets ? m_assets->LoadText(key + std::string(kExtension)) : std::nullopt;
    if (!text)
        Log::Error("Animation controller not found: " + key);
    else
        controller = AnimatorController::Parse(*text, key);
    m_controllers.emplace(key, controller);
    return controller;
}

void AnimationSystem::ClearCache() {
    m_controllers.clear();
}

void AnimationSystem::QueueEvent(ObjectHandle object, std::string_view name) {
    auto it = m_names.find(name);
    if (it == m_names.end()) it = m_names.emplace(name).first;
    m_queue.push_back({object, &*it});
}

void AnimationSystem::Step(Scene& scene) {
    if (m_queue.empty() || !m_handing.empty()) return;  // not from inside a handler: those wait a step
    // Events queued by the handlers wait for the next step.
    std::vector<PendingEvent>& events = m_handing;
    events.swap(m_queue);
    std::vector<Component*>& receivers = m_receivers;
    // Emptied however the step ends, so that the next one runs.
    struct Done {
        AnimationSystem& system;
        ~Done() {
            system.m_handing.clear();
            system.m_receivers.clear();
        }
    } done{*this};
    for (const PendingEvent& pending : events) {
        const PendingEvent e = pending;
        GameObject* go = scene.Get(e.object);
        if (!go || !go->ActiveInHierarchy()) continue;
        // Taken before the first call: a handler may add components, which hear the next event.
        receivers.clear();
        for (const auto& c : go->Components())
            if (dynamic_cast<IAnimationEventReceiver*>(c.get())) receivers.push_back(c.get());
        bool heard = false;
        bool objectGone = false;
        for (Component* c : receivers) {
            // A handler may destroy the object, at once or for the end of the frame: then the rest of its
            // components hear nothing. Ids are never reused, so the look-up is safe after a free.
            if (scene.Get(e.object) != go) {
                objectGone = true;
                break;
            }
            // A component destroyed by an earlier handler lives on until the end of the frame.
            if (!c->IsActiveAndEnabled()) continue;
            heard = dynamic_cast<IAnimationEventReceiver*>(c)->OnAnimationEvent(*e.name) || heard;
        }
        if (!heard && !objectGone && scene.Get(e.object) == go && m_unheard.insert(*e.name).second)
            Log::Warning("Animation event \"" + *e.name + "\" on \"" + go->Name() + "\" found no receiver");
    }
}

}  // namespace fry
