// Physics2D's ray casts and overlap queries.
#include <algorithm>
#include <cmath>

#include "engine/physics/box2d_convert.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/rigidbody2d.hpp"

namespace engine {

namespace {

// Answers ray casts and overlap queries from Box2D's tree, turning the fixtures it reports back
// into colliders. The queries refuse non-finite input, flush pending collider changes, then walk
// the tree with a callback that filters through Accepts and tests the exact shape. A collider can
// own several fixtures, so results are reduced to one entry per collider. Raycast may leave the
// tree out: when FewOnLayers gives a short list, RaycastFew tests those shapes directly. Fixtures
// without a collider in their user data are skipped by the callbacks.
Collider2D* ColliderOf(const b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(UserData(fixture));
}

// A linear search keeps the order of discovery, and a collider with several matching fixtures is
// listed once.
void AddOnce(std::vector<Collider2D*>& out, Collider2D* c) {
    if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
}

// The tree only proposes fixtures whose boxes meet the query box; TestPoint decides. Returning
// true continues the walk, false ends it, so a refused fixture must return true.
template <typename Accept>
class PointQuery : public b2QueryCallback {
public:
    PointQuery(b2Vec2 point, Accept accept, bool all) : point_(point), accept_(accept), all_(all) {}
    bool ReportFixture(b2Fixture* fixture) override {
        Collider2D* c = ColliderOf(fixture);
        if (!c || !accept_(*c) || !fixture->TestPoint(point_)) return true;
        AddOnce(found, c);
        return all_;
    }
    std::vector<Collider2D*> found;

private:
    b2Vec2 point_;
    Accept accept_;
    bool all_;
};

// Same walk as PointQuery, with an exact circle test. The box alone is too generous: for radius 1
// at the origin, a point at (0.9, 0.9) lies in the box but 1.27 away from the centre.
template <typename Accept>
class CircleQuery : public b2QueryCallback {
public:
    CircleQuery(b2Vec2 center, float radius, Accept accept, bool all) : accept_(accept), all_(all) {
        circle_.m_p = center;
        circle_.m_radius = radius;
        // The circle's centre is already in world space, so its own transform must stay the
        // identity.
        at_.SetIdentity();
    }
    bool ReportFixture(b2Fixture* fixture) override {
        Collider2D* c = ColliderOf(fixture);
        if (!c || !accept_(*c)) return true;
        // Child index 0 is enough for the polygons and circles ShapeBuilder collects, as each has
        // a single child.
        if (!b2TestOverlap(&circle_, 0, fixture->GetShape(), 0, at_,
                           fixture->GetBody()->GetTransform()))
            return true;
        AddOnce(found, c);
        return all_;
    }
    std::vector<Collider2D*> found;

private:
    b2CircleShape circle_;
    b2Transform at_;
    Accept accept_;
    bool all_;
};

// Hits arrive in tree order, not by distance, so callers must sort them or take the minimum.
// Without `all`, a hit at 0.8 ends the ray there: a fixture at 0.9 is no longer reported, one at
// 0.3 still is.
template <typename Accept>
class RayQuery : public b2RayCastCallback {
public:
    RayQuery(Accept accept, bool all) : accept_(accept), all_(all) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        Collider2D* c = ColliderOf(fixture);
        if (!c || !Accepts(*c)) return -1.0f;  // not there for this ray: look through it
        hits.push_back({c, FromB2(point), FromB2(normal), fraction});
        return all_ ? 1.0f : fraction;  // clipping keeps only nearer fixtures coming
    }
    bool Accepts(const Collider2D& c) { return accept_(c); }
    struct Hit {
        Collider2D* collider;
        Vec2 point;
        Vec2 normal;
        float fraction;
    };
    std::vector<Hit> hits;

private:
    Accept accept_;
    bool all_;
};

// b2World::RayCast, with the layer test before the shape test: a ray through a crowd on other
// layers (a zombie's ground probe) then costs a box test per part it passes, not an exact one.
// Skipping a fixture leaves the ray as a refused one does, so the hits are the same.
template <typename Query>
void CastRay(const b2World& world, Query& query, b2Vec2 from, b2Vec2 to) {
    struct Wrapper {
        const b2BroadPhase* broadPhase;
        Query* query;
        float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
            auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
            b2Fixture* fixture = proxy->fixture;
            const Collider2D* c = ColliderOf(fixture);
            // Returning the current maxFraction keeps any clipping reached so far; 0 would end the
            // whole walk, and 1 would stretch a clipped ray back to full length.
            if (!c || !query->Accepts(*c)) return input.maxFraction;
            b2RayCastOutput output;
            if (!fixture->RayCast(&output, input, proxy->childIndex)) return input.maxFraction;
            const float fraction = output.fraction;
            // The fraction refers to the whole ray even after clipping, since p1 and p2 stay
            // unchanged: from (0, 0) to (10, 0), 0.25 gives (2.5, 0).
            const b2Vec2 point = (1.0f - fraction) * input.p1 + fraction * input.p2;
            return query->ReportFixture(fixture, point, output.normal, fraction);
        }
    };
    const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
    Wrapper wrapper{&broadPhase, &query};
    b2RayCastInput input;
    input.maxFraction = 1.0f;
    input.p1 = from;
    input.p2 = to;
    broadPhase.RayCast(&wrapper, input);
}

// `length` must be the clipped length the ray was cast with, or distance comes out wrong: an
// infinite ray is cast over 100000, so fraction 0.001 means distance 100.
RaycastHit2D MakeHit(Collider2D& c, Vec2 point, Vec2 normal, float fraction, float length) {
    RaycastHit2D hit;
    hit.collider = &c;
    hit.rigidbody = c.attachedRigidbody();
    hit.point = point;
    hit.normal = normal;
    hit.fraction = fraction;
    hit.distance = fraction * length;
    return hit;
}

}  // namespace

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, uint32_t layerMask) {
    if (!IsFinite(point)) return {};
    Flush();
    auto accept = [this, layerMask](const Collider2D& c) { return Accepts(c, layerMask); };
    PointQuery<decltype(accept)> query(ToB2(point), accept, true);
    b2AABB box;
    // The small margin gives the box some extent; it adds no false hits, because TestPoint still
    // uses the exact point.
    box.lowerBound = ToB2(point) - b2Vec2(b2_epsilon, b2_epsilon);
    box.upperBound = ToB2(point) + b2Vec2(b2_epsilon, b2_epsilon);
    world_->QueryAABB(&query, box);
    // `found` is a member, so a plain return would copy it.
    return std::move(query.found);
}

// With several colliders at the point, the first one the tree reported wins; no depth or distance
// is compared.
Collider2D* Physics2D::OverlapPoint(Vec2 point, uint32_t layerMask) {
    const auto all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius,
                                                     uint32_t layerMask) {
    if (!IsFinite(center) || !IsFinite(radius)) return {};
    // A zero or negative radius becomes a point query, so the circle shape always has a positive
    // radius.
    if (radius <= 0.0f) return OverlapPointAll(center, layerMask);
    Flush();
    auto accept = [this, layerMask](const Collider2D& c) { return Accepts(c, layerMask); };
    CircleQuery<decltype(accept)> query(ToB2(center), radius, accept, true);
    b2AABB box;
    box.lowerBound = ToB2(center) - b2Vec2(radius, radius);
    box.upperBound = ToB2(center) + b2Vec2(radius, radius);
    world_->QueryAABB(&query, box);
    return std::move(query.found);
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, uint32_t layerMask) {
    const auto all = OverlapCircleAll(center, radius, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                uint32_t layerMask) {
    const Vec2 dir = direction.Normalized();
    // NaN needs its own test: it is not below zero, and std::min would pass it on as the length.
    if (!IsFinite(origin) || !IsFinite(dir) || dir == Vec2{} || std::isnan(distance) ||
        distance < 0.0f)
        return {};
    const float length = std::min(distance, kMaxRayDistance);
    std::vector<RaycastHit2D> out;
    // Box2D's ray test reports no hit on a convex shape that contains the start, so these
    // colliders come from a point query. They go first, at fraction 0, with the normal facing back
    // along the ray.
    if (queriesStartInColliders)
        for (Collider2D* c : OverlapPointAll(origin, layerMask))
            out.push_back(MakeHit(*c, origin, -dir, 0.0f, length));
    // Box2D's tree asserts on a ray without length; distance 0 therefore reports only colliders
    // around the origin.
    if (length > 0.0f) {
        // Needed when queriesStartInColliders is off, as no overlap query has flushed yet.
        Flush();
        auto accept = [this, layerMask](const Collider2D& c) { return Accepts(c, layerMask); };
        RayQuery<decltype(accept)> query(accept, true);
        CastRay(*world_, query, ToB2(origin), ToB2(origin + dir * length));
        // Several shapes of one collider: keep its nearest.
        std::stable_sort(query.hits.begin(), query.hits.end(),
                         [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
        // Hits on A at 0.2, B at 0.5 and A at 0.7 give A then B. Colliders already added for
        // containing the origin keep that entry.
        for (const auto& h : query.hits) {
            const bool seen = std::any_of(out.begin(), out.end(), [&](const RaycastHit2D& r) {
                return r.collider.get() == h.collider;
            });
            if (!seen) out.push_back(MakeHit(*h.collider, h.point, h.normal, h.fraction, length));
        }
    }
    return out;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
    const Vec2 dir = direction.Normalized();
    if (!IsFinite(origin) || !IsFinite(dir) || dir == Vec2{} || std::isnan(distance) ||
        distance < 0.0f)
        return {};
    const float length = std::min(distance, kMaxRayDistance);
    // Must precede FewOnLayers and RaycastFew, which read the collider lists and fixtures directly
    // without flushing.
    Flush();
    if (const auto* few = FewOnLayers(layerMask)) return RaycastFew(*few, origin, dir, length);
    if (queriesStartInColliders)
        if (Collider2D* inside = OverlapPoint(origin, layerMask))
            return MakeHit(*inside, origin, -dir, 0.0f, length);
    if (length <= 0.0f) return {};
    auto accept = [this, layerMask](const Collider2D& c) { return Accepts(c, layerMask); };
    RayQuery<decltype(accept)> query(accept, false);
    CastRay(*world_, query, ToB2(origin), ToB2(origin + dir * length));
    if (query.hits.empty()) return {};
    // Each accepted hit shortens the ray, but earlier, farther hits remain in the list: from 0.8
    // and 0.3, this picks 0.3.
    const auto nearest =
        std::min_element(query.hits.begin(), query.hits.end(),
                         [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
    return MakeHit(*nearest->collider, nearest->point, nearest->normal, nearest->fraction, length);
}

// Raycast over a short list of colliders: each shape is tested, the nearest hit kept. The
// tree's walk would visit every part of a crowd on other layers that the ray passes.
RaycastHit2D Physics2D::RaycastFew(const std::vector<Collider2D*>& colliders, Vec2 origin, Vec2 dir,
                                   float length) {
    const b2Vec2 from = ToB2(origin);
    if (queriesStartInColliders)
        for (Collider2D* c : colliders) {
            // The list is already limited to the wanted layers, so the mask passes every bit.
            if (!Accepts(*c, ~0u)) continue;
            // The first listed collider containing the origin is returned; all of them would have
            // distance 0.
            for (b2Fixture* f : c->fixtures_)
                if (f->TestPoint(from)) return MakeHit(*c, origin, -dir, 0.0f, length);
        }
    if (length <= 0.0f) return {};
    b2RayCastInput input;
    input.p1 = from;
    input.p2 = ToB2(origin + dir * length);
    input.maxFraction = 1.0f;
    Collider2D* nearest = nullptr;
    b2RayCastOutput best{};
    for (Collider2D* c : colliders) {
        if (!Accepts(*c, ~0u)) continue;
        for (b2Fixture* f : c->fixtures_)
            for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                b2RayCastOutput out;
                if (!f->RayCast(&out, input, child)) continue;
                // On equal fractions the earlier shape stays, so list order settles ties.
                if (nearest && out.fraction >= best.fraction) continue;
                nearest = c;
                best = out;
            }
    }
    if (!nearest) return {};
    const b2Vec2 point = (1.0f - best.fraction) * input.p1 + best.fraction * input.p2;
    return MakeHit(*nearest, FromB2(point), FromB2(best.normal), best.fraction, length);
}

}  // namespace engine
