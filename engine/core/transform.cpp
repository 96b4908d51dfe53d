#include "engine/core/transform.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"

namespace engine {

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
    if (std::fabs(det) < 1e-12f) return {};
    const float inv = 1.0f / det;
    Affine2 r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Affine2 Affine2::Trs(Vec2 p, float deg, Vec2 s) {
    const float rad = deg * kDeg2Rad;
    const float cs = std::cos(rad), sn = std::sin(rad);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, p.x, p.y};
}

Affine2 Transform::localToWorld() const {
    const Affine2 local = Affine2::Trs(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorld() * local : local;
}

Vec2 Transform::position() const {
    return parent_ ? parent_->localToWorld().Apply(localPosition_) : localPosition_;
}

float Transform::ParentMirror() const {
    if (!parent_) return 1.0f;
    const Vec2 s = parent_->lossyScale();
    return s.x * s.y < 0.0f ? -1.0f : 1.0f;
}

float Transform::rotation() const {
    if (!parent_) return localRotation_;
    return parent_->rotation() + ParentMirror() * localRotation_;
}

Vec2 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    const Vec2 p = parent_->lossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y};
}

void Transform::SetPosition(Vec2 world) {
    localPosition_ = parent_ ? parent_->worldToLocal().Apply(world) : world;
}

void Transform::SetRotation(float worldDegrees) {
    localRotation_ = parent_ ? (worldDegrees - parent_->rotation()) * ParentMirror() : worldDegrees;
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

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Refuse cycles: parenting to one's own descendant would detach the subtree from every root.
    if (newParent && newParent->IsChildOf(*this)) return;
    const Vec2 worldPos = position();
    const float worldRot = rotation();
    const Vec2 worldScale = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        if (parent_) {
            const Vec2 ps = parent_->lossyScale();
            localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0};
        } else {
            localScale_ = worldScale;
        }
    }
    owner_.OnParentChanged();
}

void Transform::DetachChildren() {
    auto copy = children_;
    for (Transform* c : copy) c->SetParent(nullptr, true);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetAsLastSibling() {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    s.push_back(this);
}

}  // namespace engine
