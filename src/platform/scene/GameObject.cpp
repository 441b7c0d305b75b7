// A named scene object and its activation steps.
#include "platform/scene/GameObject.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"

namespace fry {

GameObject::GameObject(Scene& scene, uint64_t id, std::string name)
    : m_scene(&scene), m_id(id), m_name(std::move(name)), m_transform(*this) {}

GameObject::~GameObject() = default;

void GameObject::RefreshActiveChain() {
    const Transform* parent = m_transform.Parent();
    const bool chain = m_activeSelf && (!parent || parent->gameObject().m_activeChain);
    if (chain == m_activeChain) return;  // the subtree below already agrees with this value
    m_activeChain = chain;
    for (Transform* child : m_transform.Children())
        child->gameObject().RefreshActiveChain();
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    const bool was = ActiveInHierarchy();
    m_activeSelf = active;
    RefreshActiveChain();
    const bool now = ActiveInHierarchy();
    if (was != now) PropagateActivation(now);
}

void GameObject::PropagateActivation(bool nowActive) {
    if (m_constructing || m_destroyed) return;
    // Callbacks below may run physics queries while colliders further down await their OnEnable.
    const Scene::SwitchScope switching(*m_scene);
    // Callbacks may add components or children: walk by index over what is there now.
    const size_t count = m_components.size();
    for (size_t i = 0; i < count && i < m_components.size(); ++i) {
        Component* c = m_components[i].get();
        if (c->m_destroyed) continue;
        if (nowActive) {
            if (!c->m_awoken) {
                c->m_awoken = true;
                c->Awake();
            }
            if (c->m_enabled && !c->m_enableCalled && !c->m_destroyed && ActiveInHierarchy()) {
                c->SetEnableCalled(true);
                c->OnEnable();
            }
        } else if (c->m_enableCalled) {
            c->SetEnableCalled(false);
            c->OnDisable();
        }
    }
    // A callback may have flipped this object back; the later call did its own walk then.
    if (ActiveInHierarchy() != nowActive) return;
    // The children as they are now, kept on the scene's scratch stack (callbacks may re-parent or add them);
    // read back by index, as deeper calls push theirs above and may move the stack's storage.
    std::vector<Transform*>& stack = m_scene->m_activationStack;
    const size_t base = stack.size();
    stack.insert(stack.end(), m_transform.Children().begin(), m_transform.Children().end());
    const size_t end = stack.size();
    for (size_t i = base; i < end; ++i) {
        Transform* child = stack[i];
        GameObject& g = child->gameObject();
        if (g.m_activeSelf && child->Parent() == &m_transform) g.PropagateActivation(nowActive);
    }
    stack.resize(base);
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->m_owner = this;
    m_components.push_back(std::move(c));
    m_scene->OnComponentAttached(raw);
    if (m_constructing || m_destroyed || !ActiveInHierarchy()) return;
    raw->m_awoken = true;
    raw->Awake();
    if (raw->m_enabled && !raw->m_enableCalled && !raw->m_destroyed && ActiveInHierarchy()) {
        raw->SetEnableCalled(true);
        raw->OnEnable();
    }
}

Component* GameObject::AddComponentByName(const std::string& typeName) {
    const ComponentRegistry* reg = m_scene->Registry();
    const ComponentTypeInfo* info = reg ? reg->Find(typeName) : nullptr;
    if (!info) {
        Log::Error("Unknown component type: " + typeName);
        return nullptr;
    }
    auto c = info->create();
    Component* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
}

}  // namespace fry
