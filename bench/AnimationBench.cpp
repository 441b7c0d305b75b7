// Benchmarks of the per-frame cost of animators: walkers swinging arms and legs, and characters holding a
// pose.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Scene.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// A character as the game's porters and customers are built: four swinging limbs and a bobbing body while
// walking; one pose held while standing.
const char* kCharacter = R"({
  "parameters": [{"name": "MoveSpeed", "type": "Float"}],
  "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Walk", "clip": "Walk"}],
  "transitions": [
    {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "MoveSpeed", "mode": "Greater", "threshold": 0.1}]},
    {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "MoveSpeed", "mode": "Less", "threshold": 0.1}]}
  ],
  "clips": {
    "Idle": {"duration": 1, "loop": true, "curves": [
      {"path": "ArmL", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}]},
      {"path": "ArmR", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}]},
      {"path": "LegL", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}]},
      {"path": "LegR", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}]},
      {"path": "Body", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}]}]},
    "Walk": {"duration": 0.5, "loop": true, "curves": [
      {"path": "ArmL", "property": "rotation", "keys": [{"time": 0, "value": [30, 0, 0]},
        {"time": 0.25, "value": [-30, 0, 0]}, {"time": 0.5, "value": [30, 0, 0]}]},
      {"path": "ArmR", "property": "rotation", "keys": [{"time": 0, "value": [-30, 0, 0]},
        {"time": 0.25, "value": [30, 0, 0]}, {"time": 0.5, "value": [-30, 0, 0]}]},
      {"path": "LegL", "property": "rotation", "keys": [{"time": 0, "value": [-25, 0, 0]},
        {"time": 0.25, "value": [25, 0, 0]}, {"time": 0.5, "value": [-25, 0, 0]}]},
      {"path": "LegR", "property": "rotation", "keys": [{"time": 0, "value": [25, 0, 0]},
        {"time": 0.25, "value": [-25, 0, 0]}, {"time": 0.5, "value": [25, 0, 0]}]},
      {"path": "Body", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]},
        {"time": 0.25, "value": [0, 0.06, 0]}, {"time": 0.5, "value": [0, 0, 0]}]}]}
  }
})";

// `count` characters of the controller above, walking or standing, spread over the clip as characters that
// started walking at different times are.
struct Characters {
    fry::Scene scene;
    fry::AnimationSystem system{nullptr};
    std::vector<fry::Animator*> animators;
    std::vector<const fry::Transform*> parts;  // every animated part, for the benchmarks that read them

    Characters(const std::shared_ptr<const fry::AnimatorController>& controller, int64_t count,
               bool walking) {
        for (int64_t i = 0; i < count; ++i) {
            fry::GameObject* go = scene.CreateGameObject("Character");
            go->transform().SetLocalPosition(fry::Vec3(static_cast<float>(i), 0.f, 0.f));
            for (const char* part : {"ArmL", "ArmR", "LegL", "LegR", "Body"})
                parts.push_back(&scene.CreateGameObject(part, &go->transform())->transform());
            auto* animator = go->AddComponent<fry::Animator>();
            animator->SetSystem(&system);
            animator->SetController(controller);
            animator->SetFloat("MoveSpeed", walking ? 1.f : 0.f);
            animator->Advance(static_cast<float>(i) * 0.013f);
            animators.push_back(animator);
        }
    }
};

// range(0) characters, walking (range(1) 1) or standing (0), each advanced once per iteration; every
// fifth frame the walkers are told their speed again, as the game's walkers are.
void BM_CharacterAnimators(benchmark::State& state) {
    const auto controller = fry::AnimatorController::Parse(kCharacter, "Anim/Bench");
    if (!controller) {
        state.SkipWithError("the benchmark's controller does not parse");
        return;
    }
    const bool walking = state.range(1) != 0;
    Characters characters(controller, state.range(0), walking);
    int frame = 0;
    for (auto _ : state) {
        const bool tell = ++frame % 5 == 0;
        for (fry::Animator* a : characters.animators) {
            if (tell) a->SetFloat("MoveSpeed", walking ? 1.f : 0.f);
            a->Advance(kFrame);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CharacterAnimators)
    ->ArgNames({"characters", "walking"})
    ->Args({27, 1})
    ->Args({27, 0})
    ->Args({1000, 1});

// The same walkers when every animated part is looked at each frame, as a drawn frame does: each pose is
// placed when the part's world matrix is read.
void BM_CharacterAnimatorsLookedAt(benchmark::State& state) {
    const auto controller = fry::AnimatorController::Parse(kCharacter, "Anim/Bench");
    if (!controller) {
        state.SkipWithError("the benchmark's controller does not parse");
        return;
    }
    Characters characters(controller, state.range(0), true);
    for (auto _ : state) {
        for (fry::Animator* a : characters.animators)
            a->Advance(kFrame);
        for (const fry::Transform* t : characters.parts)
            benchmark::DoNotOptimize(t->LocalToWorldMatrix());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CharacterAnimatorsLookedAt)->ArgName("characters")->Arg(27);

}  // namespace
