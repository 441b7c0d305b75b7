// Helpers of the navigation tests: an engine with floors, obstacles and agents, stepped frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/nav/NavArea.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavObstacle.h"
#include "platform/nav/NavSystem.h"
#include "platform/scene/GameObject.h"

namespace fry::test {

inline constexpr float kFrame = 1.f / 30.f;

inline EngineConfig NavConfig() {
    EngineConfig cfg;
    cfg.savePath = ":memory:";
    return cfg;
}

struct NavWorld {
    Engine engine{NavConfig()};

    Scene& scene() { return engine.GetScene(); }
    NavSystem& nav() { return engine.GetNav(); }

    // A floor `sizeX` by `sizeZ` metres whose top lies at `center`.
    NavArea* Floor(const Vec3& center, float sizeX, float sizeZ, float yaw = 0.f) {
        GameObject* go = scene().CreateGameObject("Floor");
        go->transform().SetPosition(center);
        go->transform().SetEulerAngles(Vec3(0, yaw, 0));
        auto* area = go->AddComponent<NavArea>();
        area->size = Vec3(sizeX, 0.2f, sizeZ);
        return area;
    }
    // A box standing on the floor at y = 0, `size` across, its centre over `at`.
    NavObstacle* Box(const Vec3& at, const Vec3& size, const std::string& name = "Table") {
        GameObject* go = scene().CreateGameObject(name);
        go->transform().SetPosition(Vec3(at.x, 0.f, at.z));
        auto* box = go->AddComponent<NavObstacle>();
        box->size = size;
        box->center = Vec3(0, size.y * 0.5f, 0);
        return box;
    }
    NavMeshAgent* Agent(const Vec3& at, const std::string& name = "Waiter") {
        GameObject* go = scene().CreateGameObject(name);
        go->transform().SetPosition(at);
        return go->AddComponent<NavMeshAgent>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Frame(kFrame);
    }
    // Frames until `done` holds or `maxSeconds` pass; the seconds taken (maxSeconds if never).
    float RunUntil(const std::function<bool()>& done, float maxSeconds,
                   const std::function<void()>& eachFrame = {}) {
        float t = 0.f;
        while (t < maxSeconds) {
            engine.Frame(kFrame);
            t += kFrame;
            if (eachFrame) eachFrame();
            if (done()) return t;
        }
        return maxSeconds;
    }
};

inline float Flat(const Vec3& a, const Vec3& b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

// Places of every agent, frame by frame, held bit for bit to a reference run of the same scene.
using AgentFrames = std::vector<std::vector<Vec3>>;
inline void ExpectSameFrames(const AgentFrames& want, const AgentFrames& got, const std::string& name,
                             const char* who) {
    ASSERT_EQ(want.size(), got.size()) << name;
    for (size_t f = 0; f < want.size(); ++f) {
        ASSERT_EQ(want[f].size(), got[f].size()) << name << ": frame " << f;
        for (size_t i = 0; i < want[f].size(); ++i) {
            const Vec3 w = want[f][i];
            const Vec3 g = got[f][i];
            ASSERT_TRUE(w.x == g.x && w.y == g.y && w.z == g.z)
                << name << ": " << who << " " << i << " at frame " << f << " is at (" << g.x << ", " << g.z
                << "), not (" << w.x << ", " << w.z << ")";
        }
    }
}

}  // namespace fry::test
