// The scheduler of delayed routines: starts them, resumes them when their wait is over, stops them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/routine/Routine.h"
#include "platform/scene/GameObject.h"

namespace fry {

class Scene;

// Names one started routine; 0 is none. Ids are never reused.
struct RoutineHandle {
    uint64_t id = 0;
    bool operator==(const RoutineHandle&) const = default;
    explicit operator bool() const { return id != 0; }
};

class Routines {
public:
    Routines() = default;
    ~Routines();
    Routines(const Routines&) = delete;
    Routines& operator=(const Routines&) = delete;

    // Runs the routine at once up to its first wait (one without waits ends here) and keeps it until it ends.
    // A routine can be started once; an empty or already started one gives the none handle.
    RoutineHandle Start(Routine routine, std::string name = {});
    // The same, tied to a scene object: once it is destroyed the routine is stopped before it would resume,
    // so a component's routine never runs on after its object is gone.
    RoutineHandle Start(Routine routine, std::string name, const GameObject& owner);

    // A stopped routine never resumes; its frame is freed once no routine code is running. Safe from inside
    // any routine, including the one being stopped (it carries on only to its next wait).
    bool Stop(RoutineHandle handle);
    // Stops the started routine this is, or the one it runs inside as a nested step.
    bool Stop(const Routine& routine);
    // Every running routine started under that name; returns how many.
    int StopByName(const std::string& name);
    void StopAll();

    bool IsRunning(RoutineHandle handle) const;
    int Count() const { return m_running; }

    // Once per frame, after the component updates: resumes in start order every routine whose wait is over.
    // Routines started during the tick wait for the next one.
    void Tick(float deltaTime, float unscaledDeltaTime);

private:
    struct Entry {
        uint64_t id;
        std::string name;
        Routine routine;
        bool running = true;
        Scene* ownerScene = nullptr;  // set when tied to an object
        ObjectHandle owner;
    };

    RoutineHandle Launch(Routine routine, std::string name, const GameObject* owner);
    Entry* Find(uint64_t id);
    const Entry* Find(uint64_t id) const;
    void Resume(size_t index);
    void End(Entry& e);
    void Fail(Entry& e, std::exception_ptr error);
    // Frees ended routines; only when no routine code is on the stack.
    void Purge();

    std::vector<Entry> m_entries;  // in start order, so ids are ascending
    uint64_t m_nextId = 1;
    int m_running = 0;
    int m_ended = 0;  // ended entries not yet purged
    int m_depth = 0;  // routine code being run (Start or Tick); frames are freed only at 0
    bool m_ticking = false;
};

}  // namespace fry
