// A particle effect: bursts and streams of small puffs or shapes that move, fall, grow and fade over life.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/scene/Component.h"

namespace fry {

class ComponentRegistry;

// What each particle looks like: a round camera-facing puff, or a small lit box or sphere.
enum class ParticleShape { Quad, Box, Sphere };
void to_json(nlohmann::json& j, const ParticleShape& s);
void from_json(const nlohmann::json& j, ParticleShape& s);

struct Particle {
    Vec3 position{0.f};  // world space, or the emitter's space when it is not worldSpace
    Vec3 velocity{0.f};
    Quat rotation{1.f, 0.f, 0.f, 0.f};  // mesh shapes only
    float age = 0.f;
    float lifetime = 1.f;
    float Life() const { return lifetime > 0.f ? age / lifetime : 1.f; }  // 0 at birth, 1 at death
};

class ParticleSystem : public Component {
public:
    static constexpr float kGravity = 9.81f;  // metres per second squared, scaled by the gravity field

    // Template fields.
    bool loop = false;
    float duration = 1.f;           // seconds of one emission cycle
    int burst = 10;                 // particles at the start of each cycle
    float rate = 0.f;               // particles per second while emitting
    float lifetime = 1.f;           // seconds
    Vec2 speed{1.f, 2.f};           // metres per second, smallest and largest
    Vec3 direction{0.f, 1.f, 0.f};  // emitter space
    float spread = 30.f;            // half-angle of the cone around direction, degrees (180: every way)
    float gravity = 0.f;            // 1 falls like a stone, negative rises
    float startSize = 0.3f;         // metres across
    float endSize = 0.1f;
    Color startColor{1.f};
    Color endColor{1.f, 1.f, 1.f, 0.f};
    ParticleShape shape = ParticleShape::Quad;
    bool playOnAwake = true;
    bool worldSpace = true;  // particles stay where they were emitted while the emitter moves
    int maxParticles = 500;  // living particles at once; emission waits for room

    // Starts a new cycle (with its burst); living particles stay.
    void Play();
    // Ends emission; the living particles finish their lives.
    void Stop();
    // Removes every living particle at once.
    void Clear();
    // Emitting, or any particle still alive: an effect can tell when it has finished.
    bool IsPlaying() const {
        if (m_emitting) return true;
        AdvanceAges();
        return !m_particles.empty();
    }
    bool IsEmitting() const { return m_emitting; }

    // Advances the effect by dt seconds (Update does it with the frame's game time).
    void Simulate(float dt);

    // The living particles as of the last step (the steps' motion is applied when they are read).
    const std::vector<Particle>& Particles() const {
        CatchUp();
        return m_particles;
    }
    int ParticleCount() const {
        AdvanceAges();
        return static_cast<int>(m_particles.size());
    }
    // Particles emitted since the component was made.
    int64_t TotalEmitted() const { return m_totalEmitted; }
    // The particle's world position, colour and size at its age.
    Vec3 WorldPosition(const Particle& p) const;
    Color ColorAt(const Particle& p) const;
    float SizeAt(const Particle& p) const;

    static void Register(ComponentRegistry& registry);

protected:
    void OnEnable() override;
    void Update() override;

private:
    SceneList ListedAs() const final { return SceneList::Particles; }
    Random& Rng();
    // `count` particles born evenly over the last `span` seconds, each aged `extraAge` seconds more.
    void Emit(int count, float span, float extraAge);

    // The emission cone's axis and the two directions across it, kept until `direction` or `spread` change:
    // most emitters send a particle or two every few frames, each time with the same cone.
    struct Cone {
        Vec3 direction{0.f};
        float spread = 0.f;
        float cosMax = 1.f;
        Vec3 axis{0.f, 1.f, 0.f};
        Vec3 across1{1.f, 0.f, 0.f};
        Vec3 across2{0.f, 0.f, 1.f};
        bool known = false;
    };
    const Cone& EmissionCone();
    // Applies the owed steps to the living particles' ages, frame by frame as each step would have, and
    // drops those that died on the way; each survivor then owes those steps' motion (m_motionOwed).
    void AdvanceAges() const;
    // Ages, then moves them: every owed step applied.
    void CatchUp() const;

    // The fields each frame's step reads sit together, first; the own random source of an effect outside an
    // engine (kilobytes of state) is made only when such an effect first emits.
    mutable std::vector<Particle> m_particles;
    // Steps the living particles still owe: m_owedFrames steps of m_owedDt seconds, under the gravity field
    // as it was. A step only counts itself here; the ages are applied before anything counts or adds
    // particles, the motion only when they are read (nothing reads them in a headless frame), and both at
    // once when the step or the gravity changes. Each particle ages and moves on its own, so taking it
    // through several steps at a time gives the very same numbers.
    mutable int m_owedFrames = 0;
    float m_owedDt = 0.f;
    float m_owedGravity = 0.f;
    // Beside each living particle: steps of m_owedDt it has aged through but not yet moved through. Adding
    // particles needs only their ages (room and order), so their motion waits until they are read.
    mutable std::vector<int> m_motionOwed;
    mutable bool m_motionPending = false;
    float m_cycleTime = 0.f;
    float m_rateCarry = 0.f;  // part of a particle owed to the next step
    int64_t m_totalEmitted = 0;
    bool m_emitting = false;
    Cone m_cone;
    std::unique_ptr<Random> m_localRandom;
};

}  // namespace fry
