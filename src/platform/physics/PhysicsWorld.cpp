// The engine's trigger areas: overlap pairs between frames and their enter and exit messages.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/Collider.h"
#include "platform/scene/Scene.h"

namespace fry {

namespace {

// Up to this many triggers each is simply tested against every other collider: cheaper than sorting them
// all along an axis (the game's one trigger is the restaurant's door).
constexpr size_t kFewTriggers = 8;

struct Entry {
    Collider* collider;
    const GameObject* object;
    uint64_t index;  // creation index
    bool trigger;
    Vec3 center;  // of the bounding sphere: the full shape is only asked for where two bounds meet
    float bound;  // bounding radius
};

// An entry's stretch along the sweep axis; small, so that sorting moves little.
struct Span {
    float lo;
    float hi;
    uint32_t entry;
};

// Runs `send` on each component of the recipient's object while `keepGoing` holds. By index over what the
// object holds at each call, and looked up again each time: callbacks may add components or destroy things.
template <class KeepGoing, class Send>
void ForEachComponent(const Scene& scene, ObjectHandle recipient, KeepGoing&& keepGoing, Send&& send) {
    for (size_t i = 0;; ++i) {
        GameObject* go = scene.Get(recipient);
        if (!go || i >= go->Components().size() || !keepGoing()) return;
        Component* c = go->Components()[i].get();
        if (!c->IsDestroyed()) send(*c);
    }
}

// The candidate pairs of many triggers: sweeps along the axis the colliders spread most on, so that few of
// them share a stretch of it, and hands each pair whose stretches meet to `consider`.
template <class Consider>
void SweepPairs(const std::vector<Entry>& entries, size_t triggers, std::vector<Span>& spans,
                Consider&& consider) {
    Vec3 lo(std::numeric_limits<float>::max());
    Vec3 hi(std::numeric_limits<float>::lowest());
    for (const Entry& e : entries) {
        lo = glm::min(lo, e.center);
        hi = glm::max(hi, e.center);
    }
    const Vec3 spread = hi - lo;
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
    spans.clear();
    float widest = 0.f;
    for (uint32_t n = 0; n < entries.size(); ++n) {
        const float c = entries[n].center[axis];
        spans.push_back({c - entries[n].bound, c + entries[n].bound, n});
        widest = std::max(widest, 2.f * entries[n].bound);
    }
    std::sort(spans.begin(), spans.end(), [](const Span& x, const Span& y) { return x.lo < y.lo; });

    if (triggers * 2 < entries.size()) {
        // Triggers a minority: look around each one at the stretches that can meet its own, those starting
        // at most `widest` before it.
        for (const Span& st : spans) {
            const Entry& et = entries[st.entry];
            if (!et.trigger) continue;
            auto first = std::lower_bound(spans.begin(), spans.end(), st.lo - widest,
                                          [](const Span& sp, float v) { return sp.lo < v; });
            for (auto it = first; it != spans.end() && it->lo <= st.hi; ++it) {
                if (it->entry == st.entry || it->hi < st.lo) continue;
                const Entry& e = entries[it->entry];
                if (e.trigger && e.index < et.index) continue;  // two triggers: taken from the older one
                consider(et, e);
            }
        }
    } else {
        // Triggers the majority: one pass over every pair of overlapping stretches.
        for (size_t n = 0; n < spans.size(); ++n)
            for (size_t m = n + 1; m < spans.size() && spans[m].lo <= spans[n].hi; ++m)
                consider(entries[spans[n].entry], entries[spans[m].entry]);
    }
}

}  // namespace

struct PhysicsWorld::Scratch {
    std::vector<Collider*> colliders;
    std::vector<Entry> entries;
    std::vector<Span> spans;
    std::vector<Pair> current;
    std::vector<Pair> next;
    std::vector<Ending> ended;
    std::vector<Key> begun;
};

PhysicsWorld::PhysicsWorld() : m_scratch(std::make_unique<Scratch>()) {}

PhysicsWorld::~PhysicsWorld() {
    Clear();
}

void PhysicsWorld::Clear() {
    // Every collider in a pair is alive: a collider leaves its pairs before it is freed.
    std::vector<Pair> pairs = std::move(m_pairs);
    m_pairs.clear();
    for (Pair& p : pairs) {
        Unhook(p.a.collider);
        Unhook(p.b.collider);
    }
}

PhysicsWorld::Side PhysicsWorld::SideOf(Collider& c) {
    return {&c, c.gameObject().Handle(), c.CreationIndex()};
}

void PhysicsWorld::CollectOverlaps(Scene& scene, std::vector<Pair>& out) const {
    std::vector<Collider*>& colliders = m_scratch->colliders;
    colliders.clear();
    // Only the switched-on colliders: the scene's whole list is mostly pooled pieces that are off. Each is
    // still asked, as before, which costs little over so few.
    for (Collider* c : scene.ActiveColliders())
        if (c->IsActiveAndEnabled()) colliders.push_back(c);
    const size_t triggers =
        std::count_if(colliders.begin(), colliders.end(), [](const Collider* c) { return c->isTrigger; });
    if (triggers == 0) return;

    std::vector<Entry>& entries = m_scratch->entries;
    entries.clear();
    for (Collider* c : colliders) {
        Entry e{c, &c->gameObject(), c->CreationIndex(), c->isTrigger, Vec3(0.f), 0.f};
        c->WorldBoundSphere(e.center, e.bound);
        const Vec3& p = e.center;
        // A shape out of numbers (a broken scale) overlaps nothing, and must not reach the sweep's sort.
        if (!std::isfinite(e.bound) || !std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            continue;
        entries.push_back(e);
    }
    auto consider = [&](const Entry& x, const Entry& y) {
        if (!x.trigger && !y.trigger) return;
        if (x.object == y.object) return;
        const Vec3 d = y.center - x.center;
        const float reach = x.bound + y.bound;
        if (glm::dot(d, d) > reach * reach || !x.collider->WorldShape().Overlaps(y.collider->WorldShape()))
            return;
        Pair p;
        p.a = SideOf(*x.collider);
        p.b = SideOf(*y.collider);
        if (p.b.index < p.a.index) std::swap(p.a, p.b);
        out.push_back(p);
    };
    if (triggers <= kFewTriggers) {
        for (const Entry& et : entries) {
            if (!et.trigger) continue;
            for (const Entry& e : entries)
                if (&e != &et && !(e.trigger && e.index < et.index))  // two triggers: from the older one
                    consider(et, e);
        }
    } else {
        SweepPairs(entries, triggers, m_scratch->spans, consider);
    }
    std::sort(out.begin(), out.end(), [](const Pair& x, const Pair& y) { return KeyOf(x) < KeyOf(y); });
}

PhysicsWorld::Pair* PhysicsWorld::FindPair(const Key& key) {
    auto it = std::lower_bound(m_pairs.begin(), m_pairs.end(), key,
                               [](const Pair& p, const Key& k) { return KeyOf(p) < k; });
    return it != m_pairs.end() && KeyOf(*it) == key ? &*it : nullptr;
}

bool PhysicsWorld::Holds(const Collider* c) const {
    for (const Pair& p : m_pairs)
        if (p.a.collider == c || p.b.collider == c) return true;
    for (const std::vector<Ending>* list : m_sending)
        for (const Ending& e : *list)
            if ((e.pair.a.collider == c && !e.aGone) || (e.pair.b.collider == c && !e.bGone)) return true;
    return false;
}

void PhysicsWorld::Unhook(Collider* c) {
    if (c->m_world == this && !Holds(c)) c->m_world = nullptr;
}

void PhysicsWorld::Step(Scene& scene) {
    if (m_scene && m_scene != &scene) Clear();  // pairs of another scene mean nothing here
    m_scene = &scene;
    // Most scenes have no trigger at all: then nothing can begin, and with no pair left nothing can end.
    if (m_pairs.empty() && std::none_of(scene.ActiveColliders().begin(), scene.ActiveColliders().end(),
                                        [](const Collider* c) { return c->isTrigger; }))
        return;

    std::vector<Pair>& current = m_scratch->current;
    current.clear();
    CollectOverlaps(scene, current);

    // Merge the sorted lists: pairs only in the old list have ended, pairs only in the new one begin.
    std::vector<Ending>& ended = m_scratch->ended;
    std::vector<Key>& begun = m_scratch->begun;
    std::vector<Pair>& next = m_scratch->next;
    ended.clear();
    begun.clear();
    next.clear();
    size_t i = 0;
    size_t j = 0;
    while (i < m_pairs.size() || j < current.size()) {
        if (j == current.size() || (i < m_pairs.size() && KeyOf(m_pairs[i]) < KeyOf(current[j]))) {
            ended.push_back({m_pairs[i++]});
        } else if (i == m_pairs.size() || KeyOf(current[j]) < KeyOf(m_pairs[i])) {
            begun.push_back(KeyOf(current[j]));
            next.push_back(current[j++]);
        } else {
            next.push_back(m_pairs[i++]);
            ++j;
        }
    }
    m_pairs.swap(next);  // the old list's room serves the next step
    for (Pair& p : m_pairs) {
        p.a.collider->m_world = this;
        p.b.collider->m_world = this;
    }

    SendExits(scene, ended, nullptr);
    for (const Key& key : begun) {
        Pair* p = FindPair(key);
        if (!p) continue;  // ended under an earlier callback of this step
        p->entered = true;
        const Side a = p->a;
        const Side b = p->b;
        SendEnter(scene, key, a, *b.collider);
        SendEnter(scene, key, b, *a.collider);
    }
}

void PhysicsWorld::SendEnter(const Scene& scene, const Key& key, const Side& recipient, Collider& other) {
    // While the pair lasts both colliders are whole: leaving or being freed ends the pair first.
    ForEachComponent(
        scene, recipient.object, [&] { return FindPair(key) != nullptr; },
        [&](Component& c) { c.SendTriggerEnter(other); });
}

void PhysicsWorld::SendExits(const Scene& scene, std::vector<Ending>& endings, const Collider* leaving) {
    // Listed while sending, so that a collider freed under a callback is marked gone instead of followed.
    m_sending.push_back(&endings);
    for (size_t n = 0; n < endings.size(); ++n) {
        for (int side = 0; side < 2; ++side) {
            const Ending& e = endings[n];
            const Side& recipient = side == 0 ? e.pair.a : e.pair.b;
            const Side& other = side == 0 ? e.pair.b : e.pair.a;
            const bool recipientGone = side == 0 ? e.aGone : e.bGone;
            auto otherGone = [&endings, n, side] { return side == 0 ? endings[n].bGone : endings[n].aGone; };
            if (recipientGone || otherGone() || recipient.collider == leaving) continue;
            // A side that is off by now (disabled, inactive or destroyed under an earlier callback) hears
            // nothing.
            if (!recipient.collider->IsActiveAndEnabled()) continue;
            Collider& otherCollider = *other.collider;
            ForEachComponent(
                scene, recipient.object, [&] { return !otherGone(); },
                [&](Component& c) { c.SendTriggerExit(otherCollider); });
        }
    }
    m_sending.pop_back();
    for (Ending& e : endings) {
        if (!e.aGone) Unhook(e.pair.a.collider);
        if (!e.bGone) Unhook(e.pair.b.collider);
    }
}

std::vector<PhysicsWorld::Ending> PhysicsWorld::RemovePairsOf(const Collider& c) {
    std::vector<Ending> removed;
    auto it = std::stable_partition(m_pairs.begin(), m_pairs.end(),
                                    [&c](const Pair& p) { return p.a.collider != &c && p.b.collider != &c; });
    for (auto r = it; r != m_pairs.end(); ++r)
        removed.push_back({*r});
    m_pairs.erase(it, m_pairs.end());
    return removed;
}

void PhysicsWorld::OnColliderLeft(Collider& c) {
    std::vector<Ending> removed = RemovePairsOf(c);
    // Pairs whose enter has not gone out yet end quietly: neither side heard them begin.
    auto quiet =
        std::stable_partition(removed.begin(), removed.end(), [](const Ending& e) { return e.pair.entered; });
    std::vector<Ending> silent(quiet, removed.end());
    removed.erase(quiet, removed.end());
    for (const Ending& e : silent)
        Unhook(e.pair.a.collider == &c ? e.pair.b.collider : e.pair.a.collider);
    if (removed.empty()) {
        Unhook(&c);
        return;
    }
    // Unhooks both sides afterwards, `c` included unless a callback freed it meanwhile.
    SendExits(c.scene(), removed, &c);
}

void PhysicsWorld::ForgetCollider(Collider& c) {
    for (std::vector<Ending>* list : m_sending)
        for (Ending& e : *list) {
            if (e.pair.a.collider == &c) e.aGone = true;
            if (e.pair.b.collider == &c) e.bGone = true;
        }
    const std::vector<Ending> removed = RemovePairsOf(c);
    c.m_world = nullptr;
    for (const Ending& e : removed)
        Unhook(e.pair.a.collider == &c ? e.pair.b.collider : e.pair.a.collider);
}

}  // namespace fry
