// What a tween animates: the kinds of tween (placement, generic values, fades) behind one small interface.
#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace fry {

class DriverSlot;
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

    // The kinds of tween, each made in the tween's own slot.
    static void Position(DriverSlot& slot, Transform& t, const Vec3& to, bool local);
    static void Rotation(DriverSlot& slot, Transform& t, const Quat& to, bool local);
    static void LookAt(DriverSlot& slot, Transform& t, const Vec3& worldTarget);
    static void Scale(DriverSlot& slot, Transform& t, const Vec3& to);
    static void Path(DriverSlot& slot, Transform& t, std::vector<Vec3> worldPoints);
    static void Float(DriverSlot& slot, std::function<float()> get, std::function<void(float)> set, float to);
    static void Vector2(DriverSlot& slot, std::function<Vec2()> get, std::function<void(Vec2)> set,
                        const Vec2& to);
    static void Vector3(DriverSlot& slot, std::function<Vec3()> get, std::function<void(Vec3)> set,
                        const Vec3& to);
    static void Colour(DriverSlot& slot, std::function<Color()> get, std::function<void(Color)> set,
                       const Color& to);
    static void Value(DriverSlot& slot, float from, float to, std::function<void(float)> onValue);
    static void Fade(DriverSlot& slot, IFadeTarget& target, float to);
};

// Room for a tween's driver inside the tween itself: tweens are kept for reuse, so that making one (a piece
// moving on to its next way point) takes no allocation. A driver too big for it goes on the heap.
class DriverSlot {
public:
    static constexpr std::size_t kBytes = 160;  // the largest driver today takes 136

    DriverSlot() = default;
    ~DriverSlot() { Clear(); }
    DriverSlot(const DriverSlot&) = delete;
    DriverSlot& operator=(const DriverSlot&) = delete;

    template <class D, class... Args>
    void Emplace(Args&&... args) {
        Clear();
        if constexpr (sizeof(D) <= kBytes && alignof(D) <= alignof(std::max_align_t)) {
            m_driver = new (m_storage) D(std::forward<Args>(args)...);
        } else {
            m_driver = new D(std::forward<Args>(args)...);
            m_onHeap = true;
        }
    }
    void Clear() {
        if (!m_driver) return;
        TweenDriver* d = m_driver;
        m_driver = nullptr;  // emptied first: the driver's captures may reach back while they are freed
        if (m_onHeap)
            delete d;
        else
            d->~TweenDriver();
        m_onHeap = false;
    }
    TweenDriver* operator->() const { return m_driver; }
    TweenDriver* get() const { return m_driver; }
    explicit operator bool() const { return m_driver != nullptr; }

private:
    alignas(std::max_align_t) unsigned char m_storage[kBytes];
    TweenDriver* m_driver = nullptr;
    bool m_onHeap = false;
};

}  // namespace fry
