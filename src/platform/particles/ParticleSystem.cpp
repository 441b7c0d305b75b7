// A particle effect: emission, motion and fading over life.
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/scene/ComponentFields.h"
#include "platform/scene/GameObject.h"

namespace fry {

namespace {

constexpr std::pair<ParticleShape, const char*> kShapeNames[] = {
    {ParticleShape::Quad, "Quad"}, {ParticleShape::Box, "Box"}, {ParticleShape::Sphere, "Sphere"}};

// A loop shorter than this would spin forever on one long frame.
constexpr float kMinLoopDuration = 0.01f;
// Steps of motion owed at most before they are applied anyway, so that an effect left unread keeps its list
// short and the count small.
constexpr int kMaxOwedFrames = 256;

}  // namespace

void to_json(nlohmann::json& j, const ParticleShape& s) {
    for (const auto& [value, name] : kShapeNames)
        if (value == s) j = name;
}

void from_json(const nlohmann::json& j, ParticleShape& s) {
    if (j.is_string()) {
        const std::string text = j.get<std::string>();
        for (const auto& [value, name] : kShapeNames) {
            if (text == name) {
                s = value;
                return;
            }
        }
    }
    throw nlohmann::json::type_error::create(
        302, "not a particle shape: " + j.dump() + " (Quad, Box or Sphere)", &j);
}

Random& ParticleSystem::Rng() {
    if (Engine* engine = Engine::Current()) return engine->Rand();
    if (!m_localRandom) m_localRandom = std::make_unique<Random>();
    return *m_localRandom;
}

const ParticleSystem::Cone& ParticleSystem::EmissionCone() {
    // Compared as given: a NaN field never matches, so a broken cone is simply worked out every time.
    if (m_cone.known && m_cone.direction == direction && m_cone.spread == spread) return m_cone;
    Cone& c = m_cone;
    c.direction = direction;
    c.spread = spread;
    c.cosMax = std::cos(glm::clamp(spread, 0.f, 180.f) * math::kDeg2Rad);
    const float dirLen = glm::length(direction);
    c.axis = dirLen > 1e-6f ? direction / dirLen : Vec3(0.f, 1.f, 0.f);
    // Two directions across the axis, to turn the cone's samples around it.
    const Vec3 helper = std::abs(c.axis.y) < 0.9f ? Vec3(0.f, 1.f, 0.f) : Vec3(1.f, 0.f, 0.f);
    c.across1 = glm::normalize(glm::cross(c.axis, helper));
    c.across2 = glm::cross(c.axis, c.across1);
    c.known = true;
    return c;
}

void ParticleSystem::OnEnable() {
    // Pooled effects are switched on again for each use: every activation plays them anew.
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    // Finished (or never played): nothing can happen until Play, so it leaves the walk until then. A pooled
    // effect waits out most of its life like this.
    if (m_particles.empty() && !m_emitting) {
        RestFromUpdates();
        return;
    }
    Engine* engine = Engine::Current();
    if (engine) Simulate(engine->Time().DeltaTime());
}

void ParticleSystem::Play() {
    WakeForUpdates();
    m_emitting = true;
    m_cycleTime = 0.f;
    m_rateCarry = 0.f;
    Emit(burst, 0.f, 0.f);
}

void ParticleSystem::Stop() {
    m_emitting = false;
}

void ParticleSystem::Clear() {
    m_particles.clear();
    m_motionOwed.clear();
    m_owedFrames = 0;
    m_motionPending = false;
}

void ParticleSystem::AdvanceAges() const {
    if (m_owedFrames == 0) return;
    const int frames = m_owedFrames;
    const float dt = m_owedDt;
    m_owedFrames = 0;
    // One pass ages the living through the owed steps and squeezes out those that died on the way, keeping
    // their order. A particle's death depends on its age alone, so its motion can wait.
    size_t kept = 0;
    for (size_t i = 0; i < m_particles.size(); ++i) {
        Particle p = m_particles[i];
        bool alive = true;
        for (int f = 0; f < frames; ++f) {
            p.age += dt;
            if (p.age >= p.lifetime) {
                alive = false;
                break;
            }
        }
        if (!alive) continue;
        m_particles[kept] = p;
        m_motionOwed[kept] = m_motionOwed[i] + frames;
        ++kept;
    }
    m_particles.resize(kept);
    m_motionOwed.resize(kept);
    m_motionPending = kept > 0;
}

void ParticleSystem::CatchUp() const {
    AdvanceAges();
    if (!m_motionPending) return;
    m_motionPending = false;
    const float dt = m_owedDt;
    const float fallStep = -m_owedGravity * kGravity * dt;
    // Each survivor moves through the steps it lived, one by one, as each step would have moved it.
    for (size_t i = 0; i < m_particles.size(); ++i) {
        Particle& p = m_particles[i];
        for (int f = m_motionOwed[i]; f > 0; --f) {
            if (fallStep != 0.f) p.velocity.y += fallStep;
            p.position += p.velocity * dt;
        }
        m_motionOwed[i] = 0;
    }
}

void ParticleSystem::Simulate(float dt) {
    if (!(dt > 0.f)) return;  // also refuses NaN
    // Nothing alive and nothing to emit: an effect that has finished (or never played) costs nothing.
    if (m_particles.empty() && !m_emitting) return;
    // The living owe this step's motion; it is applied with the steps before it when they are read or
    // joined by new ones.
    if (!m_particles.empty()) {
        // One step length and gravity for everything owed, ages and motion alike.
        const bool owing = m_owedFrames > 0 || m_motionPending;
        if (owing && (dt != m_owedDt || gravity != m_owedGravity || m_owedFrames >= kMaxOwedFrames))
            CatchUp();
        if (m_owedFrames == 0 && !m_motionPending) {
            m_owedDt = dt;
            m_owedGravity = gravity;
        }
        ++m_owedFrames;
    }

    float remaining = dt;
    while (m_emitting && remaining > 0.f) {
        const float cycle = loop ? std::max(duration, kMinLoopDuration) : std::max(duration, 0.f);
        const float step = std::min(remaining, std::max(cycle - m_cycleTime, 0.f));
        remaining -= step;
        m_cycleTime += step;
        m_rateCarry += std::max(rate, 0.f) * step;
        const int count = static_cast<int>(m_rateCarry);
        m_rateCarry -= static_cast<float>(count);
        // Spread over the step; `remaining` is the time still to run after it, so each is aged that much
        // more.
        Emit(count, step, remaining);
        if (m_cycleTime >= cycle) {
            if (loop) {
                m_cycleTime = 0.f;
                Emit(burst, 0.f, remaining);
            } else {
                m_emitting = false;
            }
        }
    }
}

void ParticleSystem::Emit(int count, float span, float extraAge) {
    if (count <= 0) return;
    // The living age first (the room left and their order as every step would leave them); their motion
    // can wait on.
    AdvanceAges();
    const Cone& cone = EmissionCone();
    const float cosMax = cone.cosMax;
    const Vec3& axis = cone.axis;
    const Vec3& across1 = cone.across1;
    const Vec3& across2 = cone.across2;
    const Quat toWorld = worldSpace ? transform().Rotation() : Quat(1.f, 0.f, 0.f, 0.f);
    const Vec3 origin = worldSpace ? transform().Position() : Vec3(0.f);
    const float life = std::max(lifetime, 1e-3f);
    const Vec3 fall(0.f, -gravity * kGravity, 0.f);

    Random& rng = Rng();
    for (int i = 0; i < count; ++i) {
        ++m_totalEmitted;
        if (static_cast<int>(m_particles.size()) >= std::max(maxParticles, 0)) continue;
        // Uniform over the cone's cap of the unit sphere.
        const float cosT = rng.Range(cosMax, 1.f);
        const float sinT = std::sqrt(std::max(0.f, 1.f - cosT * cosT));
        const float phi = rng.Range(0.f, 2.f * math::kPi);
        const Vec3 dir = axis * cosT + (across1 * std::cos(phi) + across2 * std::sin(phi)) * sinT;
        Particle p;
        p.lifetime = life;
        p.age = extraAge + span * (float(count - i) - 0.5f) / float(count);
        if (p.age >= p.lifetime) continue;
        p.velocity = toWorld * (dir * rng.Range(speed.x, speed.y));
        p.position = origin + p.velocity * p.age + 0.5f * fall * p.age * p.age;
        p.velocity += fall * p.age;
        if (shape != ParticleShape::Quad)
            p.rotation = math::QuatFromEuler(Vec3(rng.Range(0.f, 360.f), rng.Range(0.f, 360.f), 0.f));
        m_particles.push_back(p);
        m_motionOwed.push_back(0);
    }
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    return worldSpace ? p.position : transform().TransformPoint(p.position);
}

Color ParticleSystem::ColorAt(const Particle& p) const {
    return glm::mix(startColor, endColor, glm::clamp(p.Life(), 0.f, 1.f));
}

float ParticleSystem::SizeAt(const Particle& p) const {
    return std::max(0.f, glm::mix(startSize, endSize, glm::clamp(p.Life(), 0.f, 1.f)));
}

void ParticleSystem::Register(ComponentRegistry& registry) {
    registry.Register<ParticleSystem>("ParticleSystem")
        .Field("loop", &ParticleSystem::loop)
        .Field("duration", &ParticleSystem::duration)
        .Field("burst", &ParticleSystem::burst)
        .Field("rate", &ParticleSystem::rate)
        .Field("lifetime", &ParticleSystem::lifetime)
        .Field("speed", &ParticleSystem::speed)
        .Field("direction", &ParticleSystem::direction)
        .Field("spread", &ParticleSystem::spread)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("endSize", &ParticleSystem::endSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("shape", &ParticleSystem::shape)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("worldSpace", &ParticleSystem::worldSpace)
        .Field("maxParticles", &ParticleSystem::maxParticles);
}

}  // namespace fry
