// Benchmarks of the physics queries and trigger step on a factory-sized scene of 2,000 colliders.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"

namespace {

using namespace fry;

constexpr int kColliders = 2000;
constexpr int kRays = 1000;

// Stands in for the renderers and behaviours every real object also carries: queries walk past them too.
class Payload : public Component {};

// Colliders spread over a 40 x 40 m floor plan under a few parent objects, on the game's layers; every
// fifth is a sphere. `triggers` of them (spread evenly) are trigger areas.
struct BenchScene {
    explicit BenchScene(int triggers = 0) {
        std::mt19937 rng(42);
        std::uniform_real_distribution<float> plan(-20.f, 20.f);
        std::uniform_real_distribution<float> height(0.f, 2.f);
        std::uniform_real_distribution<float> turn(0.f, 360.f);
        const int layers[] = {Layers::NameToLayer("FoodRank1"), Layers::NameToLayer("FoodRank2"),
                              Layers::NameToLayer("FoodRank3"), Layers::NameToLayer("FoodRank4"),
                              Layers::NameToLayer("Customer"),  Layers::Default};
        GameObject* world = scene.CreateGameObject("World");
        std::vector<GameObject*> floors;
        for (int f = 0; f < 4; ++f)
            floors.push_back(scene.CreateGameObject("Floor", &world->transform()));
        const int triggerEvery = triggers > 0 ? kColliders / triggers : kColliders + 1;
        for (int i = 0; i < kColliders; ++i) {
            GameObject* go = scene.CreateGameObject("Piece", &floors[i % 4]->transform());
            go->transform().SetLocalPosition(Vec3(plan(rng), height(rng), plan(rng)));
            go->transform().SetLocalEulerAngles(Vec3(0, turn(rng), 0));
            go->SetLayer(layers[i % 6]);
            go->AddComponent<Payload>();
            Collider* c = nullptr;
            if (i % 5 == 0) {
                auto* s = go->AddComponent<SphereCollider>();
                s->radius = 0.3f;
                c = s;
            } else {
                auto* b = go->AddComponent<BoxCollider>();
                b->size = Vec3(0.5f, 0.3f, 0.5f);
                c = b;
            }
            c->isTrigger = triggers > 0 && i % triggerEvery == 0;
            colliders.push_back(c);
        }
        for (int r = 0; r < kRays; ++r) {
            Ray ray;
            ray.origin = Vec3(plan(rng), 10.f, plan(rng));
            ray.direction = Vec3(0, -1, 0);
            rays.push_back(ray);
        }
    }
    Scene scene;
    std::vector<Collider*> colliders;
    std::vector<Ray> rays;
};

void BM_RaycastDownwardMasked(benchmark::State& state) {
    BenchScene s;
    const uint32_t mask = Layers::GetMask({"FoodRank1"});
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const Ray& r : s.rays) {
            auto hit = Physics::Raycast(s.scene, r, 1000.f, mask);
            hits += hit ? 1 : 0;
            benchmark::DoNotOptimize(hit);
        }
    }
    state.SetItemsProcessed(state.iterations() * kRays);
    state.counters["hits_per_1000_rays"] = hits;
}
BENCHMARK(BM_RaycastDownwardMasked)->Unit(benchmark::kMillisecond);

void BM_RaycastDownwardAllLayers(benchmark::State& state) {
    BenchScene s;
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const Ray& r : s.rays) {
            auto hit = Physics::Raycast(s.scene, r, 1000.f);
            hits += hit ? 1 : 0;
            benchmark::DoNotOptimize(hit);
        }
    }
    state.SetItemsProcessed(state.iterations() * kRays);
    state.counters["hits_per_1000_rays"] = hits;
}
BENCHMARK(BM_RaycastDownwardAllLayers)->Unit(benchmark::kMillisecond);

void BM_OverlapSphere(benchmark::State& state) {
    BenchScene s;
    for (auto _ : state)
        for (const Ray& r : s.rays)
            benchmark::DoNotOptimize(Physics::OverlapSphere(s.scene, r.origin * 0.1f, 1.f));
    state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(BM_OverlapSphere)->Unit(benchmark::kMillisecond);

// One frame's trigger step; one trigger object moves each frame so that pairs begin and end.
void StepTriggers(benchmark::State& state, BenchScene& s) {
    PhysicsWorld world;
    Transform& mover = s.colliders.front()->transform();
    float x = -20.f;
    for (auto _ : state) {
        x = x > 20.f ? -20.f : x + 0.1f;
        mover.SetLocalPosition(Vec3(x, 1.f, 0.f));
        world.Step(s.scene);
    }
    state.counters["pairs"] = static_cast<double>(world.PairCount());
}

void BM_TriggerStep(benchmark::State& state) {
    BenchScene s(static_cast<int>(state.range(0)));
    StepTriggers(state, s);
}
BENCHMARK(BM_TriggerStep)->Arg(0)->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The game's own shape: one trigger (the restaurant's door) among colliders of which only a few are switched
// on, the rest being pooled pieces put away (their objects inactive). The argument is how many are on.
void BM_TriggerStepMostlyOff(benchmark::State& state) {
    BenchScene s(1);
    const auto on = static_cast<size_t>(state.range(0));
    for (size_t i = on; i < s.colliders.size(); ++i)
        if (!s.colliders[i]->isTrigger) s.colliders[i]->gameObject().SetActive(false);
    StepTriggers(state, s);
}
BENCHMARK(BM_TriggerStepMostlyOff)
    ->ArgName("on")
    ->Arg(20)
    ->Arg(200)
    ->Arg(2000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
