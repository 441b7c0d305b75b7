// Drives the engine without a window.
#include "platform/host/HeadlessHost.h"

#include <cmath>

#include "platform/engine/Engine.h"

namespace fry {

HeadlessHost::HeadlessHost(Engine& engine, float step) : m_engine(engine), m_step(kDefaultStep) {
    SetStep(step);
}

void HeadlessHost::SetStep(float step) {
    if (step > 0.f && std::isfinite(step)) m_step = step;
}

int64_t HeadlessHost::RunFrames(int64_t n) {
    int64_t done = 0;
    for (; done < n && !m_engine.QuitRequested(); ++done)
        m_engine.Frame(m_step);
    return done;
}

int64_t HeadlessHost::RunSeconds(double seconds) {
    // Counting frames rather than adding up floats keeps runs of the same length identical.
    const auto frames = static_cast<int64_t>(std::ceil(seconds / m_step - 1e-9));
    return RunFrames(frames);
}

}  // namespace fry
