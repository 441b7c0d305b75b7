// The chainable tween setters: each looks the tween up by handle and does nothing once it has ended.
#include "platform/tween/TweenRef.h"

#include <memory>
#include <utility>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"

namespace fry {

// The tween this names while it is active; Tweens::Find is private and TweenRef its friend.
Tween* TweenRef::Live() const {
    // The pointer is looked up again by each call and not kept in the reference. A default-made
    // TweenRef has no tween system and so gets null, which turns the setters into no-ops.
    Tween* t = m_tweens ? m_tweens->Find(m_handle) : nullptr;
    return t && t->active ? t : nullptr;
}

TweenRef& TweenRef::SetEase(Ease ease) {
    if (Tween* t = Live()) t->ease = ease;
    return *this;
}

TweenRef& TweenRef::SetDelay(float seconds) {
    Tween* t = Live();
    // Tested before the value is checked, so a call that comes too late neither changes the delay
    // nor logs a warning.
    if (!t || t->started) return *this;
    // Written as a negation so that NaN is caught as well as negative numbers.
    if (!(seconds >= 0.f)) {
        Log::Warning("TweenRef::SetDelay was given a negative or invalid delay; no delay");
        seconds = 0.f;
    }
    t->delay = seconds;
    return *this;
}

TweenRef& TweenRef::SetUpdate(bool unscaledTime) {
    if (Tween* t = Live()) t->unscaled = unscaledTime;
    return *this;
}

TweenRef& TweenRef::SetLoops(int count, LoopType type) {
    if (Tween* t = Live()) {
        // Every negative count is stored as -1 and zero counts as one cycle: -5 becomes -1, 0
        // becomes 1, and 3 stays 3.
        t->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        t->loopType = type;
    }
    return *this;
}

TweenRef& TweenRef::OnUpdate(std::function<void()> callback) {
    // Holds one callback: a later call replaces the earlier one, and an empty function removes it.
    if (Tween* t = Live()) t->onUpdate = std::move(callback);
    return *this;
}

TweenRef& TweenRef::OnComplete(std::function<void()> callback) {
    if (Tween* t = Live()) t->onComplete = std::move(callback);
    return *this;
}

TweenRef& TweenRef::SetTarget(const void* key) {
    if (Tween* t = Live()) t->key = key;
    return *this;
}

TweenRef& TweenRef::SetLink(GameObject& object) {
    // The whole link is replaced, so a tween follows only the object given last.
    if (Tween* t = Live()) t->link = {&object.GetScene(), CachedHandle(object.Handle())};
    return *this;
}

TweenRef& TweenRef::Pause() {
    if (Tween* t = Live()) t->paused = true;
    return *this;
}

TweenRef& TweenRef::Play() {
    if (Tween* t = Live()) t->paused = false;
    return *this;
}

void TweenRef::Kill() {
    // Passes the handle on without going through Live, so only the missing tween system has to be
    // ruled out here.
    if (m_tweens) m_tweens->Kill(m_handle);
}

bool TweenRef::IsActive() const {
    return m_tweens && m_tweens->IsActive(m_handle);
}

bool TweenRef::IsPlaying() const {
    const Tween* t = Live();
    // The started flag is not consulted, so a tween still waiting out its delay counts as playing.
    return t && !t->paused;
}

}  // namespace fry
