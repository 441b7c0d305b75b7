// The tween system: creates tweens on transforms, values and fade targets and advances them once per frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/IFadeTarget.h"
#include "platform/tween/TweenRef.h"

namespace fry {

class GameObject;
class Transform;
class TweenDriver;
struct Tween;

// Every tween reads its start value when it first runs after its delay, not when it is made, so tweens
// queued one after another chain naturally. Time is game time unless SetUpdate(true). A tween that runs to
// its end writes its exact end value, calls OnUpdate once more, then OnComplete, then ends; a killed one
// just ends. Transform tweens are keyed by the Transform* and end silently once its object is destroyed.
class Tweens {
public:
    Tweens();
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // World and local position.
    TweenRef Move(Transform& t, const Vec3& worldTo, float duration);
    TweenRef LocalMove(Transform& t, const Vec3& localTo, float duration);
    // Rotation to the Euler angles (degrees), the shortest way round.
    TweenRef Rotate(Transform& t, const Vec3& worldEulerTo, float duration);
    TweenRef LocalRotate(Transform& t, const Vec3& localEulerTo, float duration);
    // Turns +z towards the point (as seen from where the object is when the tween starts).
    TweenRef LookAt(Transform& t, const Vec3& worldTarget, float duration);
    // Local scale.
    TweenRef Scale(Transform& t, const Vec3& to, float duration);
    // Along a smooth curve from the current position through the points, at constant speed (see TweenPath).
    TweenRef Path(Transform& t, std::vector<Vec3> worldPoints, float duration);

    // Any value reached through a getter (read at the start) and a setter; keyless until SetTarget.
    TweenRef To(std::function<float()> get, std::function<void(float)> set, float to, float duration);
    TweenRef To(std::function<Vec2()> get, std::function<void(Vec2)> set, const Vec2& to, float duration);
    TweenRef To(std::function<Vec3()> get, std::function<void(Vec3)> set, const Vec3& to, float duration);
    TweenRef To(std::function<Color()> get, std::function<void(Color)> set, const Color& to, float duration);
    // A number running from `from` to `to`, handed to onValue every step.
    TweenRef Value(float from, float to, float duration, std::function<void(float)> onValue);
    // The target's alpha; keyed by the IFadeTarget* (cast to it before KillAll on a class that derives from
    // it).
    TweenRef Fade(IFadeTarget& target, float to, float duration);

    bool Kill(TweenHandle handle);
    // Every active tween with that key; returns how many. A null key matches nothing.
    int KillAll(const void* targetKey);
    int PauseAll(const void* targetKey);
    int PlayAll(const void* targetKey);
    bool IsActive(TweenHandle handle) const;
    // The setters of a tween by handle (no-ops if it has ended).
    TweenRef Get(TweenHandle handle) { return TweenRef(this, handle); }
    // Active tweens, paused ones included.
    int Count() const { return m_active; }

    // Once per frame: advances every tween that existed when the tick began, in creation order.
    void Tick(float deltaTime, float unscaledDeltaTime);
    // Kills every tween.
    void Clear();

private:
    friend class TweenRef;
    friend class IFadeTarget;

    // A tween to fill in: one kept from before, or a new one.
    std::unique_ptr<Tween> Fresh();
    // Starts the tween, its driver made.
    TweenRef Add(std::unique_ptr<Tween> t, float duration, const void* key);
    Tween* Find(TweenHandle handle);
    const Tween* Find(TweenHandle handle) const;
    // Advances one tween by its share of this tick.
    void Step(Tween& t, float deltaTime, float unscaledDeltaTime);
    void Complete(Tween& t);
    void End(Tween& t);
    void Purge();
    // A fade target is being destroyed: end every tween keyed by it or writing to it.
    void ForgetFadeTarget(const IFadeTarget* target);

    std::vector<std::unique_ptr<Tween>> m_tweens;  // creation order, so ids ascend
    std::shared_ptr<Tweens*> m_self;               // fade targets hold it weakly to reach this system
    uint64_t m_nextId = 1;
    int m_active = 0;
    int m_ended = 0;  // ended tweens not yet freed
    bool m_ticking = false;
    bool m_purging = false;
    std::vector<std::unique_ptr<Tween>> m_free;    // ended and reset, for the next tweens made
    std::vector<std::unique_ptr<Tween>> m_purged;  // Purge's list of ended ones, kept for its capacity
};

}  // namespace fry
