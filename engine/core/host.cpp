#include "engine/core/host.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"

namespace engine {

Host::Host(uint32_t seed) : random(seed) {}

// Shutdown runs while objects and services still exist, since its hooks may use both. Services are
// freed last, so they outlive the components' destructors.
Host::~Host() {
    Shutdown();
    routines_.Clear();
    objects_.clear();
    serviceOrder_.clear();
    services_.clear();
}

RoutineId Host::StartRoutine(Component& owner, Routine routine) {
    // Release hands over the coroutine, so each path from here must either destroy it or pass it
    // to the scheduler.
    Routine::Handle h = routine.Release();
    // An empty routine gives id 0, as does a refused one.
    if (!h) return 0;
    if (!owner.IsAlive() || !owner.owner_ || !owner.owner_->hierarchyActiveSeen_ ||
        owner.owner_->destroyRequested_) {
        log::Warning("routine not started: its object \"",
                     owner.owner_ ? owner.owner_->name() : std::string("?"), "\" is inactive");
        h.destroy();
        return 0;
    }
    return routines_.Start(owner, h);
}

// ---- the frame ------------------------------------------------------------------------------

// Index loops throughout: hooks may add objects and components, or deactivate their own object.
// Objects waiting for destruction get no more hooks.
template <typename Want, typename Fn>
void Host::ForEachComponent(Want&& want, Fn&& fn) {
    // The count is taken once, so objects appended by a hook wait for the next pass. The inner
    // loop rereads its size, so components added to the current object are still reached in this
    // one.
    const size_t count = objects_.size();
    for (size_t i = 0; i < count && i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        if (!o->IsAlive() || !o->hierarchyActiveSeen_ || o->destroyRequested_) continue;
        for (size_t j = 0; j < o->components_.size(); ++j) {
            Component* c = o->components_[j].get();
            if (!c->destroyRequested_ && want(*c)) fn(*c);
            // The hook may have switched off or destroyed its own object; the remaining components
            // are then skipped.
            if (!o->IsAlive() || !o->hierarchyActiveSeen_ || o->destroyRequested_) break;
        }
    }
}

template <typename Fn>
void Host::ForEachLiveComponent(Fn&& fn) {
    ForEachComponent([](const Component& c) { return c.started_ && c.enableCalled_; }, fn);
}

void Host::RunStarts() {
    ForEachComponent([](const Component& c) { return !c.started_ && c.enableCalled_; },
                     [](Component& c) {
                         // Set before the call, so a pass begun inside Start cannot start the
                         // component twice.
                         c.started_ = true;
                         c.Start();
                     });
}

void Host::Frame(double realDeltaSeconds) {
    if (realDeltaSeconds < 0.0) realDeltaSeconds = 0.0;
    if (time.timeScale < 0.0f) time.timeScale = 0.0f;
    time.unscaledDeltaTime = static_cast<float>(realDeltaSeconds);
    const float gameDelta =
        std::min(static_cast<float>(realDeltaSeconds), time.maximumDeltaTime) * time.timeScale;
    time.deltaTime = gameDelta;
    time.time += gameDelta;
    time.unscaledTime += realDeltaSeconds;
    time.realtimeSinceStartup = time.unscaledTime;
    ++time.frameCount;  // first, so a frame wait begun between frames ends in this one

    // 1. input and work from other threads
    input.BeginFrame();
    mainThread.Drain();
    ForEachService([&](Service* s) { s->FrameStart(*this); });

    // 2. fixed steps; Start comes before a component's first update of any kind
    RunStarts();
    fixedAccumulator_ += gameDelta;
    if (time.fixedDeltaTime > 0.0f) {
        // A frame catches up at most a bounded number of steps and drops the rest of its debt:
        // a slow frame must not make the next one slower, nor a huge time scale one endless.
        const double most = std::ceil(time.maximumDeltaTime / time.fixedDeltaTime);
        const int stepLimit =
            static_cast<int>(std::clamp(most, 1.0, double(Time::kMostFixedSteps)));
        if (!(fixedAccumulator_ < stepLimit * double(time.fixedDeltaTime)))
            fixedAccumulator_ = stepLimit * double(time.fixedDeltaTime);
        while (fixedAccumulator_ >= time.fixedDeltaTime) {
            fixedAccumulator_ -= time.fixedDeltaTime;
            time.inFixedStep = true;
            time.deltaTime = time.fixedDeltaTime;
            time.fixedTime += time.fixedDeltaTime;
            ForEachLiveComponent([](Component& c) { c.FixedUpdate(); });
            ForEachService([&](Service* s) { s->FixedStep(*this, time.fixedDeltaTime); });
            time.inFixedStep = false;
            time.deltaTime = gameDelta;
        }
    }

    // 3. Start, then Update
    RunStarts();
    ForEachLiveComponent([](Component& c) { c.Update(); });

    // 4. routines, then animation: LateUpdate sees the frame's pose
    routines_.Resume(false);
    ForEachService([&](Service* s) { s->AfterUpdate(*this); });

    // 5. LateUpdate
    ForEachLiveComponent([](Component& c) { c.LateUpdate(); });
    ForEachService([&](Service* s) { s->LateUpdate(*this); });

    // 6. render, end of frame
    ForEachService([&](Service* s) { s->Render(*this); });
    routines_.Resume(true);

    // 7. destruction and scene loads
    FlushDestroyed();
    ProcessSceneLoads();
}

void Host::ApplicationPause(bool paused) {
    // Application messages reach every enabled component, started or not.
    ForEachComponent([](const Component& c) { return c.enableCalled_; },
                     [paused](Component& c) { c.OnApplicationPause(paused); });
}

void Host::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    ForEachComponent([](const Component& c) { return c.enableCalled_; },
                     [](Component& c) { c.OnApplicationQuit(); });
    ForEachService([&](Service* s) { s->Shutdown(*this); });
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        if (o.IsAlive() && !o.transform().parent()) DestroyNow(o);
    }
    FlushDestroyed();
    routines_.Clear();
}

}  // namespace engine
