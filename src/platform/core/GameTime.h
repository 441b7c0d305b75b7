// Frame time for the game: scaled and unscaled delta, elapsed time, frame count and time scale.
#pragma once

#include <cstdint>

namespace fry {

class GameTime {
public:
    // Called by the frame loop once per frame with the real (already capped) frame time.
    void BeginFrame(float unscaledDelta);

    float DeltaTime() const { return m_deltaTime; }
    float UnscaledDeltaTime() const { return m_unscaledDeltaTime; }
    // Seconds of game time since start (scaled).
    double Time() const { return m_time; }
    double UnscaledTime() const { return m_unscaledTime; }
    int64_t FrameCount() const { return m_frameCount; }
    float TimeScale() const { return m_timeScale; }
    void SetTimeScale(float scale) { m_timeScale = scale >= 0.f ? scale : 0.f; }  // NaN too becomes 0

    void Reset();

private:
    float m_deltaTime = 0.f;
    float m_unscaledDeltaTime = 0.f;
    double m_time = 0.0;
    double m_unscaledTime = 0.0;
    int64_t m_frameCount = 0;
    float m_timeScale = 1.f;
};

}  // namespace fry
