// The tween system: creation, the per-frame step with delays, loops and callbacks, and killing by key.
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenDriver.h"

namespace fry {

namespace {
float CleanDuration(float duration, const char* creator) {
    if (duration >= 0.f) return duration;
    Log::Warning(std::string("Tweens::") + creator +
                 " was given a negative or invalid duration; it ends at once");
    return 0.f;
}

void Call(std::function<void()>& slot) {
    if (!slot) return;
    // Moved out while it runs: the callback may replace itself or kill its tween meanwhile. It goes back
    // unless it was replaced. (Ended tweens are only reset by Purge, which never runs inside a tick.)
    std::function<void()> running = std::move(slot);
    slot = nullptr;
    running();
    if (!slot) slot = std::move(running);
}
}  // namespace

Tweens::Tweens() : m_self(std::make_shared<Tweens*>(this)) {}

Tweens::~Tweens() {
    *m_self = nullptr;
    // Callbacks' captures may call back in while they are freed: by then nothing is left to find.
    auto all = std::move(m_tweens);
    m_tweens.clear();
    m_active = 0;
    m_ended = 0;
    m_purging = true;  // nothing more is kept
    all.clear();
    m_free.clear();
}

std::unique_ptr<Tween> Tweens::Fresh() {
    if (m_free.empty()) return std::make_unique<Tween>();
    std::unique_ptr<Tween> t = std::move(m_free.back());
    m_free.pop_back();
    return t;
}

TweenRef Tweens::Add(std::unique_ptr<Tween> t, float duration, const void* key) {
    t->id = m_nextId++;
    t->duration = duration;
    t->key = key;
    const TweenHandle handle{t->id};
    m_tweens.push_back(std::move(t));
    ++m_active;
    return TweenRef(this, handle);
}

TweenRef Tweens::Move(Transform& t, const Vec3& worldTo, float duration) {
    auto tween = Fresh();
    TweenDriver::Position(tween->driver, t, worldTo, false);
    return Add(std::move(tween), CleanDuration(duration, "Move"), &t);
}

TweenRef Tweens::LocalMove(Transform& t, const Vec3& localTo, float duration) {
    auto tween = Fresh();
    TweenDriver::Position(tween->driver, t, localTo, true);
    return Add(std::move(tween), CleanDuration(duration, "LocalMove"), &t);
}

TweenRef Tweens::Rotate(Transform& t, const Vec3& worldEulerTo, float duration) {
    auto tween = Fresh();
    TweenDriver::Rotation(tween->driver, t, math::QuatFromEuler(worldEulerTo), false);
    return Add(std::move(tween), CleanDuration(duration, "Rotate"), &t);
}

TweenRef Tweens::LocalRotate(Transform& t, const Vec3& localEulerTo, float duration) {
    auto tween = Fresh();
    TweenDriver::Rotation(tween->driver, t, math::QuatFromEuler(localEulerTo), true);
    return Add(std::move(tween), CleanDuration(duration, "LocalRotate"), &t);
}

TweenRef Tweens::LookAt(Transform& t, const Vec3& worldTarget, float duration) {
    auto tween = Fresh();
    TweenDriver::LookAt(tween->driver, t, worldTarget);
    return Add(std::move(tween), CleanDuration(duration, "LookAt"), &t);
}

TweenRef Tweens::Scale(Transform& t, const Vec3& to, float duration) {
    auto tween = Fresh();
    TweenDriver::Scale(tween->driver, t, to);
    return Add(std::move(tween), CleanDuration(duration, "Scale"), &t);
}

TweenRef Tweens::Path(Transform& t, std::vector<Vec3> worldPoints, float duration) {
    // Still a tween, so that whatever waits for its completion goes on.
    if (worldPoints.empty()) Log::Warning("Tweens::Path was given no points; the object stays where it is");
    auto tween = Fresh();
    TweenDriver::Path(tween->driver, t, std::move(worldPoints));
    return Add(std::move(tween), CleanDuration(duration, "Path"), &t);
}

TweenRef Tweens::To(std::function<float()> get, std::function<void(float)> set, float to, float duration) {
    if (!get || !set) {
        Log::Warning("Tweens::To was given no getter or no setter; no tween made");
        return {};
    }
    auto tween = Fresh();
    TweenDriver::Float(tween->driver, std::move(get), std::move(set), to);
    return Add(std::move(tween), CleanDuration(duration, "To"), nullptr);
}

TweenRef Tweens::To(std::function<Vec2()> get, std::function<void(Vec2)> set, const Vec2& to,
                    float duration) {
    if (!get || !set) {
        Log::Warning("Tweens::To was given no getter or no setter; no tween made");
        return {};
    }
    auto tween = Fresh();
    TweenDriver::Vector2(tween->driver, std::move(get), std::move(set), to);
    return Add(std::move(tween), CleanDuration(duration, "To"), nullptr);
}

TweenRef Tweens::To(std::function<Vec3()> get, std::function<void(Vec3)> set, const Vec3& to,
                    float duration) {
    if (!get || !set) {
        Log::Warning("Tweens::To was given no getter or no setter; no tween made");
        return {};
    }
    auto tween = Fresh();
    TweenDriver::Vector3(tween->driver, std::move(get), std::move(set), to);
    return Add(std::move(tween), CleanDuration(duration, "To"), nullptr);
}

TweenRef Tweens::To(std::function<Color()> get, std::function<void(Color)> set, const Color& to,
                    float duration) {
    if (!get || !set) {
        Log::Warning("Tweens::To was given no getter or no setter; no tween made");
        return {};
    }
    auto tween = Fresh();
    TweenDriver::Colour(tween->driver, std::move(get), std::move(set), to);
    return Add(std::move(tween), CleanDuration(duration, "To"), nullptr);
}

TweenRef Tweens::Value(float from, float to, float duration, std::function<void(float)> onValue) {
    if (!onValue) {
        Log::Warning("Tweens::Value was given no callback; no tween made");
        return {};
    }
    auto tween = Fresh();
    TweenDriver::Value(tween->driver, from, to, std::move(onValue));
    return Add(std::move(tween), CleanDuration(duration, "Value"), nullptr);
}

TweenRef Tweens::Fade(IFadeTarget& target, float to, float duration) {
    target.m_fader = m_self;
    auto tween = Fresh();
    TweenDriver::Fade(tween->driver, target, to);
    return Add(std::move(tween), CleanDuration(duration, "Fade"), &target);
}

Tween* Tweens::Find(TweenHandle handle) {
    if (!handle) return nullptr;
    auto it = std::lower_bound(m_tweens.begin(), m_tweens.end(), handle.id,
                               [](const std::unique_ptr<Tween>& t, uint64_t id) { return t->id < id; });
    return it != m_tweens.end() && (*it)->id == handle.id ? it->get() : nullptr;
}

const Tween* Tweens::Find(TweenHandle handle) const {
    return const_cast<Tweens*>(this)->Find(handle);
}

bool Tweens::IsActive(TweenHandle handle) const {
    const Tween* t = Find(handle);
    return t && t->active;
}

void Tweens::End(Tween& t) {
    if (!t.active) return;
    t.active = false;
    --m_active;
    ++m_ended;
}

void Tweens::Purge() {
    // A capture freed below may kill a tween: that one waits for the next purge.
    if (m_ticking || m_purging || m_ended == 0) return;
    m_purging = true;
    std::vector<std::unique_ptr<Tween>>& ended = m_purged;
    size_t kept = 0;
    for (size_t i = 0; i < m_tweens.size(); ++i) {
        if (m_tweens[i]->active)
            m_tweens[kept++] = std::move(m_tweens[i]);
        else
            ended.push_back(std::move(m_tweens[i]));
    }
    m_tweens.erase(m_tweens.begin() + static_cast<std::ptrdiff_t>(kept), m_tweens.end());
    m_ended = 0;
    // Reset last: captured objects' destructors may make or kill tweens, and the list is whole by now. The
    // tweens are kept for the next ones made, so that steady play allocates none.
    for (std::unique_ptr<Tween>& t : ended) {
        t->Reset();
        m_free.push_back(std::move(t));
    }
    ended.clear();
    m_purging = false;
}

bool Tweens::Kill(TweenHandle handle) {
    Tween* t = Find(handle);
    if (!t || !t->active) return false;
    End(*t);
    Purge();
    return true;
}

int Tweens::KillAll(const void* targetKey) {
    if (!targetKey) return 0;
    int n = 0;
    for (auto& t : m_tweens)
        if (t->active && t->key == targetKey) {
            End(*t);
            ++n;
        }
    Purge();
    return n;
}

int Tweens::PauseAll(const void* targetKey) {
    if (!targetKey) return 0;
    int n = 0;
    for (auto& t : m_tweens)
        if (t->active && !t->paused && t->key == targetKey) {
            t->paused = true;
            ++n;
        }
    return n;
}

int Tweens::PlayAll(const void* targetKey) {
    if (!targetKey) return 0;
    int n = 0;
    for (auto& t : m_tweens)
        if (t->active && t->paused && t->key == targetKey) {
            t->paused = false;
            ++n;
        }
    return n;
}

void Tweens::ForgetFadeTarget(const IFadeTarget* target) {
    const void* key = target;
    for (auto& t : m_tweens)
        if (t->active && (t->key == key || t->driver->Subject() == key)) End(*t);
    Purge();
}

void Tweens::Clear() {
    for (auto& t : m_tweens)
        End(*t);
    Purge();
}

void Tweens::Tick(float deltaTime, float unscaledDeltaTime) {
    if (m_ticking) {
        Log::Warning("Tweens::Tick was called from inside a tween callback; ignored");
        return;
    }
    m_ticking = true;
    const size_t count = m_tweens.size();  // tweens made during this tick start on the next
    for (size_t i = 0; i < count; ++i) {
        Tween& t = *m_tweens[i];  // owned through a pointer: stays put while callbacks add tweens
        if (!t.active) continue;
        try {
            Step(t, deltaTime, unscaledDeltaTime);
        } catch (const std::exception& ex) {
            Log::Error(std::string("A tween was ended by an exception in its callbacks: ") + ex.what());
            End(t);
        } catch (...) {
            Log::Error("A tween was ended by an exception in its callbacks: unknown exception");
            End(t);
        }
    }
    m_ticking = false;
    Purge();
}

void Tweens::Step(Tween& t, float deltaTime, float unscaledDeltaTime) {
    // Checked even while paused, so that a paused tween of a destroyed object goes too.
    if (!t.link.Alive() || !t.driver->Resolve()) {
        End(t);
        return;
    }
    if (t.paused) return;
    double step = t.unscaled ? unscaledDeltaTime : deltaTime;
    if (!t.started) {
        t.delayElapsed += step;
        if (t.delayElapsed < t.delay) return;
        step = t.delayElapsed - t.delay;  // the rest of this tick already counts as play time
        t.started = true;
        t.driver->Begin();
        if (!t.active) return;  // a getter killed its own tween
    }
    t.playTime += step;
    if (t.loops >= 0 && t.playTime >= static_cast<double>(t.duration) * t.loops) {
        Complete(t);
        return;
    }
    float progress = 1.f;
    if (t.duration > 0.f) {
        const double cycles = t.playTime / t.duration;
        const double whole = std::floor(cycles);
        progress = static_cast<float>(cycles - whole);
        if (t.loopType == LoopType::Yoyo && std::fmod(whole, 2.0) == 1.0) progress = 1.f - progress;
    }
    t.driver->Apply(ApplyEase(t.ease, progress));
    if (t.active) Call(t.onUpdate);
}

void Tweens::Complete(Tween& t) {
    // A yoyo with an even number of cycles ends where it began.
    const bool backAtStart = t.loopType == LoopType::Yoyo && t.loops % 2 == 0;
    t.driver->Apply(backAtStart ? 0.f : 1.f);
    if (t.active) Call(t.onUpdate);
    if (!t.active) return;  // killed from its own OnUpdate: killed tweens never complete
    Call(t.onComplete);
    End(t);
}

}  // namespace fry
