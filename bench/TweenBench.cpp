// Benchmarks of the per-frame cost of tweens and routines: 10,000 running transform tweens, 10,000 routines.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/routine/Routines.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"

namespace {

constexpr int kCount = 10000;
constexpr float kFrame = 1.f / 60.f;

enum Kind { kMove, kRotate, kPath, kMoveUnderParents };

// 10,000 objects, each with a tween that never ends (yoyo for ever), ticked once per iteration. Objects
// moved under parents sit three deep, as the game's pieces do under a floor and its belt.
void BM_TickTransformTweens(benchmark::State& state) {
    fry::Scene scene;
    fry::Tweens tweens;
    fry::Transform* holder = nullptr;
    if (state.range(0) == kMoveUnderParents) {
        fry::Transform& floor = scene.CreateGameObject("floor")->transform();
        floor.SetLocalPosition(fry::Vec3(0, 10, 0));
        fry::Transform& belt = scene.CreateGameObject("belt", &floor)->transform();
        belt.SetLocalEulerAngles(fry::Vec3(0, 90, 0));
        belt.SetLocalScale(fry::Vec3(1.5f));
        holder = &scene.CreateGameObject("pieces", &belt)->transform();
        holder->SetLocalPosition(fry::Vec3(2, 0, 0));
    }
    for (int i = 0; i < kCount; ++i) {
        fry::Transform& t = scene.CreateGameObject("o", holder)->transform();
        t.SetPosition(fry::Vec3(static_cast<float>(i % 100), 0.f, static_cast<float>(i / 100)));
        fry::TweenRef ref;
        switch (state.range(0)) {
            case kMove:
            case kMoveUnderParents:
                ref = tweens.Move(t, t.Position() + fry::Vec3(0, 5, 0), 2.f);
                break;
            case kRotate:
                ref = tweens.Rotate(t, fry::Vec3(0, 170, 0), 2.f);
                break;
            default:
                ref = tweens.Path(t, {t.Position() + fry::Vec3(3, 0, 0), t.Position() + fry::Vec3(3, 0, 3)},
                                  2.f);
                break;
        }
        ref.SetLoops(-1, fry::LoopType::Yoyo);
    }
    tweens.Tick(kFrame, kFrame);  // start values read outside the timing
    for (auto _ : state)
        tweens.Tick(kFrame, kFrame);
    state.SetItemsProcessed(state.iterations() * kCount);
    state.counters["tweens"] = tweens.Count();
}
BENCHMARK(BM_TickTransformTweens)
    ->ArgName("move0_rotate1_path2_moveUnderParents3")
    ->Arg(kMove)
    ->Arg(kRotate)
    ->Arg(kPath)
    ->Arg(kMoveUnderParents);

fry::Routine WaitLong() {
    co_await fry::WaitSeconds(1e9f);
}

// 10,000 routines whose wait is not over: the cost of checking them each frame.
void BM_TickWaitingRoutines(benchmark::State& state) {
    fry::Routines routines;
    for (int i = 0; i < kCount; ++i)
        routines.Start(WaitLong());
    for (auto _ : state)
        routines.Tick(kFrame, kFrame);
    state.SetItemsProcessed(state.iterations() * kCount);
    state.counters["routines"] = routines.Count();
}
BENCHMARK(BM_TickWaitingRoutines);

fry::Routine EveryFrame(int& counter) {
    for (;;) {
        ++counter;
        co_await fry::NextFrame();
    }
}

// 10,000 routines resumed every frame: the cost of a resume and a new wait.
void BM_TickResumingRoutines(benchmark::State& state) {
    fry::Routines routines;
    int counter = 0;
    for (int i = 0; i < kCount; ++i)
        routines.Start(EveryFrame(counter));
    for (auto _ : state)
        routines.Tick(kFrame, kFrame);
    benchmark::DoNotOptimize(counter);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_TickResumingRoutines);

// Making 10,000 short tweens and running them to their end: the churn of interface animation.
void BM_CreateAndFinishTweens(benchmark::State& state) {
    fry::Scene scene;
    std::vector<fry::Transform*> objects;
    for (int i = 0; i < kCount; ++i)
        objects.push_back(&scene.CreateGameObject("o")->transform());
    fry::Tweens tweens;
    for (auto _ : state) {
        for (fry::Transform* t : objects)
            tweens.Move(*t, fry::Vec3(1, 2, 3), 0.01f);
        tweens.Tick(kFrame, kFrame);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_CreateAndFinishTweens);

}  // namespace
