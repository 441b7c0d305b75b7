// The scene: object ownership, template copies, per-frame steps and deferred destruction.
#include "platform/scene/Scene.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Template.h"

namespace fry {

// Marks a walk over m_components by index: until it ends, nothing squeezes the list.
struct Scene::IterationScope {
    explicit IterationScope(Scene& s) : scene(s) { ++scene.m_iterating; }
    ~IterationScope() { --scene.m_iterating; }
    IterationScope(const IterationScope&) = delete;
    IterationScope& operator=(const IterationScope&) = delete;
    Scene& scene;
};

Scene::Scene(const ComponentRegistry* registry) : m_registry(registry) {}

Scene::~Scene() {
    while (!m_roots.empty())
        DestroyNow(&m_roots.back()->gameObject());
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
    const uint64_t id = m_nextId++;
    auto owned = std::make_unique<GameObject>(*this, id, std::move(name));
    GameObject* go = owned.get();
    m_objects.emplace(id, std::move(owned));
    go->m_transform.m_parent = parent;
    if (parent)
        parent->m_children.push_back(&go->m_transform);
    else
        m_roots.push_back(&go->m_transform);
    go->RefreshActiveChain();
    return go;
}

void Scene::OnComponentAttached(Component* c) {
    c->m_creationIndex = m_nextCreationIndex++;
    m_components.push_back(c);
    m_componentOrder.push_back(c->m_creationIndex);
    c->m_listedAs = c->ListedAs();
    if (c->m_listedAs != SceneList::None) {
        OrderedList& list = m_listed[static_cast<size_t>(c->m_listedAs)];
        list.items.push_back(c);
        list.order.push_back(c->m_creationIndex);
    }
}

size_t Scene::ComponentCount() const {
    size_t n = 0;
    for (Component* c : m_components)
        if (c && !c->IsDestroyed()) ++n;
    return n;
}

GameObject* Scene::Build(const TemplateNode& node, Transform* parent, std::vector<GameObject*>& built) {
    GameObject* go = CreateGameObject(node.name, parent);
    go->m_constructing = true;
    built.push_back(go);
    go->m_activeSelf = node.active;
    go->RefreshActiveChain();
    go->m_layer = node.layer;
    go->m_tag = node.tag;
    go->m_transform.m_localPosition = node.position;
    go->m_transform.m_localRotation = node.rotation;
    go->m_transform.m_localScale = node.scale;
    go->m_transform.m_dirty = false;
    go->m_transform.MarkDirty();
    for (const TemplateComponent& tc : node.components) {
        if (!tc.type) continue;
        std::unique_ptr<Component> c = tc.type->create();
        c->m_enabled = tc.enabled;
        for (auto it = tc.fields.begin(); it != tc.fields.end(); ++it) {
            const FieldInfo* f = tc.type->FindField(it.key());
            std::string error;
            if (!f)
                Log::Warning("Component " + tc.type->name + " has no field '" + it.key() + "' (object " +
                             node.name + ")");
            else if (!f->read(*c, it.value(), error))
                Log::Error("Component " + tc.type->name + " field '" + it.key() + "' on " + node.name + ": " +
                           error);
        }
        go->AttachComponent(std::move(c));
    }
    for (const TemplateNode& child : node.children)
        Build(child, &go->m_transform, built);
    return go;
}

GameObject* Scene::Instantiate(const Template& t, Transform* parent) {
    std::vector<GameObject*> built;
    GameObject* root = Build(t.root, parent, built);
    for (GameObject* go : built)
        go->m_constructing = false;
    if (root->ActiveInHierarchy()) root->PropagateActivation(true);
    return root;
}

Template Scene::MakeTemplate(const GameObject& original) const {
    Template t;
    struct Walker {
        const ComponentRegistry* reg;
        void Fill(const GameObject& go, TemplateNode& node) const {
            node.name = go.Name();
            node.active = go.ActiveSelf();
            node.layer = go.Layer();
            node.tag = go.Tag();
            node.position = go.transform().LocalPosition();
            node.rotation = go.transform().LocalRotation();
            node.scale = go.transform().LocalScale();
            for (const auto& c : go.Components()) {
                if (c->IsDestroyed() || !reg) continue;
                const Component& component = *c;
                const ComponentTypeInfo* info = reg->Find(std::type_index(typeid(component)));
                if (!info) continue;  // run-time helpers that templates cannot name are not copied
                TemplateComponent tc;
                tc.type = info;
                tc.enabled = c->Enabled();
                for (const FieldInfo& f : info->fields)
                    tc.fields[f.name] = f.write(*c);
                node.components.push_back(std::move(tc));
            }
            for (const Transform* child : go.transform().Children()) {
                if (child->gameObject().IsDestroyed()) continue;
                node.children.emplace_back();
                Fill(child->gameObject(), node.children.back());
            }
        }
    };
    Walker{m_registry}.Fill(original, t.root);
    return t;
}

GameObject* Scene::Instantiate(const GameObject& original, Transform* parent) {
    return Instantiate(MakeTemplate(original), parent);
}

void Scene::MarkDestroyed(GameObject* go) {
    ++m_destroyCount;
    go->m_destroyed = true;
    for (Transform* child : go->m_transform.Children())
        MarkDestroyed(&child->gameObject());
}

void Scene::Destroy(GameObject* go) {
    if (!go || go->m_destroyed) return;
    // Step out of the frame at once so that updates and look-ups of the rest of this frame skip it.
    const bool wasActive = go->ActiveInHierarchy();
    if (wasActive) {
        go->m_activeSelf = false;
        go->RefreshActiveChain();
        go->PropagateActivation(false);
        go->m_activeSelf = true;
        go->RefreshActiveChain();
    }
    MarkDestroyed(go);
    m_pendingObjects.push_back(go->m_id);
}

void Scene::Destroy(Component* c) {
    if (!c || c->m_destroyed) return;
    if (c->m_enableCalled) {
        c->SetEnableCalled(false);
        c->OnDisable();
    }
    c->m_destroyed = true;
    ++m_destroyCount;
    m_pendingComponents.push_back(c);
}

void Scene::DestroyImmediate(GameObject* go) {
    if (!go) return;
    DestroyNow(go);
    CompactComponents();
}

void Scene::DestroyNow(GameObject* go) {
    // Marked first, so that callbacks below can neither wake it nor queue it again.
    ++m_destroyCount;
    go->m_destroyed = true;
    // Children first, so that a parent's OnDestroy still sees a consistent (if emptied) subtree.
    while (!go->m_transform.m_children.empty())
        DestroyNow(&go->m_transform.m_children.back()->gameObject());
    // By index: a callback may add a component (it is not woken, but it goes too).
    for (size_t i = 0; i < go->m_components.size(); ++i) {
        Component* c = go->m_components[i].get();
        if (c->m_enableCalled) {
            c->SetEnableCalled(false);
            c->OnDisable();
        }
        if (c->m_awoken) {
            c->m_awoken = false;  // once only, even if a callback destroys this object again
            c->OnDestroy();
        }
        c->m_destroyed = true;
    }
    // Null the scene's list entries, and any turn still waiting in FlushDestroyed: the memory goes below.
    for (auto& c : go->m_components) {
        ForgetComponent(c.get());
        std::replace(m_pendingComponents.begin(), m_pendingComponents.end(), c.get(),
                     static_cast<Component*>(nullptr));
    }
    m_needsCompact = true;
    go->m_transform.DetachFromParent();
    m_objects.erase(go->m_id);
}

void Scene::FlushDestroyed() {
    // Destroying may run callbacks that destroy more: go on until nothing is waiting. Components first, in
    // the order they were destroyed, then objects; read by index, as callbacks append to both lists.
    size_t nextComponent = 0, nextObject = 0;
    while (nextComponent < m_pendingComponents.size() || nextObject < m_pendingObjects.size()) {
        if (nextComponent < m_pendingComponents.size()) {
            Component* c = std::exchange(m_pendingComponents[nextComponent++], nullptr);
            if (!c) continue;  // it went with its object already
            const uint64_t ownerId = c->m_owner->m_id;
            if (c->m_awoken) {
                c->m_awoken = false;
                c->OnDestroy();
            }
            auto owner = m_objects.find(ownerId);
            if (owner == m_objects.end()) continue;  // OnDestroy took the whole object, and this with it
            ForgetComponent(c);
            auto& owned = owner->second->m_components;
            owned.erase(
                std::remove_if(owned.begin(), owned.end(), [c](const auto& p) { return p.get() == c; }),
                owned.end());
            m_needsCompact = true;
            continue;
        }
        // A parent destroyed in the same frame may have taken this one with it already.
        auto it = m_objects.find(m_pendingObjects[nextObject++]);
        if (it != m_objects.end()) DestroyNow(it->second.get());
    }
    m_pendingComponents.clear();
    m_pendingObjects.clear();
    CompactComponents();
}

namespace {

// The index of the component's entry in a list sorted by creation index, or -1.
ptrdiff_t FindEntry(const std::vector<Component*>& items, const std::vector<uint64_t>& order,
                    const Component* c) {
    auto it = std::lower_bound(order.begin(), order.end(), c->CreationIndex());
    if (it == order.end() || *it != c->CreationIndex()) return -1;
    const ptrdiff_t i = it - order.begin();
    return items[static_cast<size_t>(i)] == c ? i : -1;
}

}  // namespace

void Scene::ForgetComponent(const Component* c) {
    const ptrdiff_t i = FindEntry(m_components, m_componentOrder, c);
    if (i < 0) return;
    m_components[static_cast<size_t>(i)] = nullptr;
    // Out of the frame lists already with its OnDisable; this only guards a component that went without.
    if (c->m_hasFrameSteps && c->m_enableCalled) LeaveFrameLists(c, c->m_resting);
    // The kind lists are read only between callbacks, so their entries can go at once.
    if (c->m_listedAs != SceneList::None) {
        OrderedList& list = m_listed[static_cast<size_t>(c->m_listedAs)];
        if (const ptrdiff_t k = FindEntry(list.items, list.order, c); k >= 0) {
            list.items.erase(list.items.begin() + k);
            list.order.erase(list.order.begin() + k);
        }
    }
    m_needsCompact = true;
}

void Scene::CompactComponents() {
    SqueezeFrameList(m_updateList);
    SqueezeFrameList(m_lateList);
    if (!m_needsCompact || m_iterating > 0) return;
    size_t kept = 0;
    for (size_t i = 0; i < m_components.size(); ++i) {
        if (!m_components[i]) continue;
        m_components[kept] = m_components[i];
        m_componentOrder[kept] = m_componentOrder[i];
        ++kept;
    }
    m_components.resize(kept);
    m_componentOrder.resize(kept);
    m_needsCompact = false;
}

void Scene::EnterFrameLists(Component* c) {
    EnterFrameList(m_updateList, c);
    if (c->m_hasLateUpdate) EnterFrameList(m_lateList, c);
}

void Scene::LeaveFrameLists(const Component* c, bool resting) {
    if (!resting) LeaveFrameList(m_updateList, c);
    if (c->m_hasLateUpdate) LeaveFrameList(m_lateList, c);
}

void Scene::EnterFrameList(FrameList& list, Component* c) {
    // Nearly always the newest, or one that left in this frame and kept its (nulled) place.
    const uint64_t index = c->m_creationIndex;
    if (list.order.empty() || list.order.back() < index) {
        list.items.push_back(c);
        list.order.push_back(index);
        return;
    }
    auto it = std::lower_bound(list.order.begin(), list.order.end(), index);
    const auto at = static_cast<size_t>(it - list.order.begin());
    if (it != list.order.end() && *it == index) {
        list.items[at] = c;
        return;
    }
    list.order.insert(it, index);
    list.items.insert(list.items.begin() + static_cast<ptrdiff_t>(at), c);
    // Older than where the walk stands: it was passed already (as the walk passes a component switched on
    // behind it), and the entry the walk stands on moved up by one.
    if (list.walking && at <= list.cursor) ++list.cursor;
}

void Scene::LeaveFrameList(FrameList& list, const Component* c) {
    // The newest goes first when a scene is torn down: no hole to squeeze then.
    if (!list.walking && !list.items.empty() && list.items.back() == c) {
        list.items.pop_back();
        list.order.pop_back();
        return;
    }
    if (const ptrdiff_t i = FindEntry(list.items, list.order, c); i >= 0) {
        list.items[static_cast<size_t>(i)] = nullptr;
        list.holes = true;
    }
}

void Scene::SqueezeFrameList(FrameList& list) {
    if (!list.holes || list.walking) return;
    size_t kept = 0;
    for (size_t i = 0; i < list.items.size(); ++i) {
        if (!list.items[i]) continue;
        list.items[kept] = list.items[i];
        list.order[kept] = list.order[i];
        ++kept;
    }
    list.items.resize(kept);
    list.order.resize(kept);
    list.holes = false;
}

size_t Scene::FrameListSize(bool late) const {
    const FrameList& list = late ? m_lateList : m_updateList;
    return static_cast<size_t>(
        std::count_if(list.items.begin(), list.items.end(), [](const Component* c) { return c != nullptr; }));
}

void Scene::ColliderList::Insert(Collider* c, uint64_t creationIndex) {
    // Nearly always the newest: colliders wake in creation order unless a copy was made inactive.
    auto it = std::lower_bound(order.begin(), order.end(), creationIndex);
    if (it != order.end() && *it == creationIndex) return;
    const auto at = it - order.begin();
    order.insert(it, creationIndex);
    items.insert(items.begin() + at, c);
}

void Scene::ColliderList::Erase(const Collider* c, uint64_t creationIndex) {
    auto it = std::lower_bound(order.begin(), order.end(), creationIndex);
    if (it == order.end() || *it != creationIndex) return;
    const auto at = it - order.begin();
    if (items[static_cast<size_t>(at)] != c) return;
    order.erase(it);
    items.erase(items.begin() + at);
}

void Scene::ListCollider(Collider* c, uint64_t creationIndex) {
    m_colliders.Insert(c, creationIndex);
}

void Scene::UnlistCollider(const Collider* c, uint64_t creationIndex) {
    m_colliders.Erase(c, creationIndex);
}

void Scene::EnterActiveColliders(Collider* c, uint64_t creationIndex) {
    m_activeColliders.Insert(c, creationIndex);
}

void Scene::LeaveActiveColliders(const Collider* c, uint64_t creationIndex) {
    m_activeColliders.Erase(c, creationIndex);
}

GameObject* Scene::Get(ObjectHandle h) const {
    auto it = m_objects.find(h.id);
    if (it == m_objects.end() || it->second->IsDestroyed()) return nullptr;
    return it->second.get();
}

Transform* Scene::FindPath(std::string_view path) const {
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (Transform* r : m_roots)
        if (!r->gameObject().IsDestroyed() && r->gameObject().Name() == rootName) return r->Find(rest);
    return nullptr;
}

GameObject* Scene::FindByName(std::string_view name) const {
    std::vector<Transform*> level = m_roots;
    while (!level.empty()) {
        std::vector<Transform*> next;
        for (Transform* t : level) {
            if (t->gameObject().IsDestroyed()) continue;
            if (t->gameObject().Name() == name) return &t->gameObject();
            next.insert(next.end(), t->Children().begin(), t->Children().end());
        }
        level = std::move(next);
    }
    return nullptr;
}

// Marks a walk over one frame list: entries that enter behind it move its cursor, and holes wait for it.
struct Scene::FrameWalk {
    explicit FrameWalk(FrameList& l) : list(l), outer(l.walking) {
        list.walking = true;
        list.cursor = 0;
    }
    ~FrameWalk() { list.walking = outer; }
    FrameWalk(const FrameWalk&) = delete;
    FrameWalk& operator=(const FrameWalk&) = delete;
    FrameList& list;
    bool outer;
};

void Scene::UpdateComponents() {
    if (m_updateList.walking) {
        Log::Error("Scene::UpdateComponents called from inside a component's step; ignored");
        return;
    }
    {
        IterationScope scope(*this);
        FrameWalk walk(m_updateList);
        FrameList& list = m_updateList;
        // Those made during the walk come after every older one: they first update next frame.
        const uint64_t limit = m_nextCreationIndex;
        for (; list.cursor < list.items.size() && list.order[list.cursor] < limit; ++list.cursor) {
            Component* c = list.items[list.cursor];
            if (!c) continue;
            if (!c->m_started) {
                c->m_started = true;
                c->Start();
                if (!c->IsActiveAndEnabled()) continue;
            }
            c->Update();
        }
    }
    SqueezeFrameList(m_updateList);
}

void Scene::LateUpdateComponents() {
    if (m_lateList.walking) {
        Log::Error("Scene::LateUpdateComponents called from inside a component's step; ignored");
        return;
    }
    {
        IterationScope scope(*this);
        FrameWalk walk(m_lateList);
        FrameList& list = m_lateList;
        const uint64_t limit = m_nextCreationIndex;
        for (; list.cursor < list.items.size() && list.order[list.cursor] < limit; ++list.cursor)
            if (Component* c = list.items[list.cursor]; c && c->m_started) c->LateUpdate();
    }
    SqueezeFrameList(m_lateList);
}

void Scene::BroadcastFocus(bool hasFocus) {
    IterationScope scope(*this);
    const size_t count = m_components.size();
    for (size_t i = 0; i < count && i < m_components.size(); ++i)
        if (Component* c = m_components[i]; c && c->IsActiveAndEnabled()) c->OnApplicationFocus(hasFocus);
}

void Scene::BroadcastQuit() {
    IterationScope scope(*this);
    const size_t count = m_components.size();
    for (size_t i = 0; i < count && i < m_components.size(); ++i)
        if (Component* c = m_components[i]; c && c->IsActiveAndEnabled()) c->OnApplicationQuit();
}

void Scene::Unload() {
    // By id: one root's OnDestroy may take another root down with it. Last root first, like the tear-down.
    std::vector<uint64_t> doomed;
    for (auto r = m_roots.rbegin(); r != m_roots.rend(); ++r)
        if (!(*r)->gameObject().Persistent()) doomed.push_back((*r)->gameObject().Id());
    for (uint64_t id : doomed)
        if (auto it = m_objects.find(id); it != m_objects.end()) DestroyNow(it->second.get());
    CompactComponents();
}

}  // namespace fry
