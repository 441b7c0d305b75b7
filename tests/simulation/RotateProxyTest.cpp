// Tests of the spinning behaviour: the turn it sets each frame is the one its Euler angles give.
#include "simulation/behaviours/RotateProxy.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace fry::test {
namespace {

// The spinner keeps the turns about the axes whose angle has not changed; frame after frame, with any mix of
// axes, starting turns and frame lengths, its rotation must be bit for bit the one its angles give afresh.
TEST(RotateProxyTest, EachFrameTurnsToExactlyWhatItsAnglesGive) {
    struct Case {
        const char* name;
        Vec3 speed;  // degrees per second
        Vec3 start;  // the object's turn before it starts
        std::vector<float> frames;
    };
    const std::vector<float> steady(240, 1.f / 60.f);
    const Case cases[] = {
        {"about x only, as a roller", {300.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, steady},
        {"backwards about x from a turned start", {-300.f, 0.f, 0.f}, {0.f, 90.f, 0.f}, steady},
        {"about y and z at once", {0.f, 45.f, -720.f}, {10.f, 20.f, 30.f}, steady},
        {"every axis, frames of every length",
         {33.f, -71.f, 500.f},
         {-40.f, 200.f, 5.f},
         {0.5f, 1.f / 60.f, 0.f, 2.f, 1.f / 30.f, 0.001f, 7.f}},
        {"standing still", {0.f, 0.f, 0.f}, {15.f, 25.f, 35.f}, {1.f / 60.f, 1.f / 60.f, 1.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineConfig config;
        config.savePath = ":memory:";
        Engine engine(config);
        GameObject* go = engine.GetScene().CreateGameObject("Spinner");
        go->transform().SetLocalEulerAngles(c.start);
        Vec3 angles = go->transform().LocalEulerAngles();
        go->AddComponent<RotateProxy>()->speed = c.speed;
        for (size_t f = 0; f < c.frames.size(); ++f) {
            SCOPED_TRACE(f);
            engine.Frame(c.frames[f]);
            angles += c.speed * engine.Time().DeltaTime();
            for (int i = 0; i < 3; ++i)
                angles[i] = math::Repeat360(angles[i]);
            const Quat expected = glm::normalize(math::QuatFromEuler(angles));
            const Quat got = go->transform().LocalRotation();
            EXPECT_EQ(got.w, expected.w);
            EXPECT_EQ(got.x, expected.x);
            EXPECT_EQ(got.y, expected.y);
            EXPECT_EQ(got.z, expected.z);
        }
    }
}

}  // namespace
}  // namespace fry::test
