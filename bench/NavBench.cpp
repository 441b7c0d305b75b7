// Benchmarks of the navigation: one crowd step of a dining room by agents and avoidance, one rebuild of its
// mesh.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "alloc/CountingAllocator.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/nav/NavArea.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavObstacle.h"
#include "platform/nav/NavSystem.h"
#include "platform/scene/GameObject.h"

namespace {

using namespace fry;

constexpr int kAgents = 40;  // the rebuild's crowd
constexpr float kFrame = 1.f / 30.f;
constexpr int kAvoidanceOff = -1;  // the avoidance argument: off, or an AvoidanceQuality's number

// A 20 x 30 m floor with twelve tables in a 3 x 4 grid, and `count` agents walking between the aisles; each
// that arrives is sent on to the next point of a fixed round, so the room stays busy and every run is the
// same.
struct DiningRoom {
    explicit DiningRoom(int count, int avoidance = static_cast<int>(AvoidanceQuality::High))
        : agentCount(count) {
        Log::SetMinLevel(LogLevel::Error);
        EngineConfig cfg;
        cfg.savePath = ":memory:";
        engine = std::make_unique<Engine>(cfg);
        NavBuildSettings settings = engine->GetNav().Settings();
        settings.maxAgents = std::max(settings.maxAgents, count);
        engine->GetNav().SetSettings(settings);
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
        const int points = static_cast<int>(round.size());
        for (int i = 0; i < agentCount; ++i) {
            GameObject* go = scene.CreateGameObject("Customer");
            // Those beyond one a point start a little further along the aisle, a metre apart.
            go->transform().SetPosition(round[static_cast<size_t>(i % points)] +
                                        Vec3(0.f, 0.f, static_cast<float>(i / points) * 0.7f));
            auto* agent = go->AddComponent<NavMeshAgent>();
            agent->avoidance = avoidance != kAvoidanceOff;
            if (agent->avoidance) agent->avoidanceQuality = static_cast<AvoidanceQuality>(avoidance);
            agents.push_back(agent);
            next.push_back(static_cast<size_t>(i) * 7 + 3);
        }
        engine->GetNav().Step(kFrame);
        for (int i = 0; i < agentCount; ++i)
            SendOn(i);
    }
    ~DiningRoom() { Log::SetMinLevel(LogLevel::Info); }

    void SendOn(int i) {
        agents[i]->SetDestination(round[next[i] % round.size()]);
        next[i] += 5;
    }
    void Step() {
        engine->GetNav().Step(kFrame);
        for (int i = 0; i < agentCount; ++i)
            if (!agents[i]->HasPath()) SendOn(i);
    }

    int agentCount;
    std::unique_ptr<Engine> engine;
    std::vector<Vec3> round;
    std::vector<NavMeshAgent*> agents;
    std::vector<size_t> next;
};

// Arguments: the number of agents, and their avoidance (-1 off, else the quality: 0 none to 3 high).
void BM_NavStep(benchmark::State& state) {
    DiningRoom room(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (int i = 0; i < 60; ++i)
        room.Step();  // under way, paths found
    const AllocationCounter allocations;
    for (auto _ : state)
        room.Step();
    state.counters["agents"] = room.engine->GetNav().CrowdAgentCount();
    state.counters["allocs_per_step"] =
        static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_NavStep)
    ->ArgNames({"agents", "avoidance"})
    ->ArgsProduct({{1, 10, 40, 50, 200}, {kAvoidanceOff, 0, 1, 2, 3}})
    ->Unit(benchmark::kMicrosecond);

// The mesh built again from the floor and tables, with the 40 agents put back into a fresh crowd.
void BM_NavRebuild(benchmark::State& state) {
    DiningRoom room(kAgents);
    for (auto _ : state) {
        room.engine->GetNav().MarkDirty();
        room.engine->GetNav().Step(0.f);
    }
    state.counters["builds"] = room.engine->GetNav().BuildCount();
}
BENCHMARK(BM_NavRebuild)->Unit(benchmark::kMillisecond);

}  // namespace
