// The kinds of tween: transform placement (linked to the object by handle), generic values and fades.
#include "platform/tween/TweenDriver.h"

#include <cmath>
#include <utility>

#include "platform/scene/CachedHandle.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/IFadeTarget.h"
#include "platform/tween/TweenPath.h"

namespace fry {

namespace {

// Exact at both ends, so that a finished tween lands on the very value it was given.
template <class T>
T Lerp(const T& a, const T& b, float t) {
    if (t == 0.f) return a;
    // In floating point a + (b - a) need not equal b, so the end value is returned directly.
    // Values outside [0, 1] go on along the line: from 0 to 10, t = 1.1 gives 11.
    if (t == 1.f) return b;
    return a + (b - a) * t;
}

// Spherical interpolation between two fixed rotations, the shortest way round; extrapolates for eases
// that overshoot. The arc is measured once, so each step costs two sines.
class RotationArc {
public:
    void Set(const Quat& from, const Quat& to) {
        m_from = from;
        m_to = to;
        m_towards = to;
        float cosine = glm::dot(from, to);
        // A quaternion and its negation are the same rotation, and a negative dot product means
        // that the negated one is nearer. For a dot of -0.8 the flip leaves an arc of acos(0.8),
        // about 0.64 radians, instead of about 2.5.
        if (cosine < 0.f) {
            m_towards = -to;
            cosine = -cosine;
        }
        // Nearly the same rotation: straight blending is exact enough and avoids dividing by a tiny sine.
        m_angle = cosine < 0.9995f ? std::acos(cosine) : 0.f;
        // An angle of zero doubles as the mark for At to use the plain weights, so the inverse
        // sine is not read in that case.
        m_invSin = m_angle > 0.f ? 1.f / std::sin(m_angle) : 0.f;
    }
    Quat At(float t) const {
        if (t == 0.f) return m_from;
        // Returns m_to rather than m_towards, so the caller gets the quaternion with the sign it
        // gave.
        if (t == 1.f) return m_to;
        float wa = 1.f - t;
        float wb = t;
        // The weights are sin((1-t)*angle)/sin(angle) and sin(t*angle)/sin(angle). With t = 1.1
        // the first turns negative, which carries the rotation past its end.
        if (m_angle > 0.f) {
            wa = std::sin(wa * m_angle) * m_invSin;
            wb = std::sin(wb * m_angle) * m_invSin;
        }
        const Quat& a = m_from;
        const Quat& c = m_towards;
        // Plain weights cut across the arc and give a quaternion slightly shorter than one, so the
        // length is restored here.
        return glm::normalize(
            Quat(wa * a.w + wb * c.w, wa * a.x + wb * c.x, wa * a.y + wb * c.y, wa * a.z + wb * c.z));
    }

private:
    Quat m_from{1.f, 0.f, 0.f, 0.f};
    Quat m_to{1.f, 0.f, 0.f, 0.f};
    Quat m_towards{1.f, 0.f, 0.f, 0.f};  // m_to or its negation, whichever is nearer m_from
    float m_angle = 0.f;
    float m_invSin = 0.f;
};

// A tween on a transform, reached through its object's handle: a destroyed object is never touched.
class TransformDriver : public TweenDriver {
public:
    // The scene is kept by plain pointer and used by every Resolve, so it has to outlive the
    // driver.
    explicit TransformDriver(Transform& t)
        : m_scene(&t.gameObject().GetScene()), m_object(t.gameObject().Handle()), m_key(&t) {}
    // Looks the transform up afresh for each step and keeps it for the Begin and Apply that
    // follow. When the object is gone the pointer becomes null, so Target must not be used after a
    // false result.
    bool Resolve() override {
        GameObject* go = m_object.Get(*m_scene);
        m_transform = go ? &go->transform() : nullptr;
        return m_transform != nullptr;
    }
    const void* Subject() const override { return m_key; }

protected:
    Transform& Target() const { return *m_transform; }

private:
    Scene* m_scene;
    CachedHandle m_object;
    // Serves only as an address to compare: it is never dereferenced here, so it may stay behind
    // after the transform is destroyed.
    const Transform* m_key;
    Transform* m_transform = nullptr;
};

// The end value is fixed when the driver is made, while the start is read in Begin. The same flag
// picks local or world space for both reading and writing; mixing them would make the object jump
// under a moved parent.
class PositionDriver final : public TransformDriver {
public:
    PositionDriver(Transform& t, const Vec3& to, bool local) : TransformDriver(t), m_to(to), m_local(local) {}
    void Begin() override { m_from = m_local ? Target().LocalPosition() : Target().Position(); }
    void Apply(float t) override {
        const Vec3 p = Lerp(m_from, m_to, t);
        if (m_local)
            Target().SetLocalPosition(p);
        else
            Target().SetPosition(p);
    }

private:
    Vec3 m_from{0.f};
    Vec3 m_to;
    bool m_local;
};

// The arc can be measured only in Begin, because it needs the start rotation; until then m_to
// holds the end in the space that m_local selects.
class RotationDriver final : public TransformDriver {
public:
    RotationDriver(Transform& t, const Quat& to, bool local) : TransformDriver(t), m_to(to), m_local(local) {}
    void Begin() override { m_arc.Set(m_local ? Target().LocalRotation() : Target().Rotation(), m_to); }
    void Apply(float t) override {
        const Quat q = m_arc.At(t);
        if (m_local)
            Target().SetLocalRotation(q);
        else
            Target().SetRotation(q);
    }

private:
    RotationArc m_arc;
    Quat m_to;
    bool m_local;
};

class LookAtDriver final : public TransformDriver {
public:
    LookAtDriver(Transform& t, const Vec3& target) : TransformDriver(t), m_target(target) {}
    void Begin() override {
        // The facing is fixed at the start; a target at the object's own place keeps the current facing.
        const Quat from = Target().Rotation();
        const Vec3 dir = m_target - Target().Position();
        // With `from` at both ends the arc has no length, so each step writes the starting
        // rotation back, and turns made by other code in the meantime are overwritten.
        m_arc.Set(from, glm::length(dir) < 1e-6f ? from : math::LookRotation(dir));
    }
    void Apply(float t) override { Target().SetRotation(m_arc.At(t)); }

private:
    Vec3 m_target;
    RotationArc m_arc;
};

class ScaleDriver final : public TransformDriver {
public:
    ScaleDriver(Transform& t, const Vec3& to) : TransformDriver(t), m_to(to) {}
    void Begin() override { m_from = Target().LocalScale(); }
    void Apply(float t) override { Target().SetLocalScale(Lerp(m_from, m_to, t)); }

private:
    Vec3 m_from{1.f};
    Vec3 m_to;
};

class PathDriver final : public TransformDriver {
public:
    PathDriver(Transform& t, std::vector<Vec3> points) : TransformDriver(t), m_points(std::move(points)) {}
    // The object's current position becomes the first point of the curve. One way point therefore
    // gives a straight line, and an empty list gives a single point, at which Apply holds the
    // object.
    void Begin() override {
        std::vector<Vec3> all;
        all.reserve(m_points.size() + 1);
        all.push_back(Target().Position());
        all.insert(all.end(), m_points.begin(), m_points.end());
        m_path = TweenPath(std::move(all));
        // The way points are spent after this, so Begin can run only once per driver: a second
        // call would build a path from the current position alone.
        m_points.clear();
    }
    // Constant speed: the eased progress is a fraction of the arc length (clamped: a path has no overshoot).
    void Apply(float t) override { Target().SetPosition(m_path.PointAt(t)); }

private:
    std::vector<Vec3> m_points;
    TweenPath m_path;
};

// T needs a default value, addition, subtraction and multiplication by a float, as Lerp uses them.
// Resolve and Subject stay those of the base class, so this driver cannot notice that its owner is
// gone: whatever the callbacks capture must live as long as they may be called. Both must be set,
// since calling an empty std::function throws.
template <class T>
class AccessorDriver final : public TweenDriver {
public:
    AccessorDriver(std::function<T()> get, std::function<void(T)> set, const T& to)
        : m_get(std::move(get)), m_set(std::move(set)), m_to(to) {}
    void Begin() override { m_from = m_get(); }
    void Apply(float t) override { m_set(Lerp(m_from, m_to, t)); }

private:
    std::function<T()> m_get;
    std::function<void(T)> m_set;
    T m_from{};
    T m_to;
};

// Both ends are given by the caller, so Begin has nothing to read; the callback is the only output
// and must not be empty.
class ValueDriver final : public TweenDriver {
public:
    ValueDriver(float from, float to, std::function<void(float)> onValue)
        : m_from(from), m_to(to), m_onValue(std::move(onValue)) {}
    void Begin() override {}
    void Apply(float t) override { m_onValue(Lerp(m_from, m_to, t)); }

private:
    float m_from;
    float m_to;
    std::function<void(float)> m_onValue;
};

class FadeDriver final : public TweenDriver {
public:
    FadeDriver(IFadeTarget& target, float to) : m_target(&target), m_to(to) {}
    void Begin() override { m_from = m_target->GetAlpha(); }
    void Apply(float t) override { m_target->SetAlpha(Lerp(m_from, m_to, t)); }
    // This is the address of the IFadeTarget part, which can differ from that of the whole object
    // when a class has several bases, so it has to be compared with an IFadeTarget pointer.
    const void* Subject() const override { return m_target; }

private:
    IFadeTarget* m_target;  // the target ends its fades when it goes away (IFadeTarget's destructor)
    float m_from = 1.f;
    float m_to;
};

}  // namespace

// Like the makers below, it replaces whatever the slot held. Emplace destroys the old driver
// before building the new one, so no argument may refer to something that the old driver owns.
void TweenDriver::Position(DriverSlot& slot, Transform& t, const Vec3& to, bool local) {
    slot.Emplace<PositionDriver>(t, to, local);
}
void TweenDriver::Rotation(DriverSlot& slot, Transform& t, const Quat& to, bool local) {
    slot.Emplace<RotationDriver>(t, to, local);
}
void TweenDriver::LookAt(DriverSlot& slot, Transform& t, const Vec3& worldTarget) {
    slot.Emplace<LookAtDriver>(t, worldTarget);
}
void TweenDriver::Scale(DriverSlot& slot, Transform& t, const Vec3& to) {
    slot.Emplace<ScaleDriver>(t, to);
}
// The list is moved all the way into the driver, so the points are not copied on this way.
void TweenDriver::Path(DriverSlot& slot, Transform& t, std::vector<Vec3> worldPoints) {
    slot.Emplace<PathDriver>(t, std::move(worldPoints));
}
void TweenDriver::Float(DriverSlot& slot, std::function<float()> get, std::function<void(float)> set,
                        float to) {
    slot.Emplace<AccessorDriver<float>>(std::move(get), std::move(set), to);
}
void TweenDriver::Vector2(DriverSlot& slot, std::function<Vec2()> get, std::function<void(Vec2)> set,
                          const Vec2& to) {
    slot.Emplace<AccessorDriver<Vec2>>(std::move(get), std::move(set), to);
}
void TweenDriver::Vector3(DriverSlot& slot, std::function<Vec3()> get, std::function<void(Vec3)> set,
                          const Vec3& to) {
    slot.Emplace<AccessorDriver<Vec3>>(std::move(get), std::move(set), to);
}
void TweenDriver::Colour(DriverSlot& slot, std::function<Color()> get, std::function<void(Color)> set,
                         const Color& to) {
    slot.Emplace<AccessorDriver<Color>>(std::move(get), std::move(set), to);
}
void TweenDriver::Value(DriverSlot& slot, float from, float to, std::function<void(float)> onValue) {
    slot.Emplace<ValueDriver>(from, to, std::move(onValue));
}
// Stores only the target's address. The target's destructor reaches the tween system through its
// m_fader, which is not set here, so whoever starts a fade has to see to that link.
void TweenDriver::Fade(DriverSlot& slot, IFadeTarget& target, float to) {
    slot.Emplace<FadeDriver>(target, to);
}

}  // namespace fry
