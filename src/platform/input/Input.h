// The primary pointer (left mouse button or first touch): pressed, held and released this frame, and where.
#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace fry {

// Screen pixels, origin at the bottom-left corner of the window.
struct PointerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind;
    Vec2 position;
};

class Input {
public:
    // Hosts and test drivers queue events here; real and injected input take the same path.
    void QueueDown(Vec2 screen) { m_queue.push_back({PointerEvent::Kind::Down, screen}); }
    void QueueMove(Vec2 screen) { m_queue.push_back({PointerEvent::Kind::Move, screen}); }
    void QueueUp(Vec2 screen) { m_queue.push_back({PointerEvent::Kind::Up, screen}); }

    // Start of a frame: applies the queued events. A press and a release queued in the same frame both
    // show (pressed and released this frame), so a quick click is never lost.
    void BeginFrame();

    bool GetPointerDown() const { return m_down; }  // pressed this frame
    bool GetPointer() const { return m_held; }      // held now
    bool GetPointerUp() const { return m_up; }      // released this frame
    Vec2 PointerPosition() const { return m_position; }
    Vec2 PointerDelta() const { return m_delta; }
    // Where the current or last press started.
    Vec2 PressPosition() const { return m_pressPosition; }

    // Events applied this frame, in order (the UI event system replays them).
    const std::vector<PointerEvent>& FrameEvents() const { return m_frameEvents; }
    void Reset();

private:
    std::vector<PointerEvent> m_queue;
    std::vector<PointerEvent> m_frameEvents;
    Vec2 m_position{0.f};
    Vec2 m_lastFramePosition{0.f};
    Vec2 m_delta{0.f};
    Vec2 m_pressPosition{0.f};
    bool m_down = false;
    bool m_held = false;
    bool m_up = false;
};

}  // namespace fry
