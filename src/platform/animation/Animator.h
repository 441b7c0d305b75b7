// The animation controller component: parameters and states of a controller asset, played on its object.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/scene/CachedHandle.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace fry {

class AnimationSystem;
class ComponentRegistry;

// Each update the Animator first takes at most one transition (the any-state ones first, then those of the
// playing state, each in the authored order), then moves the playing state's time on by the frame's game
// time times `speed` (and the state's own speed), queues the clip events that time passed, and places the
// children its clip animates. Events reach the object's IAnimationEventReceiver components later, in the
// engine's animation-event step.
//
// Between a state's first pose and the next, the curves that move are only sampled when something reads or
// writes one of the children they move (see DeferredPose): nobody can tell the pose waited, and a headless
// frame whose animated parts nobody looks at samples none of them.
class Animator : public Component, private DeferredPose {
public:
    // Template fields.
    std::string controller;    // controller asset path, "Anim/Machine" (assets/Anim/Machine.json)
    float speed = 1.f;         // multiplies the game time; 0 holds the animation, negatives count as 0
    bool applyOnAwake = true;  // place the children at the default state's first pose as soon as it loads
    // Otherwise an object made active again starts over: default state, parameters at their defaults.
    bool keepStateOnDisable = false;

    // The service that loads controllers and hands out events; by default the one of the scene's engine.
    // Tests without an engine give their own, before LoadController.
    void SetSystem(AnimationSystem* system) { m_system = system; }
    AnimationSystem* System() const { return m_system; }
    // Loads the controller at `path` through the system and starts it; false (and no controller) when it
    // cannot be loaded.
    bool LoadController(std::string_view path);
    // Starts the given controller (nullptr: none) in its default state with its parameters at their
    // defaults, and binds its curves to the children.
    void SetController(std::shared_ptr<const AnimatorController> c);
    const AnimatorController* Controller() const { return m_controller.get(); }
    // Finds the animated children again (after children were replaced); a missing one is warned once.
    void Rebind();

    // Parameters. A name the controller lacks, or of another type, is warned once and otherwise ignored.
    void SetFloat(std::string_view name, float value);
    void SetBool(std::string_view name, bool value);
    // Set until a transition that tests it is taken, or until reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    // A Bool's value, or whether a Trigger is set.
    bool GetBool(std::string_view name) const;

    // Switches to the state at once, at the given normalised time (0: its start); its events from there on
    // are passed on the next update. An unknown name is warned once.
    void Play(std::string_view stateName, float normalizedTime = 0.f);
    // Empty without a controller.
    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view stateName) const;
    // Time in the playing state over its clip's duration: 0.5 is half way; a looping clip's whole part counts
    // its loops; a clip that does not loop goes past 1 while it holds its last pose.
    float NormalizedTime() const;

    // One update of `dt` seconds of game time (Update passes the frame's); `speed` applies.
    void Advance(float dt);

    static void Register(ComponentRegistry& registry);

    ~Animator() override;
    // The moving curves' pose is waiting to be placed until one of the children it moves is looked at.
    bool PoseDeferred() const { return m_poseDue; }
    // Whether poses wait for a reader (true unless switched off; tests compare both ways). Switching off
    // places a waiting pose.
    void SetDeferPoses(bool defer);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    struct Value {
        float number = 0.f;
        bool flag = false;  // Bool value, or a Trigger being set
    };

    void ResetToDefaults();
    void EnterState(int state, double time);
    bool TakeTransition();
    bool Holds(const AnimatorCondition& c) const;
    bool ExitTimeReached(const AnimatorTransition& t) const;
    double StateLength(int state) const;
    void QueueEvents(double from, double to);
    void ApplyPose();
    // Keeps the moving curves of the clip at `time` on their children, to be placed when one is looked at.
    void DeferPose(int clipIndex, float time);
    // A look at a waiting child (DeferredPose): places the pose, and the next few as they come.
    void PlaceNow() override;
    // Places the waiting pose, if there is one.
    void PlaceDue();
    void Forget(const Transform& t) override;
    // The parameter of that name and type, or -1 (warned once).
    int Parameter(std::string_view name, AnimatorParameterType type, bool triggerCounts) const;
    void WarnOnce(const std::string& text) const;
    std::string Describe() const;

    AnimationSystem* m_system = nullptr;
    std::shared_ptr<const AnimatorController> m_controller;
    std::vector<Value> m_values;
    // Per clip: the animated child of each curve (an empty handle: not found, skipped) with the key segment
    // it was sampled in last, the curves that move and found their child, in the clip's order, and where the
    // loop its time was last found in began.
    struct CurveBinding {
        CachedHandle target;
        uint32_t segment = 0;
        // While a deferred pose waits: the child it waits on, resolved when the pose was kept, so that it is
        // placed on what was there then (an object destroyed since is still placed until it is freed).
        Transform* keptOn = nullptr;
    };
    struct ClipBinding {
        std::vector<CurveBinding> curves;
        std::vector<uint32_t> moving;
        double loopStart = 0.0;  // a whole number of loops of the clip, the last one its time was found in
    };
    void PlaceCurve(const AnimationCurve& curve, CurveBinding& binding, float t, const Scene& owner);
    void PlaceCurveOn(Transform& child, const AnimationCurve& curve, CurveBinding& binding, float t);
    // The bindings of the clip whose pose waits, or null when none does.
    ClipBinding* DueBinding();
    void ValueChanged() { m_settled = false; }
    // A Bool or Trigger parameter's flag.
    void SetFlag(int parameter, bool value);

    std::vector<ClipBinding> m_bindings;
    // Per state: none of the transitions that may leave it (its own and the any-state ones) waits for an
    // exit time, so whether one is taken depends on the parameters alone.
    std::vector<char> m_timeless;
    // No transition was taken in the last check, and nothing it depends on has changed since (the state,
    // a parameter; the state is timeless): the next check would find none either.
    bool m_settled = false;
    int m_state = -1;
    double m_time = 0.0;      // seconds in the playing state, already times the speeds
    double m_lastTime = 0.0;  // m_time before the last update
    bool m_fresh = true;      // no update since the state began: events at its start time are still due
    // The clip whose whole pose was placed last, and the clip time it was placed at: while they stay, only
    // the curves that move are sampled again, and nothing at all at the same time (a held pose). -1: the
    // next pose is placed whole (a new state, new bindings, the object switched on again).
    int m_posedClip = -1;
    float m_posedTime = 0.f;
    // A deferred pose: m_dueClip's moving curves at m_dueTime, kept on the children their bindings name
    // (keptOn; each forgets the pose here when it goes away, Forget), resolved while the scene's destroy
    // count was m_dueDestroyCount.
    bool m_poseDue = false;
    bool m_deferPoses = true;
    int m_dueClip = -1;
    float m_dueTime = 0.f;
    uint64_t m_dueDestroyCount = 0;
    // Poses still to be placed as they come since the last look at a waiting one (drawn frames look at
    // every pose, and then waiting only costs).
    static constexpr int kEagerPosesAfterLook = 15;
    int m_eagerPoses = 0;
    bool m_wasDisabled = false;
    bool m_loopWarned = false;
    mutable std::unordered_set<std::string> m_warned;
    std::vector<const AnimationEvent*> m_met;  // the events of one update, kept for its room
};

}  // namespace fry
