#pragma once
// Position, rotation (degrees) and scale of a game object relative to its parent. The world
// matrix is exact; world rotation and lossy scale are its decomposition as R(rotation) * S(scale),
// which is exact whenever the parents' scales are uniform in magnitude (mirroring included).
//
// The world pose is cached: a change to a transform marks it and everything under it stale, and
// the next read recomputes only what is stale. changeCount() tells whether the world pose may
// have changed since it was last looked at (the physics layer skips resting bodies by it).
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

class GameObject;

// 2x3 affine matrix: [a c tx; b d ty].
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float Determinant() const { return a * d - b * c; }
    Affine2 operator*(const Affine2& o) const;
    Affine2 Inverse() const;
    static Affine2 Trs(Vec2 position, float rotationDegrees, Vec2 scale);
    // The world-aligned box around a local quad's four corners.
    Rect BoundsOf(const Vec2 (&corners)[4]) const {
        Vec2 lo = Apply(corners[0]), hi = lo;
        for (const Vec2& corner : corners) {
            const Vec2 w = Apply(corner);
            lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
            hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
        }
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
};

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }

    Vec2 localPosition() const { return localPosition_; }
    float localRotation() const { return localRotation_; }
    Vec2 localScale() const { return localScale_; }
    void SetLocalPosition(Vec2 p);
    void SetLocalRotation(float degrees);
    void SetLocalScale(Vec2 s);

    Vec2 position() const { return {World().world.tx, World().world.ty}; }
    float rotation() const { return World().rotation; }
    Vec2 lossyScale() const { return World().lossyScale; }
    void SetPosition(Vec2 world);
    void SetRotation(float worldDegrees);
    void SetPositionAndRotation(Vec2 world, float worldDegrees) {
        SetPosition(world);
        SetRotation(worldDegrees);
    }

    Affine2 localToWorld() const { return World().world; }
    Affine2 worldToLocal() const { return localToWorld().Inverse(); }
    Vec2 TransformPoint(Vec2 local) const { return localToWorld().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return worldToLocal().Apply(world); }
    Vec2 TransformDirection(Vec2 local) const;
    // Unit vectors of the object's local axes in world space.
    Vec2 right() const { return TransformDirection({1, 0}); }
    Vec2 up() const { return TransformDirection({0, 1}); }

    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    Transform* GetChild(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    Transform* Find(std::string_view childName) const;  // direct children, by object name
    Transform* root();
    bool IsChildOf(const Transform& ancestor) const;
    int depth() const { return depth_; }  // number of parents
    // Grows whenever the world pose may have changed (this transform's, or a parent's);
    // equal readings mean it did not.
    uint64_t changeCount() const { return World().stamp; }

    // worldPositionStays keeps the world position, rotation and (lossy) scale.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    void DetachChildren();
    int GetSiblingIndex() const;
    void SetAsLastSibling();

private:
    friend class Host;

    struct WorldPose {
        Affine2 world;
        float rotation = 0.0f;
        Vec2 lossyScale{1.0f, 1.0f};
        uint64_t stamp = 0;  // the latest local change on the chain from the root
    };

    const WorldPose& World() const {
        if (stale_) Refresh();
        return world_;
    }
    void Refresh() const;
    // A local value changed: this transform and its subtree recompute on their next read. A stale
    // transform's subtree is stale already, so the walk stops there.
    void Changed();
    void MarkSubtreeStale();
    void SetDepth(int depth);
    // The host frees dead objects together: their links are dropped first.
    void ForgetFamily() {
        parent_ = nullptr;
        children_.clear();
    }

    GameObject& owner_;
    Vec2 localPosition_{};
    float localRotation_ = 0.0f;
    Vec2 localScale_{1.0f, 1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    int depth_ = 0;
    uint64_t localStamp_ = 0;
    mutable Affine2 local_;  // Trs of the local values, remade only when they change
    mutable bool localStale_ = true;
    mutable WorldPose world_;
    mutable bool stale_ = true;
};

}  // namespace engine
