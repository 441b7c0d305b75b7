// The handle of a tween and the chainable setters returned by every tween creator.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/tween/Ease.h"

namespace fry {

class GameObject;
class Tweens;
struct Tween;

// Names one tween; 0 is none. Ids are never reused, so a stale handle never reaches a newer tween.
struct TweenHandle {
    uint64_t id = 0;
    bool operator==(const TweenHandle&) const = default;
    explicit operator bool() const { return id != 0; }
};

enum class LoopType {
    Restart,  // every cycle runs from the start value to the end value
    Yoyo,     // every second cycle runs back from the end value to the start value
};

// Settings of one tween. Every call is a safe no-op once the tween has ended (or if it never existed),
// so game code can keep a TweenRef around and poke it later.
class TweenRef {
public:
    TweenRef() = default;
    TweenRef(Tweens* tweens, TweenHandle handle) : m_tweens(tweens), m_handle(handle) {}

    TweenRef& SetEase(Ease ease);
    // Seconds to wait before starting; only before the tween has started.
    TweenRef& SetDelay(float seconds);
    // true: runs in unscaled time, so it keeps going while the game is paused (time scale 0).
    TweenRef& SetUpdate(bool unscaledTime);
    // Plays `count` cycles in all (1: once); -1 for ever. The delay comes once, before the first.
    TweenRef& SetLoops(int count, LoopType type = LoopType::Restart);
    // Called after every step that wrote a value, the last one included.
    TweenRef& OnUpdate(std::function<void()> callback);
    // Called once when the tween ends by running to its end; never when killed.
    TweenRef& OnComplete(std::function<void()> callback);
    // The key that Tweens::KillAll, PauseAll and PlayAll find the tween by.
    TweenRef& SetTarget(const void* key);
    // The tween ends silently once that object is destroyed.
    TweenRef& SetLink(GameObject& object);
    TweenRef& Pause();
    TweenRef& Play();
    void Kill();

    bool IsActive() const;
    bool IsPlaying() const;
    TweenHandle Handle() const { return m_handle; }

private:
    Tween* Live() const;

    Tweens* m_tweens = nullptr;
    TweenHandle m_handle;
};

}  // namespace fry
