/*
 * Keeps a tree of transforms in which local values are the source and world poses are derived on
 * demand. A setter stores the local value, takes a new stamp and marks the subtree stale; a later
 * read goes through World, which refreshes the chain of parents first. World setters convert their
 * argument into the parent's space and then use the local setters, so there is a single path for
 * changes.
 */
#include "engine/core/transform.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"

namespace engine {

// The right operand acts first: parent * child takes a point from child space through the parent
// to the world.
Affine2 Affine2::operator*(const Affine2& o) const {
    Affine2 r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    return r;
}

Affine2 Affine2::Inverse() const {
    const float det = Determinant();
    // A matrix that flattens an axis, such as one with a zero scale, has no inverse; callers get
    // the identity instead of infinities.
    if (std::fabs(det) < 1e-12f) return {};
    const float inv = 1.0f / det;
    Affine2 r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // Uses the inverted linear part just computed. For scale 2 and tx 6, r.a is 0.5 and r.tx is
    // -3, so world x 8 goes back to 1.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

// Scales first, then rotates, then moves. At 90 degrees with scale (2, 1), local (1, 0) lands at p
// + (0, 2).
Affine2 Affine2::Trs(Vec2 p, float deg, Vec2 s) {
    const float rad = deg * kDeg2Rad;
    const float cs = std::cos(rad), sn = std::sin(rad);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, p.x, p.y};
}

namespace {

// One clock for every transform: stamps from different objects compare.
uint64_t NextStamp() {
    static uint64_t clock = 0;
    return ++clock;
}

}  // namespace

void Transform::Refresh() const {
    // Apart from stale_, so a moving parent does not cost its children a new sine and cosine.
    if (localStale_) {
        local_ = Affine2::Trs(localPosition_, localRotation_, localScale_);
        localStale_ = false;
    }
    const Affine2& local = local_;
    if (parent_) {
        const WorldPose& p = parent_->World();
        world_.world = p.world * local;
        // A mirrored parent turns child rotations the other way.
        const float mirror = p.lossyScale.x * p.lossyScale.y < 0.0f ? -1.0f : 1.0f;
        // Under a mirrored parent at 30 degrees, a local 10 gives 20 in the world.
        world_.rotation = p.rotation + mirror * localRotation_;
        world_.lossyScale = {p.lossyScale.x * localScale_.x, p.lossyScale.y * localScale_.y};
        // A parent changed at stamp 7 over a child changed at 4 gives 7, so changes higher up show
        // in the child's count too.
        world_.stamp = std::max(localStamp_, p.stamp);
    } else {
        world_.world = local;
        world_.rotation = localRotation_;
        world_.lossyScale = localScale_;
        world_.stamp = localStamp_;
    }
    stale_ = false;
}

void Transform::Changed() {
    localStale_ = true;
    localStamp_ = NextStamp();
    MarkSubtreeStale();
}

void Transform::MarkSubtreeStale() {
    // Sound because refreshing a child refreshes its parents first: a fresh transform never sits
    // under a stale one.
    if (stale_) return;
    stale_ = true;
    for (Transform* c : children_) c->MarkSubtreeStale();
}

void Transform::SetLocalPosition(Vec2 p) {
    // Writing the same value takes no stamp, so changeCount stays put and caches survive.
    if (p == localPosition_) return;
    localPosition_ = p;
    Changed();
}

void Transform::SetLocalRotation(float degrees) {
    if (degrees == localRotation_) return;
    localRotation_ = degrees;
    Changed();
}

void Transform::SetLocalScale(Vec2 s) {
    if (s == localScale_) return;
    localScale_ = s;
    Changed();
}

void Transform::SetPosition(Vec2 world) {
    SetLocalPosition(parent_ ? parent_->worldToLocal().Apply(world) : world);
}

void Transform::SetRotation(float worldDegrees) {
    if (!parent_) {
        SetLocalRotation(worldDegrees);
        return;
    }
    const Vec2 ps = parent_->lossyScale();
    const float mirror = ps.x * ps.y < 0.0f ? -1.0f : 1.0f;
    // Undoes the sum in Refresh; the mirror sign is its own inverse. For world 20 under a mirrored
    // parent at 30, (20 - 30) * -1 stores 10.
    SetLocalRotation((worldDegrees - parent_->rotation()) * mirror);
}

Vec2 Transform::TransformDirection(Vec2 local) const {
    return localToWorld().ApplyVector(local).Normalized();
}

Transform* Transform::Find(std::string_view childName) const {
    for (Transform* c : children_)
        if (c->gameObject().name() == childName) return c;
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// A transform counts as its own child here, which also makes SetParent refuse itself as parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Refuse cycles: parenting to one's own descendant would detach the subtree from every root.
    if (newParent && newParent->IsChildOf(*this)) return;
    // The world pose has to be read before the links change, as it is computed through the old
    // parent.
    const Vec2 worldPos = position();
    const float worldRot = rotation();
    const Vec2 worldScale = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    SetDepth(parent_ ? parent_->depth_ + 1 : 0);
    // The new stamp is above all earlier ones, so changeCount cannot fall when the new parent's
    // chain is older.
    Changed();  // a new chain above: a new world pose, even with the same local values
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        if (parent_) {
            const Vec2 ps = parent_->lossyScale();
            // World scale 6 under a parent scale of 2 becomes local 3; a zero parent axis gives 0
            // instead of a division by zero.
            SetLocalScale(
                {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0});
        } else {
            SetLocalScale(worldScale);
        }
    }
    // Comes last, so the owner sees the final links, depth and pose.
    owner_.OnParentChanged();
}

void Transform::SetDepth(int depth) {
    depth_ = depth;
    for (Transform* c : children_) c->SetDepth(depth + 1);
}

void Transform::DetachChildren() {
    // Each SetParent erases from children_, so the loop walks a copy.
    auto copy = children_;
    for (Transform* c : copy) c->SetParent(nullptr, true);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

// Only the order among siblings changes; no pose depends on it, so nothing is marked stale.
void Transform::SetAsLastSibling() {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    s.push_back(this);
}

}  // namespace engine
