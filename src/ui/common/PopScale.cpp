// The windows' pop-in and pop-out tweens.
#include "ui/common/PopScale.h"

#include <utility>

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace fry {

// Scales a window's root between zero and one; m_tween holds the latest tween so a new pop can
// replace it, and m_closing marks a pop-out until it completes or PopIn clears it.
void PopScale::PopIn(Transform& root, GameObject& window) {
    m_tween.Kill();
    m_closing = false;
    root.SetLocalScale(Vec3(0.f));
    Tweens* tweens = Engine::CurrentTweens();
    if (!tweens) {
        root.SetLocalScale(Vec3(1.f));
        return;
    }
    m_tween = tweens->Scale(root, Vec3(1.f), kTime).SetUpdate(true).SetLink(window);
}

void PopScale::PopOut(Transform& root, GameObject& window, std::function<void()> done) {
    if (Closing()) return;
    m_tween.Kill();
    Tweens* tweens = Engine::CurrentTweens();
    // Without a tween engine the end scale is set at once and done still runs.
    if (!tweens) {
        m_closing = false;
        root.SetLocalScale(Vec3(0.f));
        if (done) done();
        return;
    }
    m_closing = true;
    m_tween = tweens->Scale(root, Vec3(0.f), kTime)
                  .SetUpdate(true)
                  .SetLink(window)
                  .OnComplete([this, done = std::move(done)] {
                      // Cleared before done, so a PopOut called from inside done is not turned
                      // away.
                      m_closing = false;
                      if (done) done();
                  });
}

}  // namespace fry
