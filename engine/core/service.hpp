#pragma once
// Something the host owns for the whole run (the preference store, rendering, physics, audio).
// The frame hooks let a service take its place in the frame order.
namespace engine {

class GameObject;
class Host;

class Service {
public:
    virtual ~Service() = default;
    virtual void FrameStart(Host&) {}        // after input is sampled
    virtual void FixedStep(Host&, float) {}  // after FixedUpdate, in every fixed step
    virtual void AfterUpdate(Host&) {}       // after Update and routines: animation
    virtual void LateUpdate(Host&) {}        // after the components' LateUpdate (camera framing)
    virtual void Render(Host&) {}            // after LateUpdate
    virtual void SceneUnloaded(Host&) {}     // the old scene's objects are gone
    // The object and everything under it are being destroyed (freed at the end of the frame):
    // from now on they take no part in the service's world.
    virtual void ObjectDestroying(Host&, GameObject&) {}
    // Taken away from a parent being destroyed before the end of the frame, the object and its
    // subtree live on: they take part again.
    virtual void ObjectSpared(Host&, GameObject&) {}
    virtual void Shutdown(Host&) {}  // before the objects of the last frame are destroyed
};

}  // namespace engine
