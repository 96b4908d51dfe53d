#pragma once
// The physics world of the host (Box2D 2.4): global gravity, named layers and their collision
// matrix, per-pair collision ignoring, ray casts and overlap queries, and the fixed step.
//
// Each fixed step (after the components' FixedUpdate): bodies take their transforms' changes
// (teleports, kinematic follows), colliders and joints catch up with changed shapes, scales and
// layers, Box2D steps, dynamic bodies write their poses back (parents before children), and then
// the recorded contacts and triggers are delivered to the components. Nothing is created or
// destroyed inside Box2D's callbacks. Between steps, interpolating bodies are shown blended
// between their last two poses.
//
// Queries see the world as of the last step (and colliders changed since), as Unity does without
// auto-synced transforms.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/service.hpp"
#include "engine/physics/physics_layers.hpp"
#include "engine/physics/raycast_hit2d.hpp"

class b2Body;
class b2Fixture;
class b2World;

namespace engine {

class Collider2D;
class CollisionFilter;
class ContactTracker;
class GameObject;
class Host;
class Joint2D;
class Rigidbody2D;

class Physics2D : public Service {
public:
    static constexpr uint32_t kAllLayers = PhysicsLayers::kAllLayers;
    static constexpr uint32_t kDefaultRaycastLayers = PhysicsLayers::kDefaultRaycastLayers;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Rays are clipped to this length (metres): Box2D needs a finite segment.
    static constexpr float kMaxRayDistance = 100000.0f;

    Physics2D();
    ~Physics2D() override;
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    Vec2 gravity{0.0f, -9.81f};
    int velocityIterations = 8;
    int positionIterations = 3;
    bool queriesHitTriggers = true;       // queries report trigger colliders
    bool queriesStartInColliders = true;  // a ray starting inside a collider hits it at once

    // Layers: the GameObject's int layer, with names for code.
    bool SetLayerName(int layer, std::string name) {
        return layers_.SetName(layer, std::move(name));
    }
    const std::string& LayerToName(int layer) const { return layers_.Name(layer); }
    int NameToLayer(std::string_view name) const { return layers_.Index(name); }
    uint32_t GetMask(std::initializer_list<std::string_view> names) const {
        return layers_.Mask(names);
    }
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    uint32_t GetLayerCollisionMask(int layer) const { return layers_.CollisionMask(layer); }

    // Per pair of colliders; kept until either collider is destroyed (disabling keeps it).
    void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore = true);
    bool GetIgnoreCollision(const Collider2D& a, const Collider2D& b) const;
    // A new ignore group id for Collider2D::AddIgnoreGroup (never 0).
    uint32_t CreateIgnoreGroup();

    // The closest hit along the ray within distance, on the layers of layerMask.
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                         uint32_t layerMask = kDefaultRaycastLayers);
    // Every collider along the ray, nearest first, each once.
    std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                         uint32_t layerMask = kDefaultRaycastLayers);
    Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = kDefaultRaycastLayers);
    std::vector<Collider2D*> OverlapPointAll(Vec2 point,
                                             uint32_t layerMask = kDefaultRaycastLayers);
    Collider2D* OverlapCircle(Vec2 center, float radius,
                              uint32_t layerMask = kDefaultRaycastLayers);
    std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius,
                                              uint32_t layerMask = kDefaultRaycastLayers);

    size_t bodyCount() const { return bodies_.size(); }
    size_t colliderCount() const { return colliders_.size(); }
    size_t ignoredPairCount() const;
    size_t touchingPairCount() const;
    // Box2D's own timing of its last world step, in milliseconds (0 before the first).
    float lastWorldStepMilliseconds() const;

    void FrameStart(Host& host) override;
    void FixedStep(Host& host, float dt) override;
    void Render(Host& host) override;
    void ObjectDestroying(Host& host, GameObject& object) override;
    void ObjectSpared(Host& host, GameObject& object) override;

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    friend class Joint2D;
    class JointWatcher;

    b2World& world() { return *world_; }
    b2Body& anchorBody() { return *anchorBody_; }
    ContactTracker& contacts() { return *contacts_; }
    float lastStep() const { return lastStep_; }

    void Adopt(Host& host);
    // Colliders and joints changed since the last step catch up (before queries and steps).
    void Flush();
    void MarkDirty(Collider2D& collider);
    // Contacts ended by Box2D calls made outside the step are delivered now that Box2D returned.
    void DeliverOutsideStep();
    uint32_t IdOf(Collider2D& collider);
    Rigidbody2D* BodyOn(const GameObject& object) const;
    bool Accepts(const Collider2D& collider, uint32_t layerMask) const;
    // The colliders on the layers of layerMask when they are so few that testing each beats
    // walking the tree (a probe for the ground through a crowd on other layers); else null.
    const std::vector<Collider2D*>* FewOnLayers(uint32_t layerMask);
    RaycastHit2D RaycastFew(const std::vector<Collider2D*>& colliders, Vec2 origin, Vec2 dir,
                            float length);
    void SortBodies();

    void AddBody(Rigidbody2D& rb);
    void RemoveBody(Rigidbody2D& rb);
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    void AddJoint(Joint2D& joint);
    void RemoveJoint(Joint2D& joint);
    // The joint has no Box2D joint yet (its bodies are not both there): made at the next flush.
    void MarkWaiting(Joint2D& joint);

    PhysicsLayers layers_;
    std::unique_ptr<CollisionFilter> filter_;
    std::unique_ptr<ContactTracker> contacts_;
    std::unique_ptr<JointWatcher> watcher_;
    std::unique_ptr<b2World> world_;
    b2Body* anchorBody_ = nullptr;  // static, at the origin: the world end of unconnected joints

    std::vector<Rigidbody2D*> bodies_;  // parents before children once sorted
    std::unordered_map<const GameObject*, Rigidbody2D*> bodyByObject_;
    std::vector<Collider2D*> colliders_;
    std::vector<Collider2D*> dirty_;
    // Colliders by their filtered layer, rebuilt when one comes, goes or changes layer.
    std::array<std::vector<Collider2D*>, 32> byLayer_;
    std::vector<Collider2D*> fewOnLayers_;
    bool byLayerStale_ = true;
    std::vector<Joint2D*> joints_;
    std::vector<Joint2D*> waitingJoints_;
    uint32_t nextColliderId_ = 1;
    uint32_t nextIgnoreGroup_ = 1;
    float lastStep_ = 0.02f;
    bool adopted_ = false;
};

}  // namespace engine
