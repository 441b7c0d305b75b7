// A scene object that walks the navigation mesh: it is given a destination and the crowd moves it there.
#pragma once

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace fry {

class NavSystem;

// How hard an agent with avoidance looks for a way round the others each step (Detour's velocity sampling).
// The costs differ a lot: a lone walker needs none, a busy room needs a finer search. Written in templates by
// name ("Low"); its number is taken too.
enum class AvoidanceQuality : int {
    None = 0,    // no avoidance: it walks through the others, as with avoidance off
    Low = 1,     // a coarse search, fine for a few agents in open space
    Medium = 2,  // a few agents around tables and doors
    High = 3,    // a crowded room: the finest search
};

// Enabling it puts it into the crowd where its object stands (snapped to the mesh); disabling takes it out,
// and its object keeps where it was. While it is enabled the crowd moves its object every frame.
class NavMeshAgent : public Component {
public:
    static constexpr float kDefaultSpeed = 3.5f;
    static constexpr float kDefaultAcceleration = 8.f;
    static constexpr float kDefaultRadius = 0.3f;
    static constexpr float kDefaultHeight = 1.8f;

    // Template fields; changes reach the crowd at the next step.
    float speed = kDefaultSpeed;                // metres per second at most
    float acceleration = kDefaultAcceleration;  // metres per second squared at most
    float angularSpeed = 720.f;                 // degrees per second the object turns toward where it walks
    float stoppingDistance = 0.f;               // it stops this far from its destination
    float radius = kDefaultRadius;
    float height = kDefaultHeight;
    bool updateRotation = true;  // turn the object to face where it walks
    bool avoidance = true;       // steer around other agents and keep apart; off, it walks through them
    AvoidanceQuality avoidanceQuality = AvoidanceQuality::High;  // with avoidance on: how hard it steers
    // Seconds an avoiding agent may be held up by the others (no nearer its destination) before it gives up
    // steering round them and squeezes past for a moment; 0: it waits for good. In a passage one walker wide,
    // two pairs heading opposite ways hold each other still otherwise, and nobody steps back.
    float squeezePastAfter = 0.f;

    ~NavMeshAgent() override;

    // Heads for the nearest point of the mesh within a few metres of `target`; false (logged) when there is
    // none or the agent is not on the mesh.
    bool SetDestination(const Vec3& target);
    // Forgets the destination; the agent slows to a halt.
    void ResetPath();
    void SetSpeed(float metresPerSecond);
    // A stopped agent holds still where it is and keeps its destination; it goes on when un-stopped.
    bool IsStopped() const { return m_stopped; }
    void SetStopped(bool stopped);
    // Walking distance to the destination along the current path (straight to it while the path is being
    // found); 0 without a destination.
    float RemainingDistance() const;
    // A destination not yet reached.
    bool HasPath() const { return m_hasDestination && !m_arrived; }
    Vec3 Velocity() const;
    // The destination as snapped to the mesh (the object's position without one).
    Vec3 Destination() const;
    // Moves the agent to the nearest point of the mesh within a few metres at once, keeping its destination.
    void Warp(const Vec3& position);
    bool IsOnNavMesh() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavSystem;
    NavSystem* m_nav = nullptr;  // the system that lists it, while enabled
    int m_crowdIndex = -1;       // its slot in the crowd; -1 while out of it
    Vec3 m_destination{0.f};
    // As of the last step: brakes ahead of the stopping distance. The walk left near the end, the straight
    // distance farther out.
    float m_lastRemaining = 0.f;
    bool m_hasDestination = false;
    bool m_arrived = false;
    bool m_stopped = false;
    float m_nearest = 0.f;      // the closest it has come to its destination since it last made headway
    float m_heldFor = 0.f;      // seconds without headway
    float m_squeezeLeft = 0.f;  // seconds left of walking through the others
    // Where the last step put it: a step that moves nobody lets the crowd rest.
    Vec3 m_placed{0.f};
    bool m_placedKnown = false;
    // Nobody else within its reach as this step began: nothing to steer round, push or collide with.
    bool m_alone = false;
    // The corridor its path corners were last worked out on, by its first polygon and length (-1: none).
    uint32_t m_cornersPoly = 0;
    int m_cornersPath = -1;
    // Standing where nobody can reach it this step: left out of the crowd's step (see NavSystem::FindSpared).
    bool m_spared = false;
    bool m_wallsChecked = false;  // its walls' polygons were found valid as it began to be left out
    // Walls the crowd would have gathered in a look Follow took, not gathered yet: from which polygon, where
    // and how far round.
    bool m_wallsNoted = false;
    uint32_t m_wallsPoly = 0;
    Vec3 m_wallsAt{0.f};
    float m_wallsRange = 0.f;
    // Follow moved it within its corridor's first polygon and left the corridor's own position behind.
    bool m_surfaceBehind = false;
    uint8_t m_warnedFields = 0;  // one bit per field: each unusable field is logged once
};

}  // namespace fry
