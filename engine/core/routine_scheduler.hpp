#pragma once
// The host's timed routines: each a stack of coroutine frames (a nested routine runs on top of
// its caller) owned by a component. Every component keeps the list of its own, so stopping one
// component's routines costs only those, however many others are alive.
#include <memory>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/time.hpp"

namespace engine {

class Component;

struct RoutineTask {
    RoutineId id = 0;
    Handle<Component> owner;
    std::vector<Routine::Handle> stack;
    bool running = false;
    bool cancelled = false;
    bool finished() const { return stack.empty(); }
    void DestroyFrames();
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler() { Clear(); }
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait; 0 when it finished there.
    RoutineId Start(Component& owner, Routine::Handle routine);
    void Stop(RoutineId id);
    void Stop(Component& owner, RoutineId id);  // looks only among the owner's
    void StopAll(const Component& owner);
    // Due routines go on: waits on time, frames and conditions, or the end-of-frame ones.
    void Resume(bool endOfFrame);
    size_t running() const;
    void Clear();

private:
    using Task = RoutineTask;

    void Step(Task& task);
    bool IsDue(const Task& task, bool endOfFrame) const;
    void UpdateClock() const;
    void Cancel(Task& task);
    void Forget(const Task& task);

    const Time& time_;
    std::vector<std::unique_ptr<Task>> tasks_;
    RoutineId lastId_ = 0;
};

}  // namespace engine
