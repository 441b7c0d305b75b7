// Frame time for the game.
#include "platform/core/GameTime.h"

namespace fry {

void GameTime::BeginFrame(float unscaledDelta) {
    if (!(unscaledDelta >= 0.f)) unscaledDelta = 0.f;  // also rejects NaN
    m_unscaledDeltaTime = unscaledDelta;
    m_deltaTime = unscaledDelta * m_timeScale;
    m_unscaledTime += unscaledDelta;
    m_time += m_deltaTime;
    ++m_frameCount;
}

void GameTime::Reset() {
    *this = GameTime();
}

}  // namespace fry
