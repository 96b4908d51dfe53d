/*
 * Runs routines cooperatively: starting one steps it at once, and later rounds of Resume step
 * those whose wait is over. The tasks belong to tasks_, while each component holds plain pointers
 * to its own, so a task has to leave its owner's list before it is freed. Stopping only empties a
 * task's stack, at once or when it yields; the entry stays in both lists until the sweep that ends
 * Resume.
 */
#include "engine/core/routine_scheduler.hpp"

#include <algorithm>
#include <exception>

#include "engine/core/component.hpp"
#include "engine/core/log.hpp"

namespace engine {

// Innermost frame first, since a nested routine may refer to locals of the caller below it.
void RoutineTask::DestroyFrames() {
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) it->destroy();
    stack.clear();
}

void RoutineScheduler::UpdateClock() const {
    auto& clock = detail::CurrentRoutineClock();
    clock.gameTime = time_.time;
    clock.realTime = time_.realtimeSinceStartup;
    clock.frame = time_.frameCount;
}

RoutineId RoutineScheduler::Start(Component& owner, Routine::Handle routine) {
    auto task = std::make_unique<Task>();
    task->id = ++lastId_;
    task->owner = &owner;
    task->stack.push_back(routine);
    // Refers to the task, not its slot: a routine that starts another can make tasks_ reallocate
    // during Step.
    Task& ref = *task;
    tasks_.push_back(std::move(task));
    owner.routines_.push_back(&ref);
    UpdateClock();
    Step(ref);
    return ref.id;
}

void RoutineScheduler::Step(Task& task) {
    task.running = true;
    while (!task.stack.empty() && !task.cancelled) {
        Routine::Handle top = task.stack.back();
        // A routine that suspends without setting a wait keeps this empty one, which IsDue treats
        // as due in the next round that is not the end-of-frame one.
        top.promise().wait = std::monostate{};
        top.resume();
        if (top.promise().error) {
            try {
                std::rethrow_exception(top.promise().error);
            } catch (const std::exception& e) {
                log::Error("a routine failed: ", e.what());
            } catch (...) {
                log::Error("a routine failed");
            }
            // An error ends the whole stack: the callers of a failed nested routine are not
            // resumed.
            task.cancelled = true;
            break;
        }
        if (top.done()) {
            top.destroy();
            task.stack.pop_back();
            continue;  // the parent goes on at once
        }
        if (auto child = top.promise().child) {
            // Cleared so the same child is not pushed again when the parent next suspends.
            top.promise().child = {};
            task.stack.push_back(child);
            continue;  // a nested routine runs at once up to its first wait
        }
        break;
    }
    task.running = false;
    if (task.cancelled) task.DestroyFrames();
}

// The stack must not be empty, which Resume checks first. Only the innermost frame's wait counts,
// as its callers are suspended behind it.
bool RoutineScheduler::IsDue(const Task& task, bool endOfFrame) const {
    const auto& wait = task.stack.back().promise().wait;
    if (std::holds_alternative<detail::EndOfFrameWait>(wait)) return endOfFrame;
    if (endOfFrame) return false;
    if (auto* g = std::get_if<detail::GameTimeWait>(&wait)) return time_.time >= g->until;
    if (auto* r = std::get_if<detail::RealTimeWait>(&wait))
        return time_.realtimeSinceStartup >= r->until;
    // Strictly later: with afterFrame 10 the routine goes on in frame 11, not in frame 10.
    if (auto* f = std::get_if<detail::FrameWait>(&wait)) return time_.frameCount > f->afterFrame;
    if (auto* c = std::get_if<detail::ConditionWait>(&wait)) return !c->done || c->done();
    return true;
}

void RoutineScheduler::Resume(bool endOfFrame) {
    UpdateClock();
    // Index loop: routines may start routines; those wait for the next round.
    const size_t count = tasks_.size();
    // With three tasks at the start, a fourth started on the way sits at index 3 and is not
    // visited.
    for (size_t i = 0; i < count && i < tasks_.size(); ++i) {
        Task& task = *tasks_[i];
        if (task.finished() || task.cancelled || task.running) continue;
        if (!task.owner) {
            task.DestroyFrames();
            continue;
        }
        if (IsDue(task, endOfFrame)) Step(task);
    }
    auto over = [](const auto& t) { return t->finished() && !t->running; };
    bool any = false;
    for (const auto& t : tasks_)
        if (over(t)) {
            Forget(*t);
            any = true;
        }
    if (any) std::erase_if(tasks_, over);
}

// Fills the gap with the last pointer, so removal shifts nothing but the list's order is not kept.
void RoutineScheduler::Forget(const Task& task) {
    Component* owner = task.owner.get();  // a dead owner's list goes with it
    if (!owner) return;
    auto& own = owner->routines_;
    auto at = std::find(own.begin(), own.end(), &task);
    if (at == own.end()) return;
    *at = own.back();
    own.pop_back();
}

void RoutineScheduler::Cancel(Task& task) {
    if (task.finished()) return;
    // The flag is what ends the loop in Step when a routine stops itself; its frames cannot be
    // destroyed while one is executing.
    task.cancelled = true;
    if (!task.running) task.DestroyFrames();  // a running one lets go when it yields
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& t : tasks_)
        if (t->id == id) Cancel(*t);
}

void RoutineScheduler::Stop(Component& owner, RoutineId id) {
    for (Task* t : owner.routines_)
        if (t->id == id) Cancel(*t);
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (Task* t : owner.routines_) Cancel(*t);
}

size_t RoutineScheduler::running() const {
    return static_cast<size_t>(
        std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->finished(); }));
}

void RoutineScheduler::Clear() {
    for (auto& t : tasks_) t->DestroyFrames();
    for (auto& t : tasks_) Forget(*t);
    tasks_.clear();
}

}  // namespace engine
