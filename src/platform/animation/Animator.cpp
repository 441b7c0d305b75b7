// The animation controller component: parameters, transitions, clip time, events and poses.
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimationSystem.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/ComponentFields.h"
#include "platform/scene/Scene.h"

namespace fry {

namespace {
const std::string kNoState;
}

void Animator::Register(ComponentRegistry& registry) {
    registry.Register<Animator>("Animator")
        .Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Field("applyOnAwake", &Animator::applyOnAwake)
        .Field("keepStateOnDisable", &Animator::keepStateOnDisable);
}

void Animator::Awake() {
    if (!m_system)
        if (Engine* engine = scene().GetEngine()) m_system = &engine->Animation();
    if (!controller.empty() && !m_controller) LoadController(controller);
}

void Animator::OnEnable() {
    m_posedClip = -1;  // whatever moved the children while it was off, the pose is placed whole again
    if (m_wasDisabled && !keepStateOnDisable && m_controller) {
        ResetToDefaults();
        if (applyOnAwake) ApplyPose();
    }
    m_wasDisabled = false;
}

void Animator::OnDisable() {
    PlaceDue();  // switched off, the children keep the last pose, as others may move them from now on
    m_wasDisabled = true;
}

void Animator::OnDestroy() {
    PlaceDue();
}

Animator::~Animator() {
    // Normally placed already (OnDisable); a component freed without its steps only lets go.
    if (ClipBinding* due = DueBinding())
        for (CurveBinding& curve : due->curves)
            if (curve.keptOn) curve.keptOn->ForgetPose(*this);
}

void Animator::SetDeferPoses(bool defer) {
    if (!defer) PlaceDue();
    m_deferPoses = defer;
}

void Animator::Update() {
    if (Engine* engine = scene().GetEngine()) Advance(engine->Time().DeltaTime());
}

bool Animator::LoadController(std::string_view path) {
    controller = std::string(path);
    if (!m_system) {
        WarnOnce("Animator on \"" + gameObject().Name() + "\" has no animation system to load " + controller);
        SetController(nullptr);
        return false;
    }
    SetController(m_system->LoadController(controller));
    return m_controller != nullptr;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
    PlaceDue();  // the old controller's pose, while its curves are still known
    m_controller = std::move(c);
    m_warned.clear();
    m_loopWarned = false;
    m_bindings.clear();
    m_values.clear();
    m_timeless.clear();
    m_state = -1;
    if (!m_controller) return;
    const auto waits = [](const AnimatorTransition& t) { return t.hasExitTime; };
    const bool anyWaits =
        std::any_of(m_controller->anyTransitions.begin(), m_controller->anyTransitions.end(), waits);
    for (const AnimatorState& state : m_controller->states)
        m_timeless.push_back(!anyWaits &&
                             std::none_of(state.transitions.begin(), state.transitions.end(), waits));
    ResetToDefaults();
    Rebind();
    if (applyOnAwake) ApplyPose();
}

void Animator::ResetToDefaults() {
    m_values.assign(m_controller->parameters.size(), Value{});
    for (size_t i = 0; i < m_values.size(); ++i) {
        const AnimatorParameter& p = m_controller->parameters[i];
        m_values[i].number = p.defaultFloat;
        m_values[i].flag = p.type == AnimatorParameterType::Bool && p.defaultBool;
    }
    EnterState(m_controller->defaultState, 0.0);
}

void Animator::Rebind() {
    PlaceDue();
    m_bindings.clear();
    m_posedClip = -1;
    if (!m_controller) return;
    std::unordered_set<std::string> missing;
    for (const AnimationClip& clip : m_controller->clips) {
        ClipBinding& binding = m_bindings.emplace_back();
        for (const AnimationCurve& curve : clip.curves) {
            Transform* child = transform().Find(curve.path);
            if (child && !curve.Constant())
                binding.moving.push_back(static_cast<uint32_t>(binding.curves.size()));
            binding.curves.push_back({CachedHandle(child ? child->gameObject().Handle() : ObjectHandle{})});
            if (!child && missing.insert(curve.path).second)
                Log::Warning(Describe() + ": no child \"" + curve.path + "\"; its curves are skipped");
        }
    }
}

std::string Animator::Describe() const {
    return "Animator on \"" + gameObject().Name() + "\" (" +
           (m_controller ? m_controller->path : controller) + ")";
}

void Animator::WarnOnce(const std::string& text) const {
    if (m_warned.insert(text).second) Log::Warning(text);
}

int Animator::Parameter(std::string_view name, AnimatorParameterType type, bool triggerCounts) const {
    // Without a controller its loading has been reported already; every setter would only repeat it.
    if (!m_controller) return -1;
    const int i = m_controller->FindParameter(name);
    if (i < 0) {
        WarnOnce(Describe() + ": no parameter \"" + std::string(name) + "\"");
        return -1;
    }
    const AnimatorParameterType actual = m_controller->parameters[static_cast<size_t>(i)].type;
    if (actual != type && !(triggerCounts && actual == AnimatorParameterType::Trigger)) {
        WarnOnce(Describe() + ": parameter \"" + std::string(name) + "\" is a " + ToString(actual) +
                 ", not a " + ToString(type));
        return -1;
    }
    return i;
}

void Animator::SetFlag(int parameter, bool value) {
    bool& flag = m_values[static_cast<size_t>(parameter)].flag;
    if (flag != value) ValueChanged();
    flag = value;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (const int i = Parameter(name, AnimatorParameterType::Float, false); i >= 0) {
        float& number = m_values[static_cast<size_t>(i)].number;
        if (!(number == value)) ValueChanged();
        number = value;
    }
}

void Animator::SetBool(std::string_view name, bool value) {
    if (const int i = Parameter(name, AnimatorParameterType::Bool, false); i >= 0) SetFlag(i, value);
}

void Animator::SetTrigger(std::string_view name) {
    if (const int i = Parameter(name, AnimatorParameterType::Trigger, false); i >= 0) SetFlag(i, true);
}

void Animator::ResetTrigger(std::string_view name) {
    if (const int i = Parameter(name, AnimatorParameterType::Trigger, false); i >= 0) SetFlag(i, false);
}

float Animator::GetFloat(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Float, false);
    return i >= 0 ? m_values[static_cast<size_t>(i)].number : 0.f;
}

bool Animator::GetBool(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Bool, true);
    return i >= 0 && m_values[static_cast<size_t>(i)].flag;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    if (!m_controller) return;
    const int s = m_controller->FindState(stateName);
    if (s < 0) {
        WarnOnce(Describe() + ": no state \"" + std::string(stateName) + "\"");
        return;
    }
    const double start = std::isfinite(normalizedTime) ? std::max(0.f, normalizedTime) * StateLength(s) : 0.0;
    EnterState(s, start);
    ApplyPose();
}

const std::string& Animator::CurrentStateName() const {
    if (!m_controller || m_state < 0) return kNoState;
    return m_controller->states[static_cast<size_t>(m_state)].name;
}

bool Animator::IsInState(std::string_view stateName) const {
    return m_controller && m_state >= 0 && CurrentStateName() == stateName;
}

float Animator::NormalizedTime() const {
    if (!m_controller || m_state < 0) return 0.f;
    return static_cast<float>(m_time / StateLength(m_state));
}

double Animator::StateLength(int state) const {
    const AnimationClip* clip = m_controller->StateClip(state);
    return clip ? clip->duration : 1.0;
}

void Animator::EnterState(int state, double time) {
    m_state = state;
    m_time = time;
    m_lastTime = time;
    m_fresh = true;
    m_posedClip = -1;
    m_settled = false;
}

void Animator::Advance(float dt) {
    if (!m_controller || m_state < 0) return;
    float scaled = dt * speed;
    if (!(scaled > 0.f)) scaled = 0.f;  // negative, zero or not a number: the animation holds
    if (!m_settled) TakeTransition();
    const double step =
        static_cast<double>(scaled) * m_controller->states[static_cast<size_t>(m_state)].speed;
    m_lastTime = m_time;
    if (step > 0.0) {
        QueueEvents(m_time, m_time + step);
        m_time += step;
        m_fresh = false;
    }
    ApplyPose();
}

bool Animator::Holds(const AnimatorCondition& c) const {
    const Value& v = m_values[static_cast<size_t>(c.parameter)];
    switch (c.mode) {
        case ConditionMode::Greater:
            return v.number > c.threshold;
        case ConditionMode::Less:
            return v.number < c.threshold;
        case ConditionMode::If:
            return v.flag;
        case ConditionMode::IfNot:
            return !v.flag;
    }
    return false;
}

bool Animator::ExitTimeReached(const AnimatorTransition& t) const {
    if (!t.hasExitTime) return true;
    const double length = StateLength(m_state);
    const double now = m_time / length;
    const AnimationClip* clip = m_controller->StateClip(m_state);
    if (!clip || !clip->loop || t.exitTime >= 1.f) return now >= t.exitTime;
    // A looping state below one loop: the exit opens once a loop, in the update right after the time passed
    // that point (the state's time moved from last to now then).
    const double last = m_lastTime / length;
    return std::floor(now - t.exitTime) > std::floor(last - t.exitTime);
}

bool Animator::TakeTransition() {
    const AnimatorController& c = *m_controller;
    const auto ready = [this](const AnimatorTransition& t) {
        // The conditions first: they are cheaper than the exit time, and most fail.
        return std::all_of(t.conditions.begin(), t.conditions.end(),
                           [this](const AnimatorCondition& cond) { return Holds(cond); }) &&
               ExitTimeReached(t);
    };
    const AnimatorTransition* taken = nullptr;
    for (const AnimatorTransition& t : c.anyTransitions)
        if ((t.to != m_state || t.canTransitionToSelf) && ready(t)) {
            taken = &t;
            break;
        }
    if (!taken)
        for (const AnimatorTransition& t : c.states[static_cast<size_t>(m_state)].transitions)
            if (ready(t)) {
                taken = &t;
                break;
            }
    if (!taken) {
        m_settled = m_timeless[static_cast<size_t>(m_state)] != 0;
        return false;
    }
    // The triggers that let it through are used up; an IfNot on a trigger uses nothing.
    for (const AnimatorCondition& cond : taken->conditions)
        if (cond.mode == ConditionMode::If &&
            c.parameters[static_cast<size_t>(cond.parameter)].type == AnimatorParameterType::Trigger)
            m_values[static_cast<size_t>(cond.parameter)].flag = false;
    EnterState(taken->to, 0.0);
    return true;
}

void Animator::QueueEvents(double from, double to) {
    const AnimationClip* clip = m_controller->StateClip(m_state);
    if (!clip || clip->events.empty()) return;
    if (!m_system) {
        WarnOnce(Describe() + " has no animation system: its clip events are dropped");
        return;
    }
    std::vector<const AnimationEvent*>& met = m_met;
    met.clear();
    if (!clip->CollectEvents(from, to, m_fresh, met) && !m_loopWarned) {
        m_loopWarned = true;
        Log::Warning(Describe() + ": one update passed more than " +
                     std::to_string(AnimationClip::kMaxLoopsPerStep) + " loops of clip \"" + clip->name +
                     "\"; the events of the earlier loops are dropped");
    }
    for (const AnimationEvent* e : met)
        m_system->QueueEvent(gameObject().Handle(), e->name);
}

void Animator::ApplyPose() {
    if (!m_controller || m_state < 0) return;
    const int clipIndex = m_controller->states[static_cast<size_t>(m_state)].clip;
    const AnimationClip* clip = m_controller->StateClip(m_state);
    if (!clip || clipIndex >= static_cast<int>(m_bindings.size())) return;
    // Placed whole once per state (and after anything that may have moved the children); from then on a
    // clip that holds one pose, or the same clip time again (a clip that has ended, a held animation),
    // places nothing, and only the curves that move are sampled.
    const bool whole = clipIndex != m_posedClip;
    if (!whole && !clip->Moves()) return;
    ClipBinding& binding = m_bindings[static_cast<size_t>(clipIndex)];
    const float t = clip->LocalTime(m_time, binding.loopStart);
    if (!whole && t == m_posedTime) return;
    m_posedClip = clipIndex;
    m_posedTime = t;
    if (!whole && m_deferPoses) {
        if (m_eagerPoses == 0) {
            DeferPose(clipIndex, t);
            return;
        }
        --m_eagerPoses;
    }
    PlaceDue();  // a pose still waiting goes first, as it would have been placed before this one
    const Scene& owner = scene();
    if (whole) {
        for (size_t i = 0; i < clip->curves.size() && i < binding.curves.size(); ++i)
            PlaceCurve(clip->curves[i], binding.curves[i], t, owner);
    } else {
        for (const uint32_t i : binding.moving)
            PlaceCurve(clip->curves[i], binding.curves[i], t, owner);
    }
}

void Animator::DeferPose(int clipIndex, float time) {
    const Scene& owner = scene();
    if (m_poseDue && m_dueClip == clipIndex && m_dueDestroyCount == owner.DestroyCount()) {
        // Nobody has looked since, and every child it waits on is still there: they still wait, and only the
        // time moves on. (A look places the pose and ends the wait; a new clip or new bindings come as a
        // whole pose, which places it first.)
        m_dueTime = time;
        return;
    }
    PlaceDue();
    ClipBinding& binding = m_bindings[static_cast<size_t>(clipIndex)];
    // Another animation's pose waiting on one of these children is placed before this one is kept, in a
    // pass of its own: placing it may read children this one would already wait on.
    for (const uint32_t i : binding.moving)
        if (GameObject* target = binding.curves[i].target.Get(owner))
            if (const DeferredPose* other = target->transform().KeptPose(); other && other != this)
                target->transform().Settle();
    m_poseDue = true;
    m_dueClip = clipIndex;
    m_dueTime = time;
    m_dueDestroyCount = owner.DestroyCount();
    for (const uint32_t i : binding.moving) {
        GameObject* target = binding.curves[i].target.Get(owner);
        Transform* child = target ? &target->transform() : nullptr;
        binding.curves[i].keptOn = child;
        if (child && child->KeptPose() != this) child->KeepPose(*this);  // once for two curves on one child
    }
}

void Animator::PlaceDue() {
    ClipBinding* due = DueBinding();
    m_poseDue = false;
    if (!due || !m_controller) return;
    ClipBinding& binding = *due;
    // Every child lets go first: placing reads them.
    for (const uint32_t i : binding.moving)
        if (Transform* child = binding.curves[i].keptOn) child->ForgetPose(*this);
    const AnimationClip& clip = m_controller->clips[static_cast<size_t>(m_dueClip)];
    for (const uint32_t i : binding.moving) {
        CurveBinding& curve = binding.curves[i];
        Transform* child = curve.keptOn;
        curve.keptOn = nullptr;
        if (child) PlaceCurveOn(*child, clip.curves[i], curve, m_dueTime);
    }
}

void Animator::PlaceNow() {
    // Something looked at a waiting child: the next poses are placed as they come, since waiting only pays
    // where nobody looks, and is tried again after them.
    const bool waited = m_poseDue;
    PlaceDue();
    if (waited) m_eagerPoses = kEagerPosesAfterLook;
}

void Animator::Forget(const Transform& t) {
    if (ClipBinding* due = DueBinding())
        for (CurveBinding& curve : due->curves)
            if (curve.keptOn == &t) curve.keptOn = nullptr;
}

Animator::ClipBinding* Animator::DueBinding() {
    if (!m_poseDue || m_dueClip < 0 || m_dueClip >= static_cast<int>(m_bindings.size())) return nullptr;
    return &m_bindings[static_cast<size_t>(m_dueClip)];
}

void Animator::PlaceCurve(const AnimationCurve& curve, CurveBinding& binding, float t, const Scene& owner) {
    if (!binding.target) return;
    GameObject* target = binding.target.Get(owner);
    if (!target) return;  // destroyed since it was bound
    PlaceCurveOn(target->transform(), curve, binding, t);
}

void Animator::PlaceCurveOn(Transform& child, const AnimationCurve& curve, CurveBinding& binding, float t) {
    // A pose held between keys (or by a clip that has ended) leaves the child, and everything under it, as
    // it is: nothing to place again.
    switch (curve.property) {
        case CurveProperty::Position:
            if (const Vec3 v = curve.Sample(t, binding.segment); v != child.LocalPosition())
                child.SetLocalPosition(v);
            break;
        case CurveProperty::Rotation:
            child.SetLocalRotationIfChanged(curve.SampleRotation(t, binding.segment));
            break;
        case CurveProperty::Scale:
            if (const Vec3 v = curve.Sample(t, binding.segment); v != child.LocalScale())
                child.SetLocalScale(v);
            break;
    }
}

}  // namespace fry
