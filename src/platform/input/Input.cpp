// The primary pointer.
#include "platform/input/Input.h"

namespace fry {

// Turns the pointer events queued since the last frame into this frame's state. BeginFrame takes
// the whole queue, clears the pressed and released flags and replays the events in order, while
// the held flag carries over between frames.
void Input::BeginFrame() {
    m_down = false;
    m_up = false;
    m_frameEvents = std::move(m_queue);
    m_queue.clear();
    m_lastFramePosition = m_position;
    for (const PointerEvent& e : m_frameEvents) {
        m_position = e.position;
        switch (e.kind) {
            case PointerEvent::Kind::Down:
                // A second press while held only moves the pointer; the press position stays.
                if (!m_held) {
                    m_down = true;
                    m_held = true;
                    m_pressPosition = e.position;
                    m_lastFramePosition = e.position;  // no jump in the delta on the press
                }
                break;
            case PointerEvent::Kind::Up:
                if (m_held) {
                    m_up = true;
                    m_held = false;
                }
                break;
            case PointerEvent::Kind::Move:
                break;
        }
    }
    m_delta = m_position - m_lastFramePosition;
}

void Input::Reset() {
    *this = Input();
}

}  // namespace fry
