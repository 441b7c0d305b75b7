// Drives the engine without a window: a fixed time step per frame, for tests, tools and scripted runs.
#pragma once

#include <cstdint>

namespace fry {

class Engine;

class HeadlessHost {
public:
    static constexpr float kDefaultStep = 1.f / 60.f;

    explicit HeadlessHost(Engine& engine, float step = kDefaultStep);

    float Step() const { return m_step; }
    void SetStep(float step);
    // Runs n frames (fewer if the game asks to quit); returns the number run.
    int64_t RunFrames(int64_t n);
    // Runs whole frames until at least `seconds` of unscaled time have passed.
    int64_t RunSeconds(double seconds);

private:
    Engine& m_engine;
    float m_step;
};

}  // namespace fry
