// One animation clip: keyframed curves that place child objects, and named events at set times.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace fry {

// Which local value of the child a curve drives.
enum class CurveProperty { Position, Rotation, Scale };  // Rotation: Euler angles in degrees

struct CurveKey {
    float time = 0.f;  // seconds from the start of the clip
    Vec3 value{0.f};
};

struct AnimationCurve {
    std::string path;  // child of the animated object, "Arm/Hand"; empty: the object itself
    CurveProperty property = CurveProperty::Position;
    std::vector<CurveKey> keys;  // at least one, times never going down

    // Linear between keys; the first value before the first key and the last after the last.
    Vec3 Sample(float time) const;
    // The same, with the key search starting from `segment`, the segment (key i to i + 1) found the last
    // time, which the caller keeps and this updates: a clip played forward stays in its segment or moves on
    // to the next, so most frames search nothing.
    Vec3 Sample(float time, uint32_t& segment) const;
    // A Rotation curve's turn at `time`: the rotation of Sample's angles. Between two keys that differ in one
    // angle only, by less than half a turn (a swing, a wriggle, a spin in steps), that is exactly the even
    // turn from one key's rotation to the next, so it is interpolated as such from rotations worked out
    // once, without converting angles every frame; other segments convert the sampled angles.
    Quat SampleRotation(float time) const;
    Quat SampleRotation(float time, uint32_t& segment) const;

    // Worked out from the keys on the first SampleRotation (the keys are final by then): per key its
    // rotation, per segment (key i to i + 1) how to interpolate it.
    struct Turn {
        bool direct = false;  // one angle changes, by less than half a turn
        float angle = 0.f;    // half the turn, the arc between the two quaternions
        float invSin = 0.f;   // 1 / sin(angle); 0 when the turn is too small to need it
    };
    mutable std::vector<Quat> keyRotations;
    mutable std::vector<Turn> turns;

    // Every key holds the same value: the curve gives one pose whatever the time (worked out on the first
    // call, when the keys are final).
    bool Constant() const;

private:
    // The segment that holds a time strictly between the first and the last key's: the last key at or
    // before it and the one after (the first key after it, as a search from the start would find).
    size_t Segment(float time, uint32_t& hint) const;
    void PrepareRotations() const;
    mutable signed char m_constant = -1;  // -1: not worked out yet
};

struct AnimationEvent {
    float time = 0.f;
    std::string name;
};

class AnimationClip {
public:
    std::string name;
    float duration = 1.f;  // seconds, above zero
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;  // sorted by time; equal times keep the authored order

    // The time inside the clip at `elapsed` seconds since it began: wrapped when it loops, else held at the
    // end.
    float LocalTime(double elapsed) const;
    // The same, given the start of the loop found the last time (0 at first), which the caller keeps and this
    // updates: within one loop that is a subtraction, exactly the remainder a division would find.
    float LocalTime(double elapsed, double& loopStart) const;
    // Some curve changes over time (see AnimationCurve::Constant): otherwise the clip holds one pose.
    bool Moves() const;

    // Appends the events met while the elapsed time moves from `from` to `to` (to >= from), in time order:
    // those after `from` up to and including `to`, and with `includeFrom` also those exactly at `from` (the
    // first step after the clip began). A looping clip meets its events again on every loop; a step longer
    // than kMaxLoopsPerStep loops keeps only the events of its last loops and returns false.
    static constexpr int kMaxLoopsPerStep = 1000;
    bool CollectEvents(double from, double to, bool includeFrom,
                       std::vector<const AnimationEvent*>& out) const;

private:
    static constexpr double kExactLoops = 536870912.0;  // 2^29: below it LocalTime needs no fmod
    mutable signed char m_moves = -1;                   // -1: not worked out yet
};

}  // namespace fry
