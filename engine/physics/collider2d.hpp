#pragma once
// The base of every 2D collider. A collider joins the nearest Rigidbody2D on its object or its
// parents (a child's colliders make one compound body, as in Unity); without one it stands on a
// static body of its own that follows its object. Shapes are built in the body's frame from the
// object's world scale, mirroring included, and rebuilt when that scale or a property changes.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/physics_layers.hpp"
#include "engine/physics/physics_material2d.hpp"

class b2Body;
class b2Fixture;

namespace engine {

class Physics2D;
class Rigidbody2D;
class ShapeBuilder;

class Collider2D : public Component {
public:
    ~Collider2D() override;

    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Used for the body's mass when it has useAutoMass.
    float density() const { return density_; }
    void SetDensity(float density);
    // The collider's own material; without one it uses its body's, else the default one.
    const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material);

    // Colliders that share an ignore group never collide with each other: a fighter's parts, an
    // item and its projectiles. Groups come from Physics2D::CreateIgnoreGroup; a collider carries
    // up to kMaxIgnoreGroups. Checked before the ignored pairs, which suit one-offs.
    static constexpr int kMaxIgnoreGroups = 4;
    bool AddIgnoreGroup(uint32_t group);  // false when it has no room left
    void RemoveIgnoreGroup(uint32_t group);
    bool HasIgnoreGroup(uint32_t group) const;
    bool SharesIgnoreGroup(const Collider2D& other) const;

    Rigidbody2D* attachedRigidbody() const { return rb_; }
    // Shapes currently in the physics world (0 while disabled or degenerate).
    int shapeCount() const;
    bool OverlapPoint(Vec2 worldPoint) const;
    bool IsTouching(const Collider2D& other) const;
    bool IsTouchingLayers(uint32_t layerMask = PhysicsLayers::kAllLayers) const;
    // World bounds of the shapes; zero-sized at the object's position when there are none.
    Rect bounds() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // The shapes of this collider; toBody maps the object's local space into the body's frame.
    virtual void BuildShapes(const Affine2& toBody, ShapeBuilder& shapes) const = 0;
    // Subclasses call this when a property that shapes the collider changes.
    void ShapeChanged();

private:
    friend class Physics2D;
    friend class Rigidbody2D;
    friend class CollisionFilter;
    friend class ContactTracker;

    void Join(Physics2D& physics);
    void Leave();
    // Attaches, rebuilds and refilters as needed; never called inside Box2D's callbacks.
    void Sync();
    // Whether Sync has anything to do: marked, moved, another layer or material.
    bool NeedsSync() const;
    // The filter changed for this collider (a pair, a group): contacts are checked again.
    void Refilter();
    Rigidbody2D* FindBody() const;
    void Attach(Rigidbody2D* rb);
    void Detach();
    void DestroyShapes();
    void Build(const Affine2& toBody);
    void ApplyMaterial();
    Affine2 ToBodyFrame() const;
    std::shared_ptr<const PhysicsMaterial2D> EffectiveMaterial() const;
    float FixtureDensity() const;
    // The body went away with its fixtures (the rigidbody was disabled or destroyed).
    void OnBodyLost();
    void OnFixtureLost(b2Fixture* fixture);

    Vec2 offset_;
    bool isTrigger_ = false;
    float density_ = 1.0f;
    std::shared_ptr<PhysicsMaterial2D> material_;

    Physics2D* physics_ = nullptr;
    Rigidbody2D* rb_ = nullptr;
    b2Body* body_ = nullptr;     // the rigidbody's, or ownBody_
    b2Body* ownBody_ = nullptr;  // static stand-in when no rigidbody is attached
    std::vector<b2Fixture*> fixtures_;
    uint32_t id_ = 0;    // the physics world's name for this collider (ignore pairs, contacts)
    int layer_ = 0;      // the layer the fixtures were filtered with
    int layerSeen_ = 0;  // the object's layer as last synced (layer_ is it made valid)
    uint64_t syncedStamp_ = 0;  // the transform's change count as last synced
    std::array<uint32_t, kMaxIgnoreGroups> groups_{};
    uint8_t groupCount_ = 0;
    bool refilter_ = false;
    bool built_ = false;
    bool dirty_ = false;
    bool layerWarned_ = false;
    bool poseWarned_ = false;
    uint32_t shapeVersion_ = 1;
    uint32_t builtVersion_ = 0;
    uint32_t warnedVersion_ = 0;
    Affine2 builtToBody_;
    std::shared_ptr<const PhysicsMaterial2D> builtMaterial_;  // held, so a new one never looks old
    uint32_t builtMaterialVersion_ = 0;
    Vec2 ownBodyPosition_;
    float ownBodyRotation_ = 0.0f;
    size_t index_ = 0;
};

}  // namespace engine
