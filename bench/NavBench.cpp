// Benchmarks of the navigation: one crowd step of a busy dining room, and one rebuild of its mesh.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/nav/NavArea.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavObstacle.h"
#include "platform/nav/NavSystem.h"
#include "platform/scene/GameObject.h"

namespace {

using namespace fry;

constexpr int kAgents = 40;
constexpr float kFrame = 1.f / 30.f;

// A 20 x 30 m floor with twelve tables in a 3 x 4 grid, and 40 agents walking between the aisles; each that
// arrives is sent on to the next point of a fixed round, so the room stays busy and every run is the same.
struct DiningRoom {
    DiningRoom() {
        Log::SetMinLevel(LogLevel::Error);
        EngineConfig cfg;
        cfg.savePath = ":memory:";
        engine = std::make_unique<Engine>(cfg);
        Scene& scene = engine->GetScene();
        scene.CreateGameObject("Floor")->AddComponent<NavArea>()->size = Vec3(20, 0.1f, 30);
        for (int i = 0; i < 12; ++i) {
            GameObject* table = scene.CreateGameObject("Table");
            table->transform().SetPosition(Vec3(-6.f + 6.f * (i % 3), 0, -10.5f + 7.f * (i / 3)));
            auto* box = table->AddComponent<NavObstacle>();
            box->size = Vec3(2.f, 0.75f, 1.2f);
            box->center = Vec3(0, 0.375f, 0);
        }
        for (int x = -9; x <= 9; x += 3)
            for (int z = -14; z <= 14; z += 7)
                round.push_back(Vec3(static_cast<float>(x), 0, static_cast<float>(z)));
        for (int i = 0; i < kAgents; ++i) {
            GameObject* go = scene.CreateGameObject("Customer");
            go->transform().SetPosition(round[i % round.size()] + Vec3(0.f, 0.f, i < 35 ? 0.f : 1.f));
            agents.push_back(go->AddComponent<NavMeshAgent>());
            next.push_back(i * 7 + 3);
        }
        engine->GetNav().Step(kFrame);
        for (int i = 0; i < kAgents; ++i)
            SendOn(i);
    }
    ~DiningRoom() { Log::SetMinLevel(LogLevel::Info); }

    void SendOn(int i) {
        agents[i]->SetDestination(round[next[i] % round.size()]);
        next[i] += 5;
    }
    void Step() {
        engine->GetNav().Step(kFrame);
        for (int i = 0; i < kAgents; ++i)
            if (!agents[i]->HasPath()) SendOn(i);
    }

    std::unique_ptr<Engine> engine;
    std::vector<Vec3> round;
    std::vector<NavMeshAgent*> agents;
    std::vector<size_t> next;
};

void BM_NavStep40Agents(benchmark::State& state) {
    DiningRoom room;
    for (int i = 0; i < 60; ++i)
        room.Step();  // under way, paths found
    for (auto _ : state)
        room.Step();
    state.counters["agents"] = room.engine->GetNav().CrowdAgentCount();
}
BENCHMARK(BM_NavStep40Agents)->Unit(benchmark::kMicrosecond);

// The mesh built again from the floor and tables, with the 40 agents put back into a fresh crowd.
void BM_NavRebuild(benchmark::State& state) {
    DiningRoom room;
    for (auto _ : state) {
        room.engine->GetNav().MarkDirty();
        room.engine->GetNav().Step(0.f);
    }
    state.counters["builds"] = room.engine->GetNav().BuildCount();
}
BENCHMARK(BM_NavRebuild)->Unit(benchmark::kMillisecond);

}  // namespace
