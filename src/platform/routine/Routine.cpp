// The routine coroutine: shared frame ownership, nested steps and the waits.
#include "platform/routine/Routine.h"

#include <string>
#include <utility>

#include "platform/core/Log.h"

namespace fry {

// Shares one coroutine frame among Routine copies through a plain int count in its promise, and
// links nested routines into a chain. The first routine in the chain is the root: waits are stored
// there, and its leaf names the routine to resume next. Suspending on a wait returns control to
// whoever resumed the chain, while a step that ends hands control straight to its parent.
Routine::Routine(Handle h) : m_handle(h) {
    if (m_handle) ++m_handle.promise().refs;
}

Routine::Routine(const Routine& other) : m_handle(other.m_handle) {
    if (m_handle) ++m_handle.promise().refs;
}

Routine::Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, nullptr)) {}

// The parameter is already a copy or a moved value, so after the swap its destructor releases the
// frame held before, and self-assignment works too.
Routine& Routine::operator=(Routine other) noexcept {
    std::swap(m_handle, other.m_handle);
    return *this;
}

Routine::~Routine() {
    Release();
}

void Routine::Release() {
    if (!m_handle) return;
    // The handle is cleared before the frame is destroyed, because destroying it runs the
    // destructors of its locals, and those could reach this object again.
    Handle h = std::exchange(m_handle, nullptr);
    if (--h.promise().refs == 0) h.destroy();
}

bool Routine::Done() const {
    // Reads the flag and not the handle's own done(): a stopped routine is still suspended
    // halfway, where done() would be false.
    return !m_handle || m_handle.promise().ended;
}

detail::NestedAwaiter::NestedAwaiter(NestedAwaiter&& other) noexcept
    : m_child(std::move(other.m_child)), m_ran(std::exchange(other.m_ran, false)) {}

detail::NestedAwaiter::~NestedAwaiter() {
    // The awaiting routine's frame is going away in the middle of this step: the step goes with it.
    if (m_ran && !m_child.Done()) {
        Routine::promise_type& c = m_child.m_handle.promise();
        c.ended = true;
        // Copies of the step may outlive the awaiting frame, so its link to that frame is cut.
        c.parent = nullptr;
    }
}

std::coroutine_handle<> detail::NestedAwaiter::await_suspend(Routine::Handle parent) noexcept {
    Routine::promise_type& child = m_child.m_handle.promise();
    Routine::promise_type* root = parent.promise().root;
    if (child.begun) {
        // It runs on its own (or in another routine): wait for its end instead of running it twice.
        root->wait = {detail::WaitKind::Until, 0.f, 0.0, [awaited = m_child] { return awaited.Done(); }};
        // The awaiting routine stays the leaf, and the captured copy keeps the awaited frame alive
        // until the condition is dropped.
        root->leaf = parent;
        return std::noop_coroutine();
    }
    child.begun = true;
    child.parent = parent;
    // Takes the root and not the parent: if A awaits B and B awaits C, C has parent B but root A,
    // so a wait inside C lands where the scheduler looks.
    child.root = root;
    root->leaf = m_child.m_handle;
    m_ran = true;
    return m_child.m_handle;
}

void detail::NestedAwaiter::await_resume() {
    // A step that was already running elsewhere does not rethrow here.
    if (m_ran && m_child.m_handle.promise().error) std::rethrow_exception(m_child.m_handle.promise().error);
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    p.ended = true;
    if (p.parent) {
        // Back to the routine that awaited this step, in the same tick.
        p.root->leaf = p.parent;
        return p.parent;
    }
    return std::noop_coroutine();
}

namespace detail {
void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
    Routine::promise_type* root = h.promise().root;
    root->wait = std::move(wait);
    root->leaf = h;
}
}  // namespace detail

namespace {
float CleanSeconds(float seconds, const char* what) {
    // NaN fails this comparison as well, so it becomes 0 like a negative time.
    if (seconds >= 0.f) return seconds;  // also lets +infinity through: wait for ever
    Log::Warning(std::string(what) + " was given a negative or invalid time; it ends on the next tick");
    return 0.f;
}

detail::RoutineWait ConditionWait(detail::WaitKind kind, std::function<bool()> condition, const char* what) {
    // Calling an empty std::function throws, so it is replaced by a plain one-tick wait.
    if (!condition) {
        Log::Warning(std::string(what) + " was given no condition; it ends on the next tick");
        return {detail::WaitKind::NextFrame, 0.f, 0.0, {}};
    }
    return {kind, 0.f, 0.0, std::move(condition)};
}
}  // namespace

WaitSeconds::WaitSeconds(float seconds)
    : WaitAwaiter{{detail::WaitKind::Seconds, CleanSeconds(seconds, "WaitSeconds"), 0.0, {}}} {}

WaitSecondsRealtime::WaitSecondsRealtime(float seconds)
    : WaitAwaiter{{detail::WaitKind::RealSeconds, CleanSeconds(seconds, "WaitSecondsRealtime"), 0.0, {}}} {}

NextFrame::NextFrame() : WaitAwaiter{{detail::WaitKind::NextFrame, 0.f, 0.0, {}}} {}

WaitUntil::WaitUntil(std::function<bool()> condition)
    : WaitAwaiter{ConditionWait(detail::WaitKind::Until, std::move(condition), "WaitUntil")} {}

WaitWhile::WaitWhile(std::function<bool()> condition)
    : WaitAwaiter{ConditionWait(detail::WaitKind::While, std::move(condition), "WaitWhile")} {}

}  // namespace fry
