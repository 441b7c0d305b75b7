// The engine's trigger areas: finds collider pairs that start or stop overlapping and tells both objects.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/PointerColliderRelay.h"
#include "platform/scene/GameObject.h"

namespace fry {

class Collider;
class Scene;

// One per engine, stepping one scene. A pair counts when at least one of its colliders is a trigger and the
// two sit on different objects. Every component of both objects hears OnTriggerEnter(other) when the pair
// starts to overlap and OnTriggerExit(other) when it stops. When one side is disabled, deactivated or
// destroyed, only the other side hears the exit, at that moment (the leaving collider is still whole then).
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Once a frame, after the components' updates: compares this frame's overlaps with the last ones.
    void Step(Scene& scene);
    // Forgets every pair without sending anything.
    void Clear();
    // Pairs overlapping as of the last step, less those that have left since.
    size_t PairCount() const { return m_pairs.size(); }
    // The engine's taps on scene colliders; the interface's event system feeds it.
    PointerColliderRelay& PointerRelay() { return m_relay; }

private:
    friend class Collider;

    // One collider of a pair: its creation index never repeats within a scene, and its object's handle lets
    // the scene say whether the object still lives before anything is sent to it.
    struct Side {
        Collider* collider = nullptr;
        ObjectHandle object;
        uint64_t index = 0;
    };
    struct Pair {
        Side a;  // the older collider
        Side b;
        bool entered = false;  // the enter message has gone out (or is going out)
    };
    struct Key {
        uint64_t a = 0;
        uint64_t b = 0;
        auto operator<=>(const Key&) const = default;
    };
    // A pair whose exit is being sent; a side is marked gone if its collider is freed meanwhile.
    struct Ending {
        Pair pair;
        bool aGone = false;
        bool bGone = false;
    };

    static Key KeyOf(const Pair& p) { return {p.a.index, p.b.index}; }
    static Side SideOf(Collider& c);

    void CollectOverlaps(Scene& scene, std::vector<Pair>& out) const;
    Pair* FindPair(const Key& key);
    // A collider keeps its pointer to the world while the world may still follow its address.
    bool Holds(const Collider* c) const;
    void Unhook(Collider* c);
    void SendEnter(const Scene& scene, const Key& key, const Side& recipient, Collider& other);
    // Sends the exits of the list; `leaving`, if set, is the side that left and hears nothing.
    void SendExits(const Scene& scene, std::vector<Ending>& endings, const Collider* leaving);
    std::vector<Ending> RemovePairsOf(const Collider& c);
    // Called by the collider: its OnDisable, and its destructor as a last resort (no messages then).
    void OnColliderLeft(Collider& c);
    void ForgetCollider(Collider& c);

    std::vector<Pair> m_pairs;  // sorted by key
    // The step's working lists, kept for their room: a frame with triggers allocates nothing once they have
    // grown.
    struct Scratch;
    std::unique_ptr<Scratch> m_scratch;
    std::vector<std::vector<Ending>*> m_sending;  // exit lists being sent, innermost last
    const Scene* m_scene = nullptr;
    PointerColliderRelay m_relay;
};

}  // namespace fry
