// One click listener on one button, added and removed as a pair by the window that owns it.
#pragma once

#include <functional>

namespace fry {

class Button;

// A window listens while it is open: Listen in InitMsg, Stop in ClearMsg. A missing button is skipped.
class ClickListener {
public:
    void Listen(Button* button, std::function<void()> action);
    void Stop();
    bool IsListening() const { return m_id != 0; }

private:
    Button* m_button = nullptr;
    int m_id = 0;
};

}  // namespace fry
