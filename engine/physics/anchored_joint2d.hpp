#pragma once
// A joint with an anchor on each side: `anchor` in the own object's local space, and
// `connectedAnchor` in the connected object's local space (world space when unconnected). With
// autoConfigureConnectedAnchor the connected anchor is placed where the own anchor is when the
// joint is first made; it is kept when the joint is made again (a body came back, the objects
// were mirrored), so a skeleton keeps its proportions.
#include "engine/physics/joint2d.hpp"

struct b2Vec2;

namespace engine {

class AnchoredJoint2D : public Joint2D {
public:
    Vec2 anchor() const { return anchor_; }
    void SetAnchor(Vec2 anchor);
    Vec2 connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(Vec2 anchor);
    bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
    void SetAutoConfigureConnectedAnchor(bool value);

protected:
    void ForgetConfiguration() override { configured_ = false; }
    // Box2D's local anchors on both bodies (own, other), settling the connected anchor first.
    void ResolveAnchors(b2Body& own, b2Body& other, b2Vec2& localOwn, b2Vec2& localOther);

private:
    Vec2 anchor_;
    Vec2 connectedAnchor_;
    bool autoConfigure_ = true;
    bool configured_ = false;
};

}  // namespace engine
