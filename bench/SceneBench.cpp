// Scene-graph speed: component updates, world-position reads through a three-deep hierarchy, unloading.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/scene/Scene.h"

namespace {

constexpr int kObjects = 10'000;

// About the least a game component does per frame.
class Ticker : public fry::Component {
public:
    int ticks = 0;

protected:
    void Update() override { ++ticks; }
};

// One frame of Update over 10,000 objects, each with one component (the first frame's Start is paid in
// setup).
void BM_UpdateComponents(benchmark::State& state) {
    fry::Scene scene;
    for (int i = 0; i < kObjects; ++i)
        scene.CreateGameObject("Ticker")->AddComponent<Ticker>();
    scene.UpdateComponents();
    for (auto _ : state) {
        scene.UpdateComponents();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_UpdateComponents)->Unit(benchmark::kMicrosecond);

// The same frame with the objects nested three deep: being active is decided by walking up to the root.
void BM_UpdateComponentsNested(benchmark::State& state) {
    fry::Scene scene;
    for (int r = 0; r < 100; ++r) {
        fry::GameObject* root = scene.CreateGameObject("Root");
        root->AddComponent<Ticker>();
        for (int c = 0; c < 9; ++c) {
            fry::GameObject* child = scene.CreateGameObject("Child", &root->transform());
            child->AddComponent<Ticker>();
            for (int g = 0; g < 10; ++g)
                scene.CreateGameObject("Leaf", &child->transform())->AddComponent<Ticker>();
        }
    }
    scene.UpdateComponents();
    for (auto _ : state) {
        scene.UpdateComponents();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_UpdateComponentsNested)->Unit(benchmark::kMicrosecond);

// A component with no per-frame step, like most of a real scene (rectangles, images, meshes, colliders).
class Still : public fry::Component {
public:
    int enables = 0;

protected:
    void OnEnable() override { ++enables; }
};

// One frame of Update over 10,000 objects nested as above, each with a component that has no per-frame
// step, and one in ten also with a Ticker: the walk need only visit the thousand.
void BM_UpdateComponentsMostlyStill(benchmark::State& state) {
    fry::Scene scene;
    int made = 0;
    for (int r = 0; r < 100; ++r) {
        fry::GameObject* root = scene.CreateGameObject("Root");
        for (int c = 0; c < 100; ++c) {
            fry::GameObject* go = c == 0 ? root : scene.CreateGameObject("Child", &root->transform());
            go->AddComponent<Still>();
            if (made++ % 10 == 0) go->AddComponent<Ticker>();
        }
    }
    scene.UpdateComponents();
    for (auto _ : state) {
        scene.UpdateComponents();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_UpdateComponentsMostlyStill)->Unit(benchmark::kMicrosecond);

// 100 roots, 9 children each, 10 grandchildren per child: 10,000 objects.
struct Forest {
    fry::Scene scene;
    std::vector<fry::Transform*> roots;
    std::vector<fry::Transform*> all;
    Forest() {
        for (int r = 0; r < 100; ++r) {
            fry::Transform* root = &scene.CreateGameObject("Root")->transform();
            root->SetLocalPosition(fry::Vec3(r, 0, 0));
            roots.push_back(root);
            all.push_back(root);
            for (int c = 0; c < 9; ++c) {
                fry::Transform* child = &scene.CreateGameObject("Child", root)->transform();
                child->SetLocalPosition(fry::Vec3(0, c, 0));
                child->SetLocalEulerAngles(fry::Vec3(0, 10.f * c, 0));
                all.push_back(child);
                for (int g = 0; g < 10; ++g) {
                    fry::Transform* leaf = &scene.CreateGameObject("Leaf", child)->transform();
                    leaf->SetLocalPosition(fry::Vec3(0, 0, g));
                    all.push_back(leaf);
                }
            }
        }
    }
};

// Every root moves, then every object's world position is read: the whole hierarchy is recomputed.
void BM_MoveRootsThenReadPositions(benchmark::State& state) {
    Forest f;
    float step = 0.f;
    for (auto _ : state) {
        step += 0.01f;
        for (fry::Transform* r : f.roots)
            r->SetLocalPosition(fry::Vec3(step, 0, 0));
        fry::Vec3 sum(0.f);
        for (fry::Transform* t : f.all)
            sum += t->Position();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(f.all.size()));
}
BENCHMARK(BM_MoveRootsThenReadPositions)->Unit(benchmark::kMicrosecond);

// Nothing moved: every read is served from the cached world matrix.
void BM_ReadCachedPositions(benchmark::State& state) {
    Forest f;
    for (auto _ : state) {
        fry::Vec3 sum(0.f);
        for (fry::Transform* t : f.all)
            sum += t->Position();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(f.all.size()));
}
BENCHMARK(BM_ReadCachedPositions)->Unit(benchmark::kMicrosecond);

// A scene load's tear-down: 10,000 roots with one component each, all destroyed at once (building is not
// timed).
void BM_UnloadScene(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<fry::Scene>();
        for (int i = 0; i < kObjects; ++i)
            scene->CreateGameObject("Ticker")->AddComponent<Ticker>();
        state.ResumeTiming();
        scene->Unload();
        benchmark::DoNotOptimize(scene->ObjectCount());
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_UnloadScene)->Unit(benchmark::kMicrosecond);

}  // namespace
