// Tests of particle effects: bursts, streams, lifetimes, stopping, looping and motion.
#include "platform/particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../core/VecMatchers.h"
#include "platform/engine/Engine.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace fry::test {
namespace {

// Drives particle effects by hand through Simulate, then through whole engines, and checks the
// particles they hold against numbers worked out from rate, lifetime and age. The fixture's tests
// share one bare scene with no engine, so time passes there only when a test steps it, mostly
// through Make, Play and Run in that order. The two engine tests let Frame advance the effects
// instead. Two of the larger tests compare paired effects for exact equality, one reading motion
// late against reading it every step, the other resting finished effects against ones that keep
// updating.
class ParticleSystemTest : public ::testing::Test {
protected:
    // An effect that does not play until the test has set it up.
    ParticleSystem* Make(int burst, float rate, float lifetime, bool loop = false, float duration = 1.f) {
        // The object is inactive while the component is added, because playOnAwake is on unless
        // cleared and activation would otherwise emit a default burst. The other fields can be set
        // after activation, since nothing uses them until Play.
        GameObject* go = scene.CreateGameObject("Effect");
        go->SetActive(false);
        ParticleSystem* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        go->SetActive(true);
        ps->burst = burst;
        ps->rate = rate;
        ps->lifetime = lifetime;
        ps->loop = loop;
        ps->duration = duration;
        return ps;
    }
    // Runs in frame-sized steps.
    static void Run(ParticleSystem& ps, float seconds, float step = 1.f / 60.f) {
        // Takes as many whole steps as are needed to reach the time, so 0.45 s at 1/60 is 27
        // steps. The small margin stops a sum that falls a rounding error short of the end from
        // adding one more step.
        for (float t = 0.f; t < seconds - 1e-6f; t += step)
            ps.Simulate(step);
    }
    Scene scene;
};

TEST_F(ParticleSystemTest, PlayOnActivationStartsWithTheBurst) {
    GameObject* go = scene.CreateGameObject("Effect");
    go->SetActive(false);
    ParticleSystem* ps = go->AddComponent<ParticleSystem>();
    ps->burst = 25;
    EXPECT_FALSE(ps->IsPlaying());
    go->SetActive(true);
    EXPECT_TRUE(ps->IsEmitting());
    EXPECT_EQ(ps->ParticleCount(), 25);

    // Pooled effects are switched off and on again for each use: each time plays anew.
    Run(*ps, 3.f);
    // Relies on the default effect not looping and on its emission and last particles being over
    // within 3 s.
    EXPECT_FALSE(ps->IsPlaying());
    go->SetActive(false);
    go->SetActive(true);
    // The count is 25 and not 50, because the first burst had died out before the object was
    // switched off.
    EXPECT_EQ(ps->ParticleCount(), 25);
}

TEST_F(ParticleSystemTest, WithoutPlayOnAwakeItWaitsForPlay) {
    GameObject* go = scene.CreateGameObject("Effect");
    go->SetActive(false);
    ParticleSystem* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    go->SetActive(true);
    EXPECT_FALSE(ps->IsPlaying());
    ps->Play();
    // The burst comes out inside Play itself, as no time is simulated before the count is read.
    EXPECT_EQ(ps->ParticleCount(), ps->burst);
}

TEST_F(ParticleSystemTest, ParticlesLiveTheirLifetimeThenGo) {
    // Emission lasts 0.2 s and the particles 0.5 s, so by the first check only living particles
    // can keep the effect playing. At 0.45 s their life is 0.45 / 0.5 = 0.9, and at 0.55 s they
    // are past their end.
    ParticleSystem* ps = Make(10, 0.f, 0.5f, false, 0.2f);
    ps->Play();
    Run(*ps, 0.45f);
    EXPECT_EQ(ps->ParticleCount(), 10);
    for (const Particle& p : ps->Particles())
        EXPECT_NEAR(p.Life(), 0.9f, 0.02f);
    Run(*ps, 0.1f);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(ParticleSystemTest, RateEmitsEvenlyForTheDuration) {
    // A lifetime of 5 s outlasts the whole 2.5 s run, so none die here. The totals are 30 a second
    // for 1 s, then 30 a second for the 2 s duration, although the run goes on half a second
    // longer.
    ParticleSystem* ps = Make(0, 30.f, 5.f, false, 2.f);
    ps->Play();
    Run(*ps, 1.f);
    EXPECT_NEAR(ps->TotalEmitted(), 30, 1);
    Run(*ps, 1.5f);
    EXPECT_NEAR(ps->TotalEmitted(), 60, 1);  // the stream ends with the duration
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsPlaying());  // the last ones are still alive
}

TEST_F(ParticleSystemTest, StoppedEffectPlaysUntilItsLastParticleDies) {
    // Looping keeps the effect from ending by itself, so what follows is due to Stop. The newest
    // particle is born close to 0.5 s and lives 1 s: at 1.4 s it is still alive, at 1.6 s it is
    // gone.
    ParticleSystem* ps = Make(5, 20.f, 1.f, true);
    ps->Play();
    Run(*ps, 0.5f);
    ps->Stop();
    const int64_t emitted = ps->TotalEmitted();
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsPlaying());
    Run(*ps, 0.9f);
    EXPECT_TRUE(ps->IsPlaying());
    Run(*ps, 0.2f);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(ps->TotalEmitted(), emitted);
}

TEST_F(ParticleSystemTest, LoopRepeatsBurstAndStream) {
    ParticleSystem* ps = Make(4, 10.f, 0.3f, true, 0.5f);
    ps->Play();
    // The run ends midway between the bursts at 4.5 s and 5 s, so rounding in the summed steps
    // cannot add or lose a whole burst. The stream's share is 10 a second for 4.75 s, which is
    // 47.5.
    Run(*ps, 4.75f);
    EXPECT_TRUE(ps->IsEmitting());
    EXPECT_GT(ps->ParticleCount(), 0);
    // Ten bursts (the first and one each half second) and ten a second.
    EXPECT_NEAR(static_cast<double>(ps->TotalEmitted()), 10 * 4 + 47.5, 1.5);
}

TEST_F(ParticleSystemTest, OneLongStepDoesNotBringBackParticlesThatWouldHaveDied) {
    ParticleSystem* ps = Make(0, 100.f, 0.5f, true, 1.f);
    ps->Play();
    // A single step covers ten loops and twenty lifetimes. All 1000 emissions must be counted, yet
    // those born more than 0.5 s before the end must not show up as living: 100 a second for 0.5 s
    // leaves about 50.
    ps->Simulate(10.f);
    EXPECT_EQ(ps->TotalEmitted(), 1000);
    // Only the last half second's are alive, at ages spread over it.
    EXPECT_NEAR(ps->ParticleCount(), 50, 1);
    for (const Particle& p : ps->Particles())
        EXPECT_LT(p.age, p.lifetime);
}

// The effect keeps its particles oldest first while the old ones die off the front for many lifetimes; and
// when a later burst was given a shorter life, its particles go from the middle while the older ones stay.
TEST_F(ParticleSystemTest, TheDeadGoWhereverTheyAreAndTheLivingKeepTheirOrder) {
    struct Case {
        const char* name;
        float firstLife;
        float secondLife;
        float runFor;      // after the second burst, half a second after the first
        int livingFirst;   // of the first burst's 6
        int livingSecond;  // of the second burst's 4
    };
    // At the check the first burst is 1 s old and the second 0.5 s. With lives of 0.8 and 2 the
    // first 6 are gone and the later 4 remain; with lives of 2 and 0.3 it is the other way round,
    // which takes particles from behind living ones.
    const Case cases[] = {
        {"older die first", 0.8f, 2.f, 0.5f, 0, 4},
        {"younger die first", 2.f, 0.3f, 0.5f, 6, 0},
        {"both still alive", 2.f, 1.5f, 0.5f, 6, 4},
        {"both gone", 0.8f, 0.3f, 0.5f, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The 5 s duration keeps the effect from finishing between the two bursts, and a rate of
        // zero means the bursts are its only particles.
        ParticleSystem* ps = Make(6, 0.f, c.firstLife, false, 5.f);
        ps->Play();
        Run(*ps, 0.5f);
        ps->burst = 4;
        ps->lifetime = c.secondLife;
        // Playing again while the effect still plays must add a burst and leave the older
        // particles alone. The new lifetime applies to the new burst, as particles carry their
        // own.
        ps->Play();
        Run(*ps, c.runFor);
        int first = 0;
        int second = 0;
        // Starts above any real age so that the first particle passes. The comparison allows equal
        // ages because the particles of one burst are born together.
        float lastAge = 1e9f;
        for (const Particle& p : ps->Particles()) {
            EXPECT_LT(p.age, p.lifetime);
            EXPECT_LE(p.age, lastAge);  // oldest first
            lastAge = p.age;
            (p.lifetime == c.firstLife ? first : second) += 1;
        }
        EXPECT_EQ(first, c.livingFirst);
        EXPECT_EQ(second, c.livingSecond);
    }

    // A stream running for many lifetimes: a steady number alive, oldest first, none past its life, each
    // still moving on its own path.
    ParticleSystem* stream = Make(0, 50.f, 0.4f, true, 1.f);
    // One speed for all and no spread give the particles the same start, so height and velocity
    // depend on age alone. A particle whose data got mixed up with another's when the dead were
    // removed would no longer fit its own age. The steady number is 50 a second for 0.4 s, or 20.
    stream->speed = {1.f, 1.f};
    stream->spread = 0.f;
    stream->gravity = 1.f;
    stream->Play();
    Run(*stream, 7.3f);
    EXPECT_NEAR(stream->ParticleCount(), 20, 1);
    float lastAge = 1e9f;
    for (const Particle& p : stream->Particles()) {
        EXPECT_LT(p.age, p.lifetime);
        EXPECT_LE(p.age, lastAge);
        lastAge = p.age;
        // Straight up at 1 m/s against gravity: its height and speed follow from its age.
        EXPECT_NEAR(p.velocity.y, 1.f - ParticleSystem::kGravity * p.age, 0.01f);
        EXPECT_NEAR(p.position.y, p.age - 0.5f * ParticleSystem::kGravity * p.age * p.age, 0.05f);
    }
}

// A step's motion is applied when the particles are next read or joined by new ones. An effect read after
// every step (as a drawn frame reads it) and its twin read only at the end must hold the very same
// particles, bit for bit, and have drawn the same random numbers: whatever happens between the reads.
TEST_F(ParticleSystemTest, MotionReadLateIsTheMotionReadEveryStep) {
    enum class Do { Nothing, Gravity, Direction, Stop, Play, Clear, Cap, Enable };
    // The change is made once to both twins, then the steps run. What value means depends on the
    // change: the gravity, the x of the direction, the cap, or for Enable zero for off and
    // anything else for on.
    struct Step {
        float dt;
        int times;
        Do change = Do::Nothing;  // before the steps
        float value = 0.f;
    };
    struct Case {
        const char* name;
        int burst;
        float rate, lifetime;
        bool loop;
        float duration, gravity;
        std::vector<Step> steps;
    };
    const float frame = 1.f / 60.f;
    // Each case puts something between emissions that could go wrong if owed motion were worked
    // out with the newer setting or in a different grouping of steps. The stopped case runs 500
    // frames, over 8 s against a lifetime of 6 s, so its particles die without the late twin being
    // read.
    const Case cases[] = {
        {"a steady stream, frame after frame", 0, 7.f, 0.7f, true, 1.f, 0.f, {{frame, 400}}},
        {"bursts with gravity, rising and falling", 10, 3.f, 1.4f, true, 1.f, -0.05f, {{frame, 300}}},
        {"the step changes under living particles",
         12,
         5.f,
         2.f,
         true,
         1.f,
         1.f,
         {{frame, 50}, {0.05f, 20}, {frame, 10}, {0.001f, 40}, {frame, 60}}},
        {"the gravity changes between emissions",
         20,
         0.f,
         3.f,
         false,
         5.f,
         0.f,
         {{frame, 30}, {frame, 30, Do::Gravity, 1.f}, {frame, 30, Do::Gravity, -2.f}, {frame, 30}}},
        {"stopped: the last ones die unread, past many owed steps",
         30,
         20.f,
         6.f,
         true,
         0.5f,
         0.2f,
         {{frame, 60}, {frame, 500, Do::Stop}}},
        {"played anew and cleared between reads",
         8,
         2.f,
         1.f,
         false,
         0.3f,
         0.f,
         {{frame, 20}, {frame, 20, Do::Play}, {frame, 5, Do::Clear}, {frame, 40, Do::Play}}},
        {"a capped effect makes room only as its particles die",
         40,
         30.f,
         0.6f,
         true,
         1.f,
         0.f,
         {{frame, 10, Do::Cap, 25.f}, {frame, 120}}},
        {"the direction turns between emissions",
         5,
         10.f,
         1.f,
         true,
         1.f,
         0.5f,
         {{frame, 40}, {frame, 40, Do::Direction, 1.f}, {frame, 40, Do::Direction, -1.f}}},
        {"switched off and on keeps its owed motion",
         6,
         4.f,
         2.f,
         true,
         1.f,
         1.f,
         {{frame, 30}, {frame, 20, Do::Enable, 0.f}, {frame, 30, Do::Enable, 1.f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem* twins[2];
        // The loop variable is a reference to the pointer, so the assignment fills the array
        // itself.
        for (ParticleSystem*& ps : twins) {
            ps = Make(c.burst, c.rate, c.lifetime, c.loop, c.duration);
            ps->gravity = c.gravity;
            ps->shape = ParticleShape::Box;  // draws for the turn as well
            // Play comes before the first step's change. In the capped case 40 particles are
            // therefore already alive when the cap drops to 25.
            ps->Play();
        }
        ParticleSystem& everyStep = *twins[0];
        ParticleSystem& late = *twins[1];
        for (const Step& s : c.steps) {
            for (ParticleSystem* ps : twins) {
                switch (s.change) {
                    case Do::Nothing:
                        break;
                    case Do::Gravity:
                        ps->gravity = s.value;
                        break;
                    case Do::Direction:
                        ps->direction = Vec3(s.value, 1.f, 0.f);
                        break;
                    case Do::Stop:
                        ps->Stop();
                        break;
                    case Do::Play:
                        ps->Play();
                        break;
                    case Do::Clear:
                        ps->Clear();
                        break;
                    case Do::Cap:
                        ps->maxParticles = static_cast<int>(s.value);
                        break;
                    case Do::Enable:
                        ps->SetEnabled(s.value != 0.f);
                        break;
                }
            }
            for (int i = 0; i < s.times; ++i) {
                // The test calls Simulate itself, so it has to leave out a switched-off effect as
                // a frame would. The twins advance in lockstep, and the read afterwards, whose
                // result is thrown away, makes only the first one bring its motion up to date.
                for (ParticleSystem* ps : twins)
                    if (ps->IsActiveAndEnabled()) ps->Simulate(s.dt);
                (void)everyStep.Particles();
            }
        }
        // Total and playing state are compared before the late twin's particles are read for the
        // first time, so they must be right while motion is still owed.
        EXPECT_EQ(late.TotalEmitted(), everyStep.TotalEmitted());
        EXPECT_EQ(late.IsPlaying(), everyStep.IsPlaying());
        const std::vector<Particle>& a = everyStep.Particles();
        const std::vector<Particle>& b = late.Particles();
        // Stops the test on a mismatch, because the loop below indexes both lists by the size of
        // one.
        ASSERT_EQ(b.size(), a.size());
        for (size_t i = 0; i < a.size(); ++i) {
            SCOPED_TRACE(i);
            // Plain equality is intended here and below: a tolerance would hide motion summed in a
            // different order, which rounds differently.
            EXPECT_EQ(b[i].age, a[i].age);
            EXPECT_EQ(b[i].lifetime, a[i].lifetime);
            EXPECT_EQ(b[i].position, a[i].position);
            EXPECT_EQ(b[i].velocity, a[i].velocity);
            EXPECT_EQ(b[i].rotation, a[i].rotation);
        }
    }
}

TEST_F(ParticleSystemTest, LivingParticlesAreCappedAndClearEmptiesAtOnce) {
    // The cap of 20 cuts the burst of 50 as it is emitted. Clear then removes the particles but
    // does not end emission, so the effect still counts as emitting.
    ParticleSystem* ps = Make(50, 0.f, 1.f);
    ps->maxParticles = 20;
    ps->Play();
    EXPECT_EQ(ps->ParticleCount(), 20);
    ps->Clear();
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_TRUE(ps->IsEmitting());
}

TEST_F(ParticleSystemTest, ZeroSpreadShootsAlongTheDirectionAtSpeedsInRange) {
    ParticleSystem* ps = Make(40, 0.f, 2.f);
    ps->spread = 0.f;
    ps->direction = {1, 0, 0};
    ps->speed = {2.f, 3.f};
    ps->transform().SetEulerAngles({0, -90, 0});  // turns +x into +z
    ps->Play();
    // The direction is given in the emitter's own space and must be turned by its rotation.
    // Dividing by the speed leaves a unit vector to compare, and the speed is at least about 2, so
    // the division is well defined.
    for (const Particle& p : ps->Particles()) {
        const float s = glm::length(p.velocity);
        EXPECT_GE(s, 2.f - 1e-4f);
        EXPECT_LE(s, 3.f + 1e-4f);
        EXPECT_THAT(p.velocity / s, VecNear(Vec3(0, 0, 1), 1e-4f));
    }
}

TEST_F(ParticleSystemTest, SpreadBoundsTheAngleFromTheDirection) {
    // Three hundred samples make it very unlikely that none goes beyond 15 degrees, so the lower
    // check tells a real cone from particles that all leave nearly straight.
    ParticleSystem* ps = Make(300, 0.f, 2.f);
    ps->spread = 20.f;
    ps->Play();
    float widest = 0.f;
    for (const Particle& p : ps->Particles()) {
        // The default direction is up, so the y of the unit velocity is the cosine of the angle.
        // Rounding can push it slightly past 1, where acos gives NaN; max would then keep the old
        // widest and silently skip that particle.
        const float angle = std::acos(glm::clamp(glm::normalize(p.velocity).y, -1.f, 1.f)) * math::kRad2Deg;
        widest = std::max(widest, angle);
    }
    EXPECT_LE(widest, 20.f + 1e-3f);
    EXPECT_GT(widest, 15.f);  // and they do spread
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDown) {
    ParticleSystem* ps = Make(1, 0.f, 5.f);
    ps->speed = {0.f, 0.f};
    ps->gravity = 1.f;
    ps->Play();
    // The fine step of 1 ms keeps the error of stepwise motion small next to the tolerance.
    // Starting at rest, one second of gravity gives a speed of g and a fall of g / 2.
    Run(*ps, 1.f, 0.001f);
    ASSERT_EQ(ps->ParticleCount(), 1);
    EXPECT_NEAR(ps->Particles()[0].velocity.y, -ParticleSystem::kGravity, 0.05f);
    EXPECT_NEAR(ps->Particles()[0].position.y, -0.5f * ParticleSystem::kGravity, 0.05f);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindAMovingEmitter) {
    ParticleSystem* world = Make(1, 0.f, 5.f);
    ParticleSystem* local = Make(1, 0.f, 5.f);
    local->worldSpace = false;
    // The emitter moves both before and after Play, so the particle is born at x = 1 and read with
    // the emitter at x = 5. World space is the default, which is why only the local effect sets
    // the field.
    for (ParticleSystem* ps : {world, local}) {
        ps->speed = {0.f, 0.f};
        ps->transform().SetPosition({1, 0, 0});
        ps->Play();
        ps->transform().SetPosition({5, 0, 0});
    }
    EXPECT_THAT(world->WorldPosition(world->Particles()[0]), VecNear(Vec3(1, 0, 0), 1e-5f));
    EXPECT_THAT(local->WorldPosition(local->Particles()[0]), VecNear(Vec3(5, 0, 0), 1e-5f));
}

TEST_F(ParticleSystemTest, ColourAndSizeFollowTheLife) {
    ParticleSystem* ps = Make(1, 0.f, 2.f);
    ps->startSize = 1.f;
    ps->endSize = 3.f;
    ps->startColor = Color(1, 0, 0, 1);
    ps->endColor = Color(0, 0, 1, 0);
    ps->Play();
    // Four steps of 0.25 add up to exactly 1 s in floating point, half of the 2 s life. Size is
    // then 1 + (3 - 1) * 0.5 = 2, and the colour lies midway in all four channels, alpha included.
    Run(*ps, 1.f, 0.25f);
    const Particle& p = ps->Particles()[0];
    EXPECT_NEAR(ps->SizeAt(p), 2.f, 1e-4f);
    EXPECT_THAT(ps->ColorAt(p), VecNear(Color(0.5f, 0, 0.5f, 0.5f), 1e-4f));
}

TEST_F(ParticleSystemTest, BadStepsChangeNothing) {
    ParticleSystem* ps = Make(3, 10.f, 1.f);
    ps->Play();
    // With a rate of 10, a step wrongly taken would show as extra emissions or changed ages. NaN
    // needs its own case because it compares false with everything, so a plain test for negative
    // steps lets it through.
    ps->Simulate(-1.f);
    ps->Simulate(std::nanf(""));
    ps->Simulate(0.f);
    EXPECT_EQ(ps->TotalEmitted(), 3);
    for (const Particle& p : ps->Particles())
        EXPECT_EQ(p.age, 0.f);
}

TEST(ParticleSystemInEngineTest, FramesRunItOnGameTime) {
    EngineConfig config;
    config.savePath = ":memory:";
    Engine engine(config);
    GameObject* go = engine.GetScene().CreateGameObject("Effect");
    go->SetActive(false);
    ParticleSystem* ps = go->AddComponent<ParticleSystem>();
    ps->lifetime = 10.f;
    ps->burst = 3;
    go->SetActive(true);
    // Half speed turns the 0.2 s frame into 0.1 s of game time, which is the age expected below.
    // The burst left at activation, before the frame, so it ages by the whole of it.
    engine.Time().SetTimeScale(0.5f);
    engine.Frame(0.2f);
    ASSERT_EQ(ps->ParticleCount(), 3);
    for (const Particle& p : ps->Particles())
        EXPECT_NEAR(p.age, 0.1f, 1e-5f);
    // Templates name the type through the engine's registry.
    EXPECT_NE(engine.Registry().Find("ParticleSystem"), nullptr);
}

// Never leaves the update walk: every frame runs Simulate, finished or not, as effects always did.
class TirelessEffect : public ParticleSystem {
protected:
    // Replaces the base update without calling it, so the step that would let a finished effect
    // rest never happens. The time is the engine's scaled frame time, and with no current engine
    // nothing moves.
    void Update() override {
        if (Engine* engine = Engine::Current()) Simulate(engine->Time().DeltaTime());
    }
};

// Finished effects rest out of the walk until they are played again. Against effects that never rest, in
// twin engines: the same particles, bit for bit, and the same draws from the shared random stream, frame
// by frame, however they are played, stopped, cleared or switched.
TEST(ParticleSystemInEngineTest, RestingFinishedEffectsChangesNoParticleOrDraw) {
    // What one frame left behind: copies of the three effects' particles, and one number drawn
    // from the engine's random stream afterwards.
    struct Frame {
        std::vector<Particle> particles[3];
        float nextDraw = 0.f;
    };
    struct Case {
        const char* name;
        std::function<void(int frame, ParticleSystem* fx[3])> script;
    };
    const Case cases[] = {
        {"bursts replayed after they finish",
         [](int f, ParticleSystem* fx[3]) {
             // Replays the first effect at frames 5, 45, 85 and 125. The second does not play on
             // activation, so its first burst comes from the Play at frame 3 and the rest follow
             // 25 frames apart.
             if (f % 40 == 5) fx[0]->Play();
             if (f % 25 == 3) fx[1]->Play();
         }},
        {"a stream stopped, then played again",
         [](int f, ParticleSystem* fx[3]) {
             // The third effect loops, so it can finish only after a Stop. Its last particles live
             // 0.7 s, about 42 frames, so they are gone near frame 72 and the effect has time to
             // rest before it is played again at frame 90.
             if (f == 30) fx[2]->Stop();
             if (f == 90) fx[2]->Play();
         }},
        {"cleared, switched off and on, deactivated",
         [](int f, ParticleSystem* fx[3]) {
             if (f == 20) fx[0]->Clear();
             if (f == 35) fx[1]->SetEnabled(false);
             if (f == 50) fx[1]->SetEnabled(true);
             if (f == 60) fx[0]->gameObject().SetActive(false);
             if (f == 70) fx[0]->Play();  // played while inactive: heard once it is active again
             if (f == 80) fx[0]->gameObject().SetActive(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Frame> runs[2];
        // Run 0 uses ordinary effects and run 1 the tireless ones. Each engine is destroyed before
        // the next is built, and both must start from the same random state for the comparison to
        // hold.
        for (int tireless = 0; tireless < 2; ++tireless) {
            EngineConfig config;
            config.savePath = ":memory:";
            Engine engine(config);
            ParticleSystem* fx[3] = {};
            for (int n = 0; n < 3; ++n) {
                GameObject* go = engine.GetScene().CreateGameObject("Effect" + std::to_string(n));
                go->SetActive(false);
                fx[n] = tireless ? go->AddComponent<TirelessEffect>() : go->AddComponent<ParticleSystem>();
                // The three differ on purpose: bursts of 4, 5 and 6, lives of 0.3, 0.5 and 0.7 s,
                // a looping stream on the last alone, and no play on activation for the middle
                // one.
                fx[n]->burst = 4 + n;
                fx[n]->lifetime = 0.3f + 0.2f * static_cast<float>(n);
                fx[n]->rate = n == 2 ? 30.f : 0.f;
                fx[n]->loop = n == 2;
                fx[n]->gravity = 0.5f;
                fx[n]->playOnAwake = n != 1;
                go->transform().SetLocalPosition(Vec3(static_cast<float>(n), 0, 0));
                go->SetActive(true);
            }
            for (int f = 0; f < 150; ++f) {
                // The script acts before the frame, so a resting effect that is played has to be
                // back in the walk in time for that same frame's update.
                c.script(f, fx);
                engine.Frame(1.f / 60.f);
                Frame seen;
                for (int n = 0; n < 3; ++n)
                    seen.particles[n] = fx[n]->Particles();
                // A probe of the shared stream: if one run had drawn more or fewer numbers by now,
                // the next one would almost surely differ. The probe advances both streams
                // equally, so it does not upset the comparison.
                seen.nextDraw = engine.Rand().Range(0.f, 1.f);
                runs[tireless].push_back(seen);
            }
        }
        ASSERT_EQ(runs[0].size(), runs[1].size());
        size_t alive = 0;
        for (size_t f = 0; f < runs[0].size(); ++f) {
            SCOPED_TRACE(f);
            // An assertion, because once the streams part the later frames would differ as well
            // and bury the first cause.
            ASSERT_EQ(runs[0][f].nextDraw, runs[1][f].nextDraw);
            for (int n = 0; n < 3; ++n) {
                const std::vector<Particle>& a = runs[0][f].particles[n];
                const std::vector<Particle>& b = runs[1][f].particles[n];
                ASSERT_EQ(a.size(), b.size()) << "effect " << n;
                alive += a.size();
                for (size_t k = 0; k < a.size(); ++k) {
                    EXPECT_EQ(a[k].position, b[k].position);
                    EXPECT_EQ(a[k].velocity, b[k].velocity);
                    EXPECT_EQ(a[k].age, b[k].age);
                }
            }
        }
        // Guards against an empty pass: without living particles the comparisons above would have
        // nothing to compare.
        EXPECT_GT(alive, 0u);
    }
}

TEST_F(ParticleSystemTest, TemplateFieldsReadAndBadShapeIsRefused) {
    // A registry of its own, filled by Register, shows that the type's fields can be read without
    // an engine.
    ComponentRegistry registry;
    ParticleSystem::Register(registry);
    const ComponentTypeInfo* info = registry.Find("ParticleSystem");
    ASSERT_NE(info, nullptr);
    ParticleSystem* ps = Make(1, 0.f, 1.f);
    std::string error;
    ASSERT_TRUE(info->FindField("shape")->read(*ps, "Sphere", error)) << error;
    EXPECT_EQ(ps->shape, ParticleShape::Sphere);
    // The pair is the lowest and highest start speed, held in a Vec2.
    ASSERT_TRUE(info->FindField("speed")->read(*ps, {0.5, 4}, error)) << error;
    EXPECT_EQ(ps->speed, Vec2(0.5f, 4.f));
    // The last two hex digits are the alpha: 80 is 128, so 128 / 255 or about 0.502 is expected.
    ASSERT_TRUE(info->FindField("endColor")->read(*ps, "#FF000080", error)) << error;
    EXPECT_NEAR(ps->endColor.a, 128.f / 255.f, 1e-6f);
    // An unknown name must make the read return false and quote the offending value in the error
    // text.
    EXPECT_FALSE(info->FindField("shape")->read(*ps, "Star", error));
    EXPECT_NE(error.find("not a particle shape: \"Star\""), std::string::npos) << error;
    // These fields are only looked up, which catches a name dropped from registration or spelt
    // differently there.
    for (const char* field :
         {"loop", "duration", "burst", "rate", "lifetime", "direction", "spread", "gravity", "startSize",
          "endSize", "startColor", "playOnAwake", "worldSpace", "maxParticles"})
        EXPECT_NE(info->FindField(field), nullptr) << field;
}

}  // namespace
}  // namespace fry::test
