// The routine scheduler: start order, waits, stopping with deferred frame release, escaped exceptions.
#include "platform/routine/Routines.h"

#include <algorithm>
#include <utility>

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

namespace fry {

namespace {
// Keeps started routines in a list and runs each one from wait to wait. Launch runs the first
// stretch at once; after that Tick asks Due whether a wait is over and Resume continues at the
// root's leaf. Ending a routine just marks its entry, and Purge removes it and drops its frame
// reference when m_depth is back at 0, so a frame is not destroyed under code still running in it.
// Until then indexes into the list stay valid.
std::string Label(uint64_t id, const std::string& name) {
    return name.empty() ? "Routine #" + std::to_string(id) : "Routine '" + name + "'";
}

std::string Describe(const std::exception_ptr& error) {
    try {
        // Rethrowing is how the type behind an exception_ptr is reached; the pointer must not be
        // null.
        std::rethrow_exception(error);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown exception";
    }
}

// Whether the wait is over on this tick; time waits add this tick's time first.
bool Due(detail::RoutineWait& w, float dt, float udt) {
    switch (w.kind) {
        case detail::WaitKind::Seconds:
            // With a wait of 0.1 and ticks of 0.04 the sum goes 0.04, 0.08, 0.12, so the third
            // tick is due. A wait of 0 is due on its first check even when dt is 0.
            w.elapsed += dt;
            return w.elapsed >= w.seconds;
        case detail::WaitKind::RealSeconds:
            w.elapsed += udt;
            return w.elapsed >= w.seconds;
        case detail::WaitKind::Until:
            return w.condition();
        case detail::WaitKind::While:
            return !w.condition();
        case detail::WaitKind::NextFrame:
        case detail::WaitKind::None:
            break;
    }
    return true;
}
}  // namespace

Routines::~Routines() {
    StopAll();
}

RoutineHandle Routines::Start(Routine routine, std::string name) {
    return Launch(std::move(routine), std::move(name), nullptr);
}

RoutineHandle Routines::Start(Routine routine, std::string name, const GameObject& owner) {
    return Launch(std::move(routine), std::move(name), &owner);
}

RoutineHandle Routines::Launch(Routine routine, std::string name, const GameObject* owner) {
    if (!routine.Valid()) {
        Log::Warning("Routines::Start was given an empty routine" +
                     (name.empty() ? std::string() : " ('" + name + "')"));
        return {};
    }
    Routine::promise_type& p = routine.m_handle.promise();
    // Also true for a routine that was run as a nested step, since both ways of starting set this
    // flag.
    if (p.begun) {
        Log::Warning("Routines::Start was given a routine that has already run" +
                     (name.empty() ? std::string() : " ('" + name + "')") + "; a routine runs once");
        return {};
    }
    p.begun = true;
    p.leaf = routine.m_handle;
    const uint64_t id = m_nextId++;
    Entry e{id, std::move(name), std::move(routine), true, nullptr, {}};
    // The owner is kept as a handle with its scene, so Tick can ask whether the object still
    // exists without touching a pointer to it.
    if (owner) {
        e.ownerScene = &owner->GetScene();
        e.owner = owner->Handle();
    }
    m_entries.push_back(std::move(e));
    ++m_running;
    // The entry is in the list before its code runs, so that code can already stop it by name. If
    // it ends here, the returned id simply names a routine that is no longer running.
    Resume(m_entries.size() - 1);
    Purge();
    return {id};
}

void Routines::Resume(size_t index) {
    // The handle is copied out because routine code may start others and so reallocate m_entries.
    Routine::Handle root = m_entries[index].routine.m_handle;
    ++m_depth;
    root.promise().leaf.resume();
    --m_depth;
    // Entries are only appended while routine code runs, so the index still holds.
    Entry& e = m_entries[index];
    // False while the root or one of its nested steps is suspended on a wait.
    if (!root.done()) return;
    if (root.promise().error)
        Fail(e, root.promise().error);
    else
        End(e);
}

void Routines::End(Entry& e) {
    // A routine that stopped itself and then ran to its end arrives here twice; the counters must
    // move once.
    if (!e.running) return;
    e.running = false;
    --m_running;
    ++m_ended;
    // Mark the whole chain of nested steps, so that copies held elsewhere report it done.
    Routine::promise_type& root = e.routine.m_handle.promise();
    // The walk goes from the innermost step up through the parents to the root, whose parent is
    // null.
    for (Routine::Handle h = root.leaf; h; h = h.promise().parent)
        h.promise().ended = true;
    root.ended = true;
    root.wait.condition = nullptr;
}

void Routines::Fail(Entry& e, std::exception_ptr error) {
    Log::Error(Label(e.id, e.name) + " ended by an exception: " + Describe(error));
    End(e);
}

void Routines::Purge() {
    if (m_depth > 0 || m_ended == 0) return;
    std::vector<Entry> ended;
    size_t kept = 0;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].running) {
            // Keeps start order, which Find relies on. With A running, B ended and C running, C
            // moves to slot 1 and the tail from slot 2 is erased. The overwritten slot was moved
            // from earlier, so no frame is freed in this loop.
            if (kept != i) m_entries[kept] = std::move(m_entries[i]);
            ++kept;
        } else {
            ended.push_back(std::move(m_entries[i]));
        }
    }
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(kept), m_entries.end());
    m_ended = 0;
    // Freeing frames runs their locals' destructors, which may start or stop routines: the list is whole by
    // now.
    ended.clear();
}

Routines::Entry* Routines::Find(uint64_t id) {
    // Binary search over ascending ids. The result may be an entry that has ended but is not yet
    // purged, so callers check running; the pointer holds until the list grows or is purged.
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), id,
                               [](const Entry& e, uint64_t v) { return e.id < v; });
    return it != m_entries.end() && it->id == id ? &*it : nullptr;
}

const Routines::Entry* Routines::Find(uint64_t id) const {
    return const_cast<Routines*>(this)->Find(id);
}

bool Routines::Stop(RoutineHandle handle) {
    Entry* e = handle ? Find(handle.id) : nullptr;
    if (!e || !e->running) return false;
    End(*e);
    Purge();
    return true;
}

bool Routines::Stop(const Routine& routine) {
    if (!routine.Valid()) return false;
    for (Entry& e : m_entries) {
        if (!e.running) continue;
        bool match = e.routine == routine;
        for (Routine::Handle h = e.routine.m_handle.promise().leaf; h && !match; h = h.promise().parent)
            match = h == routine.m_handle;
        // Matching a nested step ends the whole chain above it. The loop is left right after
        // Purge, which may have moved the entries.
        if (match) {
            End(e);
            Purge();
            return true;
        }
    }
    return false;
}

int Routines::StopByName(const std::string& name) {
    int n = 0;
    for (Entry& e : m_entries)
        if (e.running && e.name == name) {
            End(e);
            ++n;
        }
    // Purging waits until the loop is over, as it would shift entries under the iteration.
    Purge();
    return n;
}

void Routines::StopAll() {
    for (Entry& e : m_entries)
        End(e);
    Purge();
}

bool Routines::IsRunning(RoutineHandle handle) const {
    const Entry* e = handle ? Find(handle.id) : nullptr;
    return e && e->running;
}

void Routines::Tick(float deltaTime, float unscaledDeltaTime) {
    if (m_ticking) {
        Log::Warning("Routines::Tick was called from inside a routine; ignored");
        return;
    }
    m_ticking = true;
    // Held for the whole tick, so stops made by conditions or routines leave the entries in place
    // and i keeps its meaning.
    ++m_depth;
    const size_t count = m_entries.size();  // routines started during this tick wait for the next
    for (size_t i = 0; i < count; ++i) {
        if (!m_entries[i].running) continue;
        if (m_entries[i].ownerScene && !m_entries[i].ownerScene->Get(m_entries[i].owner)) {
            End(m_entries[i]);
            continue;
        }
        // This refers into the coroutine frame, not into m_entries, so it survives a condition
        // that starts routines.
        Routine::promise_type& root = m_entries[i].routine.m_handle.promise();
        bool due = false;
        try {
            due = Due(root.wait, deltaTime, unscaledDeltaTime);
        } catch (...) {
            // An exception from a condition ends just that routine; the others still get their
            // turn.
            Fail(m_entries[i], std::current_exception());
            continue;
        }
        // A condition may have stopped this very routine.
        if (!due || !m_entries[i].running) continue;
        // Cleared before resuming, because the resumed code stores its next wait in the same
        // place.
        root.wait = {};
        Resume(i);
    }
    --m_depth;
    m_ticking = false;
    Purge();
}

}  // namespace fry
