#pragma once
// A behaviour attached to a game object. The host calls the hooks in the order of the frame:
// Awake when the object first becomes active, OnEnable/OnDisable as it is enabled and disabled,
// Start before the first Update, then FixedUpdate / Update / LateUpdate every frame.
#include <string_view>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"

namespace engine {

class GameObject;
class Transform;
class Host;
class Collider2D;
struct Collision2D;
struct RoutineTask;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    // Kept beside the owner: the physics and render passes read it for every body each step.
    Transform& transform() const { return *transform_; }
    Host& host() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Timed routines belong to their component: they stop when it is destroyed or its object
    // is deactivated. The routine runs at once up to its first wait.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    template <typename T>
    T* GetComponent() const;

    // False once the default OnCollisionStay2D ran: the component has no handler of its own.
    bool hearsCollisionStay() const { return hearsCollisionStay_; }

    // Hooks. Public so that host systems (physics, render) can dispatch to them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnBecameInvisible() {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    // The default marks the component as not listening, so stays are not built for it again.
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {
        hearsCollisionStay_ = false;
    }
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    // A named message sent to every component of an object (GameObject::SendMessage).
    virtual void OnMessage(std::string_view /*message*/) {}

private:
    friend class GameObject;
    friend class Host;
    friend class RoutineScheduler;
    GameObject* owner_ = nullptr;
    Transform* transform_ = nullptr;      // the owner's, which lives as long as it does
    std::vector<RoutineTask*> routines_;  // those it owns that have not been cleared away
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not since
    bool destroyRequested_ = false;
    bool hearsCollisionStay_ = true;
};

}  // namespace engine

#include "engine/core/game_object.hpp"
