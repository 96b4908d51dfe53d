#pragma once
// The game host: owns the objects of every scene, the clocks, input, the random source and the
// services, and runs the frame in a fixed order:
//   1 input, 2 fixed steps (FixedUpdate, services' FixedStep), 3 Start then Update,
//   4 due routines, then services' AfterUpdate (animation), 5 LateUpdate,
//   6 render then end-of-frame routines, 7 destroyed objects removed, finished scene loads
//   announced.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/input.hpp"
#include "engine/core/random.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/routine_scheduler.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/screen.hpp"
#include "engine/core/service.hpp"
#include "engine/core/time.hpp"
#include "engine/core/work_queue.hpp"

namespace engine {

class Host {
public:
    explicit Host(uint32_t seed = 0x5EEDu);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    Time time;
    Screen screen;
    Random random;
    Input input;
    SceneManager scenes;
    WorkQueue mainThread;  // work posted by other threads, drained every frame

    // Services, one per type. One may be added from inside a service's frame hook (it takes part
    // from the next hook on).
    template <typename T>
    T& AddService(std::unique_ptr<T> service) {
        T& ref = *service;
        serviceOrder_.push_back(service.get());
        services_[std::type_index(typeid(T))] = std::move(service);
        return ref;
    }
    template <typename T>
    T* GetService() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Components that stand for one part of the game (a manager, the HUD) register while they
    // are awake, so the rest reach them through the host rather than a class-wide pointer; a
    // fresh host knows none. Unregister only clears the entry if it is still this component's.
    template <typename T>
    void Register(T& component) {
        located_[std::type_index(typeid(T))] = &component;
    }
    template <typename T>
    void Unregister(const T& component) {
        auto it = located_.find(std::type_index(typeid(T)));
        if (it != located_.end() && it->second == &component) located_.erase(it);
    }
    template <typename T>
    T* Locate() const {
        auto it = located_.find(std::type_index(typeid(T)));
        return it == located_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Objects. New objects join the scene being built, or else the active scene.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    void Destroy(GameObject& object, float delaySeconds = 0.0f);
    void Destroy(Component& component);
    void DontDestroyOnLoad(GameObject& object);

    GameObject* Find(std::string_view name) const;  // active objects only
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& o : objects_) {
            if (!o->IsAlive() || o->destroyRequested_) continue;
            if (!includeInactive && !o->activeInHierarchy()) continue;
            if (auto* c = o->GetComponent<T>()) return c;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& o : objects_) {
            if (!o->IsAlive() || o->destroyRequested_) continue;
            if (!includeInactive && !o->activeInHierarchy()) continue;
            for (T* c : o->GetComponents<T>()) out.push_back(c);
        }
        return out;
    }
    size_t objectCount() const { return objects_.size(); }
    bool isDeferringActivation() const { return buildDepth_ > 0; }

    // While a batch is open, objects and components made (or switched on and off) in it wake
    // only when it closes, after the code that made them has set their fields — the way a scene
    // file or a template is loaded whole before anything in it runs. A batch opened inside another
    // settles its own objects when it closes, so a template instantiated while a scene is built
    // is awake when Instantiate returns. Scene builders run inside one; templates open their own.
    class ActivationBatch {
    public:
        explicit ActivationBatch(Host& host)
            : host_(host),
              objectsMark_(host.batchObjects_.size()),
              componentsMark_(host.batchComponents_.size()) {
            ++host_.buildDepth_;
        }
        ~ActivationBatch() { host_.CloseActivationBatch(objectsMark_, componentsMark_); }
        ActivationBatch(const ActivationBatch&) = delete;
        ActivationBatch& operator=(const ActivationBatch&) = delete;

    private:
        Host& host_;
        size_t objectsMark_;
        size_t componentsMark_;
    };

    // One frame of the given real duration.
    void Frame(double realDeltaSeconds);

    // Application lifecycle.
    void ApplicationPause(bool paused);
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // OnApplicationQuit on every component, then everything is destroyed. Idempotent.
    void Shutdown();

    // Routines (Component::StartCoroutine is the usual way in).
    RoutineId StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineId id) { routines_.Stop(id); }
    void StopRoutines(const Component& owner) { routines_.StopAll(owner); }
    size_t runningRoutines() const { return routines_.running(); }

private:
    friend class GameObject;
    friend class Component;

    void Activate(GameObject& object);  // hooks for a changed activeInHierarchy, whole subtree
    void Settle(GameObject& object);    // the same, now, batch or not
    void CloseActivationBatch(size_t objectsMark, size_t componentsMark);
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);
    void OnComponentAttached(GameObject& object, Component& c);

    template <typename Fn>
    void ForEachLiveComponent(Fn&& fn);
    // By position: a service added by one of them is not a broken iteration.
    template <typename Fn>
    void ForEachService(Fn&& fn) {
        for (size_t i = 0; i < serviceOrder_.size(); ++i) fn(serviceOrder_[i]);
    }
    template <typename Want, typename Fn>
    void ForEachComponent(Want&& want, Fn&& fn);
    void RunStarts();
    void FlushDestroyed();
    // The object (a child left under a dying parent, or one re-parented away from it) goes with
    // the destruction under way: it never wakes and leaves the services' worlds now.
    void JoinDestruction(GameObject& object);
    void MarkDestroying(GameObject& object);
    // Taken away from a parent being destroyed: it and its subtree (but what was destroyed on
    // its own) live on.
    void Spare(GameObject& object);
    void Unmark(GameObject& object);
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& c);
    void CollectGarbage();
    void ProcessSceneLoads();

    std::unordered_map<std::type_index, std::unique_ptr<Service>> services_;
    std::vector<Service*> serviceOrder_;
    std::unordered_map<std::type_index, void*> located_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Handle<GameObject>> pendingDestroy_;
    std::vector<Handle<Component>> pendingComponentDestroy_;
    struct DelayedDestroy {
        Handle<GameObject> object;
        double atGameTime;
        // A min-heap on the due time: the soonest is at the front.
        bool operator<(const DelayedDestroy& o) const { return atGameTime > o.atGameTime; }
    };
    std::vector<DelayedDestroy> delayedDestroy_;
    RoutineScheduler routines_{time};
    double fixedAccumulator_ = 0.0;
    int buildDepth_ = 0;
    std::vector<Handle<GameObject>> batchObjects_;
    std::vector<Handle<Component>> batchComponents_;
    bool quitRequested_ = false;
    bool shutDown_ = false;
    bool needsGarbageCollection_ = false;
};

}  // namespace engine
