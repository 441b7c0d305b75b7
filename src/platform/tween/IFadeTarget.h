// The interface of things a fade tween can animate: anything with an alpha (interface graphics, groups).
#pragma once

#include <memory>

namespace fry {

class Tweens;

class IFadeTarget {
public:
    IFadeTarget() = default;
    // A copy is a different target: no fade runs on it yet.
    IFadeTarget(const IFadeTarget&) {}
    IFadeTarget& operator=(const IFadeTarget&) { return *this; }
    // Ends the fades still running on this target, so that none writes to it after it is gone.
    virtual ~IFadeTarget();

    virtual float GetAlpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;

private:
    friend class Tweens;
    std::weak_ptr<Tweens*> m_fader;  // the tween system that last faded this; expires with it
};

}  // namespace fry
