// Fade targets: ending their fades when they go away.
#include "platform/tween/IFadeTarget.h"

#include "platform/tween/Tweens.h"

namespace fry {

IFadeTarget::~IFadeTarget() {
    if (auto fader = m_fader.lock(); fader && *fader) (*fader)->ForgetFadeTarget(this);
}

}  // namespace fry
