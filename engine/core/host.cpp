#include "engine/core/host.hpp"

#include <algorithm>
#include <exception>

#include "engine/core/log.hpp"

namespace engine {

Host::Host(uint32_t seed) : random(seed) {}

Host::~Host() {
    Shutdown();
    tasks_.clear();
    objects_.clear();
    serviceOrder_.clear();
    services_.clear();
}

// ---- objects --------------------------------------------------------------------------------

GameObject& Host::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    ref.sceneHandle_ = scenes.active_.handle;
    objects_.push_back(std::move(object));
    if (buildDepth_ > 0) batchObjects_.push_back(&ref);
    if (parent) ref.transform().SetParent(parent, false);
    if (buildDepth_ == 0) ref.hierarchyActiveSeen_ = ref.activeInHierarchy();
    return ref;
}

void Host::OnComponentAttached(GameObject& object, Component& c) {
    if (!object.hierarchyActiveSeen_) return;  // wakes with its object
    if (buildDepth_ > 0) {
        batchComponents_.push_back(&c);  // an awake object: the component wakes with the batch
        return;
    }
    ActivateComponent(c);
}

void Host::CloseActivationBatch() {
    if (--buildDepth_ > 0) return;
    // Every object the batch made or switched, in order (Activate only acts where the state
    // changed), then components added to objects that were awake already and still are.
    auto components = std::move(batchComponents_);
    batchComponents_.clear();
    auto objects = std::move(batchObjects_);
    batchObjects_.clear();
    for (auto& o : objects)
        if (o) Activate(*o);
    for (auto& c : components)
        if (c && c->owner_->hierarchyActiveSeen_) ActivateComponent(*c);
}

void Host::ActivateComponent(Component& c) {
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    if (c.enabled_ && !c.enableCalled_ && !c.destroyRequested_ && c.owner_->hierarchyActiveSeen_) {
        c.enableCalled_ = true;
        c.OnEnable();
    }
}

void Host::DeactivateComponent(Component& c) {
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        c.OnDisable();
    }
    StopRoutines(c);
}

void Host::Activate(GameObject& object) {
    if (buildDepth_ > 0) {
        batchObjects_.push_back(&object);  // settled when the batch closes
        return;
    }
    const bool now = object.activeInHierarchy();
    if (now != object.hierarchyActiveSeen_ && !object.destroyRequested_) {
        object.hierarchyActiveSeen_ = now;
        // Index loops: hooks may add components or children.
        for (size_t i = 0; i < object.components_.size(); ++i) {
            Component& c = *object.components_[i];
            if (c.destroyRequested_) continue;
            if (now) {
                if (!object.hierarchyActiveSeen_) break;  // a hook deactivated it again
                ActivateComponent(c);
            } else {
                DeactivateComponent(c);
            }
        }
    }
    const auto children = object.transform().children();
    for (Transform* child : children) Activate(child->gameObject());
}

void Host::Destroy(GameObject& object, float delaySeconds) {
    if (!object.IsAlive()) return;
    if (delaySeconds > 0.0f) {
        delayedDestroy_.push_back({&object, time.time + delaySeconds});
        return;
    }
    if (object.destroyRequested_) return;
    object.destroyRequested_ = true;
    pendingDestroy_.push_back(&object);
}

void Host::Destroy(Component& component) {
    if (component.destroyRequested_) return;
    component.destroyRequested_ = true;
    pendingComponentDestroy_.push_back(&component);
}

void Host::DontDestroyOnLoad(GameObject& object) {
    object.transform().root()->gameObject().persistent_ = true;
}

GameObject* Host::Find(std::string_view name) const {
    for (const auto& o : objects_)
        if (o->IsAlive() && !o->destroyRequested_ && o->name() == name && o->activeInHierarchy())
            return o.get();
    return nullptr;
}

std::vector<GameObject*> Host::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (o->IsAlive() && !o->destroyRequested_ && o->CompareTag(tag) && o->activeInHierarchy())
            out.push_back(o.get());
    return out;
}

void Host::DestroyComponentNow(Component& c) {
    if (!c.IsAlive()) return;
    DeactivateComponent(c);
    if (c.awoken_) c.OnDestroy();
    StopRoutines(c);
    c.MarkDead();
    GameObject& owner = *c.owner_;
    auto& list = owner.components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

void Host::DestroyNow(GameObject& object) {
    if (!object.IsAlive()) return;
    // Pre-order over the subtree: disable everything, then OnDestroy, then mark dead.
    std::vector<GameObject*> subtree;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        subtree.push_back(o);
        const auto& ch = o->transform().children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
    for (GameObject* o : subtree) {
        o->destroyRequested_ = true;
        if (o->hierarchyActiveSeen_) {
            o->hierarchyActiveSeen_ = false;
            for (size_t i = 0; i < o->components_.size(); ++i) DeactivateComponent(*o->components_[i]);
        }
    }
    for (GameObject* o : subtree)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            StopRoutines(c);
            if (c.awoken_ && c.IsAlive()) c.OnDestroy();
        }
    object.transform().SetParent(nullptr, true);
    for (GameObject* o : subtree) {
        for (auto& c : o->components_) c->MarkDead();
        o->MarkDead();
    }
    needsGarbageCollection_ = true;
}

void Host::FlushDestroyed() {
    for (auto it = delayedDestroy_.begin(); it != delayedDestroy_.end();) {
        if (!it->object) {
            it = delayedDestroy_.erase(it);
        } else if (time.time >= it->atGameTime) {
            Destroy(*it->object);
            it = delayedDestroy_.erase(it);
        } else {
            ++it;
        }
    }
    // OnDestroy handlers may destroy more; go until nothing is pending.
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        auto components = std::move(pendingComponentDestroy_);
        pendingComponentDestroy_.clear();
        for (auto& c : components)
            if (c) DestroyComponentNow(*c);
        auto objects = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& o : objects)
            if (o) DestroyNow(*o);
    }
    CollectGarbage();
}

void Host::CollectGarbage() {
    if (!needsGarbageCollection_) return;
    needsGarbageCollection_ = false;
    // Dead objects are already detached from live ones; free children before parents' vectors
    // go away by releasing everything dead in one pass.
    std::vector<std::unique_ptr<GameObject>> dead;
    auto keep = std::stable_partition(objects_.begin(), objects_.end(),
                                      [](const auto& o) { return o->IsAlive(); });
    std::move(keep, objects_.end(), std::back_inserter(dead));
    objects_.erase(keep, objects_.end());
    // Break parent links inside the dead set so destructors never touch freed transforms.
    for (auto& o : dead) {
        o->transform().parent_ = nullptr;
        o->transform().children_.clear();
    }
    dead.clear();
}

// ---- scenes ---------------------------------------------------------------------------------

void Host::ProcessSceneLoads() {
    while (!scenes.requests_.empty()) {
        auto request = scenes.requests_.front();
        scenes.requests_.erase(scenes.requests_.begin());

        // Unload: every root of the old scene that is not kept alive across loads.
        for (size_t i = 0; i < objects_.size(); ++i) {
            GameObject& o = *objects_[i];
            if (!o.IsAlive() || o.transform().parent() || o.persistent_) continue;
            DestroyNow(o);
        }
        FlushDestroyed();
        delayedDestroy_.erase(std::remove_if(delayedDestroy_.begin(), delayedDestroy_.end(),
                                             [](const DelayedDestroy& d) { return !d.object; }),
                              delayedDestroy_.end());
        for (Service* s : serviceOrder_) s->SceneUnloaded(*this);

        const auto& entry = scenes.entries_[request.buildIndex];
        Scene scene{++scenes.lastHandle_, request.buildIndex, entry.name};
        scenes.active_ = scene;

        {
            ActivationBatch batch(*this);
            try {
                entry.build(*this);
            } catch (const std::exception& e) {
                log::Error("building scene \"", entry.name, "\" failed: ", e.what());
            }
        }
        request.operation->progress = 1.0f;
        request.operation->isDone = true;
        scenes.sceneLoaded.Raise(scenes.active_);
        FlushDestroyed();
    }
}

// ---- routines -------------------------------------------------------------------------------

void Host::Task::DestroyFrames() {
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) it->destroy();
    stack.clear();
}

void Host::UpdateRoutineClock() const {
    auto& clock = detail::CurrentRoutineClock();
    clock.gameTime = time.time;
    clock.realTime = time.realtimeSinceStartup;
    clock.frame = time.frameCount;
}

RoutineId Host::StartRoutine(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    if (!owner.IsAlive() || !owner.owner_ || !owner.owner_->hierarchyActiveSeen_) {
        log::Warning("routine not started: its object \"",
                     owner.owner_ ? owner.owner_->name() : std::string("?"), "\" is inactive");
        h.destroy();
        return 0;
    }
    auto task = std::make_unique<Task>();
    task->id = ++lastRoutineId_;
    task->owner = &owner;
    task->ownerKey = &owner;
    task->stack.push_back(h);
    Task& ref = *task;
    tasks_.push_back(std::move(task));
    UpdateRoutineClock();
    StepTask(ref);
    return ref.id;
}

void Host::StepTask(Task& task) {
    task.running = true;
    while (!task.stack.empty() && !task.cancelled) {
        Routine::Handle top = task.stack.back();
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
            task.cancelled = true;
            break;
        }
        if (top.done()) {
            top.destroy();
            task.stack.pop_back();
            continue;  // the parent goes on at once
        }
        if (auto child = top.promise().child) {
            top.promise().child = {};
            task.stack.push_back(child);
            continue;  // a nested routine runs at once up to its first wait
        }
        break;
    }
    task.running = false;
    if (task.cancelled) task.DestroyFrames();
}

bool Host::IsDue(const Task& task, bool endOfFrame) const {
    const auto& wait = task.stack.back().promise().wait;
    if (std::holds_alternative<detail::EndOfFrameWait>(wait)) return endOfFrame;
    if (endOfFrame) return false;
    if (auto* g = std::get_if<detail::GameTimeWait>(&wait)) return time.time >= g->until;
    if (auto* r = std::get_if<detail::RealTimeWait>(&wait)) return time.realtimeSinceStartup >= r->until;
    if (auto* f = std::get_if<detail::FrameWait>(&wait)) return time.frameCount > f->afterFrame;
    if (auto* c = std::get_if<detail::ConditionWait>(&wait)) return !c->done || c->done();
    return true;
}

void Host::ResumeRoutines(bool endOfFrame) {
    UpdateRoutineClock();
    const size_t count = tasks_.size();
    for (size_t i = 0; i < count && i < tasks_.size(); ++i) {
        Task& task = *tasks_[i];
        if (task.finished() || task.cancelled || task.running) continue;
        if (!task.owner) {
            task.DestroyFrames();
            continue;
        }
        if (IsDue(task, endOfFrame)) StepTask(task);
    }
    tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(),
                                [](const auto& t) { return t->finished() && !t->running; }),
                 tasks_.end());
}

void Host::StopRoutine(RoutineId id) {
    for (auto& t : tasks_) {
        if (t->id != id) continue;
        t->cancelled = true;
        if (!t->running) t->DestroyFrames();
    }
}

void Host::StopRoutines(const Component& owner) {
    for (auto& t : tasks_) {
        if (t->ownerKey != &owner || t->finished()) continue;
        t->cancelled = true;
        if (!t->running) t->DestroyFrames();
    }
}

size_t Host::runningRoutines() const {
    return static_cast<size_t>(std::count_if(tasks_.begin(), tasks_.end(),
                                             [](const auto& t) { return !t->finished(); }));
}

// ---- the frame ------------------------------------------------------------------------------

// Index loops throughout: hooks may add objects and components, or deactivate their own object.
template <typename Want, typename Fn>
void Host::ForEachComponent(Want&& want, Fn&& fn) {
    const size_t count = objects_.size();
    for (size_t i = 0; i < count && i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        if (!o->IsAlive() || !o->hierarchyActiveSeen_) continue;
        for (size_t j = 0; j < o->components_.size(); ++j) {
            Component* c = o->components_[j].get();
            if (!c->destroyRequested_ && want(*c)) fn(*c);
            if (!o->IsAlive() || !o->hierarchyActiveSeen_) break;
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
    for (Service* s : serviceOrder_) s->FrameStart(*this);

    // 2. fixed steps; Start comes before a component's first update of any kind
    RunStarts();
    fixedAccumulator_ += gameDelta;
    if (time.fixedDeltaTime > 0.0f) {
        while (fixedAccumulator_ >= time.fixedDeltaTime) {
            fixedAccumulator_ -= time.fixedDeltaTime;
            time.inFixedStep = true;
            time.deltaTime = time.fixedDeltaTime;
            time.fixedTime += time.fixedDeltaTime;
            ForEachLiveComponent([](Component& c) { c.FixedUpdate(); });
            for (Service* s : serviceOrder_) s->FixedStep(*this, time.fixedDeltaTime);
            time.inFixedStep = false;
            time.deltaTime = gameDelta;
        }
    }

    // 3. Start, then Update
    RunStarts();
    ForEachLiveComponent([](Component& c) { c.Update(); });

    // 4. routines, then animation: LateUpdate sees the frame's pose
    ResumeRoutines(false);
    for (Service* s : serviceOrder_) s->AfterUpdate(*this);

    // 5. LateUpdate
    ForEachLiveComponent([](Component& c) { c.LateUpdate(); });
    for (Service* s : serviceOrder_) s->LateUpdate(*this);

    // 6. render, end of frame
    for (Service* s : serviceOrder_) s->Render(*this);
    ResumeRoutines(true);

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
    for (Service* s : serviceOrder_) s->Shutdown(*this);
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        if (o.IsAlive() && !o.transform().parent()) DestroyNow(o);
    }
    FlushDestroyed();
    for (auto& t : tasks_) t->DestroyFrames();
    tasks_.clear();
}

}  // namespace engine
