// The coroutine type of delayed routines and the waits a routine can co_await.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace fry {

class Routines;
class Routine;

namespace detail {

class NestedAwaiter;

enum class WaitKind { None, Seconds, RealSeconds, NextFrame, Until, While };

// What a suspended routine waits for; the scheduler checks it once per tick.
struct RoutineWait {
    WaitKind kind = WaitKind::None;
    float seconds = 0.f;
    double elapsed = 0.0;  // double: many small frame times must still reach the target exactly
    std::function<bool()> condition;
};

}  // namespace detail

// A routine: a function returning Routine that co_awaits waits. Copies share one coroutine frame, which is
// freed when the last copy goes; the scheduler keeps one copy while the routine runs.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(const Routine& other);
    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine other) noexcept;
    ~Routine();

    bool Valid() const { return static_cast<bool>(m_handle); }
    // Ended: ran to its end, ended by an exception, or stopped. An empty routine counts as done.
    bool Done() const;
    // Same coroutine frame.
    bool operator==(const Routine& other) const { return m_handle == other.m_handle; }

    // Awaiting a fresh routine runs it at once as a nested step until it ends; an exception escaping it
    // comes out of the co_await. Awaiting one that already runs elsewhere waits (ticks) until it ends.
    detail::NestedAwaiter operator co_await() const;

private:
    friend class Routines;
    friend class detail::NestedAwaiter;
    friend struct promise_type;
    explicit Routine(Handle h);
    void Release();

    Handle m_handle;
};

struct Routine::promise_type {
    int refs = 0;
    bool begun = false;  // resumed once, by the scheduler or as a nested step
    bool ended = false;
    promise_type* root = this;                   // the routine the scheduler runs; wait and leaf live there
    std::coroutine_handle<promise_type> parent;  // the routine awaiting this one as a nested step
    std::coroutine_handle<promise_type> leaf;  // on the root: the innermost routine, resumed on the next tick
    detail::RoutineWait wait;                  // on the root
    std::exception_ptr error;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
};

namespace detail {
// Runs another routine as a nested step of the awaiting one.
class NestedAwaiter {
public:
    explicit NestedAwaiter(Routine child) : m_child(std::move(child)) {}
    NestedAwaiter(NestedAwaiter&& other) noexcept;
    NestedAwaiter(const NestedAwaiter&) = delete;
    NestedAwaiter& operator=(const NestedAwaiter&) = delete;
    NestedAwaiter& operator=(NestedAwaiter&&) = delete;
    ~NestedAwaiter();
    bool await_ready() const noexcept { return m_child.Done(); }
    std::coroutine_handle<> await_suspend(Routine::Handle parent) noexcept;
    void await_resume();

private:
    Routine m_child;
    bool m_ran = false;  // we started it, so its ending and its exception are ours
};
}  // namespace detail

inline detail::NestedAwaiter Routine::operator co_await() const {
    return detail::NestedAwaiter(*this);
}

namespace detail {
// The common part of the waits: stores what to wait for on the root routine.
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes on the first tick where the game time passed since the wait began reaches `seconds`
// (0: the next tick). Game time stands still at time scale 0.
struct WaitSeconds : detail::WaitAwaiter {
    explicit WaitSeconds(float seconds);
};
// The same in unscaled (real) time.
struct WaitSecondsRealtime : detail::WaitAwaiter {
    explicit WaitSecondsRealtime(float seconds);
};
// Resumes on the next tick.
struct NextFrame : detail::WaitAwaiter {
    NextFrame();
};
// Checks the condition on each tick from the next one on and resumes on the first where it holds.
struct WaitUntil : detail::WaitAwaiter {
    explicit WaitUntil(std::function<bool()> condition);
};
// Resumes on the first tick (from the next one on) where the condition no longer holds.
struct WaitWhile : detail::WaitAwaiter {
    explicit WaitWhile(std::function<bool()> condition);
};

}  // namespace fry
