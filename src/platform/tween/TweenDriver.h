// What a tween animates: the kinds of tween (placement, generic values, fades) behind one small interface.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Math.h"

namespace fry {

class IFadeTarget;
class Transform;

class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    // Finds what it animates for this step; false once it is gone (the tween then ends without touching it).
    // Begin and Apply are only called right after a Resolve that returned true.
    virtual bool Resolve() { return true; }
    // Reads the start value.
    virtual void Begin() = 0;
    // Writes the value at eased progress t: 0 is exactly the start value, 1 exactly the end value; eases
    // that overshoot pass values outside [0, 1].
    virtual void Apply(float t) = 0;
    // The object written to (Transform or fade target), so that its tweens can be found when it goes away.
    virtual const void* Subject() const { return nullptr; }

    static std::unique_ptr<TweenDriver> Position(Transform& t, const Vec3& to, bool local);
    static std::unique_ptr<TweenDriver> Rotation(Transform& t, const Quat& to, bool local);
    static std::unique_ptr<TweenDriver> LookAt(Transform& t, const Vec3& worldTarget);
    static std::unique_ptr<TweenDriver> Scale(Transform& t, const Vec3& to);
    static std::unique_ptr<TweenDriver> Path(Transform& t, std::vector<Vec3> worldPoints);
    static std::unique_ptr<TweenDriver> Float(std::function<float()> get, std::function<void(float)> set,
                                              float to);
    static std::unique_ptr<TweenDriver> Vector2(std::function<Vec2()> get, std::function<void(Vec2)> set,
                                                const Vec2& to);
    static std::unique_ptr<TweenDriver> Vector3(std::function<Vec3()> get, std::function<void(Vec3)> set,
                                                const Vec3& to);
    static std::unique_ptr<TweenDriver> Colour(std::function<Color()> get, std::function<void(Color)> set,
                                               const Color& to);
    static std::unique_ptr<TweenDriver> Value(float from, float to, std::function<void(float)> onValue);
    static std::unique_ptr<TweenDriver> Fade(IFadeTarget& target, float to);
};

}  // namespace fry
