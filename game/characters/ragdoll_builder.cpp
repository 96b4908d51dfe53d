/*
 * Paints the pictures of body parts and assembles a plan's parts into a tree of hinged game
 * objects. BuildRagdoll walks the plan once, giving each part its object, body and collider, then
 * its hinge, then its sprites, so a parent has to stand before its children in the plan. The
 * plain, crack and halo pictures all come from Paint, whose static cache shares one image among
 * parts of equal shape, pixel size and kind. Each part's transform stays at its joint, and pivots
 * or child offsets move the pictures onto the collider.
 */
#include "game/characters/ragdoll_builder.hpp"

#include <algorithm>
#include <map>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/capsule_collider2d.hpp"
#include "engine/physics/circle_collider2d.hpp"
#include "engine/physics/hinge_joint2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/image_painter.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/art/body_part_frame.hpp"

namespace Brawlmere {

namespace {

// The plain pictures share the body art's resolution.
constexpr float kPixelsPerUnit = kBodyPixelsPerUnit;

enum class PartPicture { Plain, Cracks, Halo, BrightHalo };

// The defaulted comparison gives std::map its ordering. Sizes are in pixels with the margin
// included, so parts whose sizes round to the same pixels share a picture.
struct PictureKey {
    PartShape shape;
    int w, h;
    PartPicture kind;
    auto operator<=>(const PictureKey&) const = default;
};

// The halo reaches this many pixels past the part's outline: two on a 720-line screen.
constexpr int kHaloPixels = 8;

engine::Sprite Paint(const BodyPartSpec& part, PartPicture kind) {
    const bool halo = kind == PartPicture::Halo || kind == PartPicture::BrightHalo;
    // The halo grows 8 pixels past the outline, so its margin of 10 still leaves 2 clear pixels at
    // the border, the same as the other kinds have.
    const int margin = halo ? 2 + kHaloPixels : 2;
    // Adding 0.5 rounds to the nearest pixel. If the scale were 100, a part 0.5 wide would give 50
    // + 4 = 54 pixels for a plain picture and 50 + 20 = 70 for a halo.
    const int w = std::max(2, static_cast<int>(part.size.x * kPixelsPerUnit + 0.5f) + 2 * margin);
    // A circle takes its height from size.x, just as AddCollider takes its radius, so size.y has
    // no effect on it.
    const int h = std::max(
        2,
        static_cast<int>(
            (part.shape == PartShape::Circle ? part.size.x : part.size.y) * kPixelsPerUnit + 0.5f) +
            2 * margin);
    static std::map<PictureKey, engine::Sprite> cache;  // main thread only, like all drawing
    const PictureKey key{part.shape, w, h, kind};
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    auto image = std::make_shared<engine::Image>(w, h);
    engine::ImagePainter painter(*image);
    painter.Clear(engine::Color{0, 0, 0, 0});
    const float m = static_cast<float>(margin);
    // The part's true outline inside the image, with the margin taken off on every side.
    const engine::Rect box{m, m, static_cast<float>(w) - 2 * m, static_cast<float>(h) - 2 * m};
    auto fillShape = [&](engine::Rect r, const engine::Paint& paint) {
        switch (part.shape) {
            case PartShape::Circle:
                painter.FillCircle({r.x + r.width / 2, r.y + r.height / 2},
                                   std::min(r.width, r.height) / 2, paint);
                break;
            case PartShape::Capsule:
                // Half the shorter side as corner radius makes round ends whichever way the
                // capsule lies: a 20 by 60 box gets a radius of 10.
                painter.FillRoundedRect(r, std::min(r.width, r.height) / 2, paint);
                break;
            case PartShape::Box:
                painter.FillRoundedRect(r, 3.0f, paint);
                break;
        }
    };
    // Grows or, with a negative value, shrinks the outline about its centre: a box at 2, 2 of 50
    // by 50 grown by -3 becomes one at 5, 5 of 44 by 44.
    auto grown = [&](float by) {
        return engine::Rect{box.x - by, box.y - by, box.width + 2 * by, box.height + 2 * by};
    };
    if (halo) {
        // A soft light edge round the figure's silhouette, so dark clothes still read on a
        // dark backdrop; drawn behind every part, it shows only outside the body.
        const bool bright = kind == PartPicture::BrightHalo;
        fillShape(grown(static_cast<float>(kHaloPixels)),
                  engine::Color{1, 1, 1, bright ? 0.35f : 0.2f});
        // Laid over the wider, fainter shape at half the reach, so the light fades outward in two
        // steps.
        fillShape(grown(kHaloPixels * 0.5f), engine::Color{1, 1, 1, bright ? 0.6f : 0.3f});
    } else if (kind == PartPicture::Plain) {
        const engine::Color fill{0.93f, 0.90f, 0.84f, 1.0f};
        const engine::Color edge{0.18f, 0.16f, 0.15f, 1.0f};
        const float outline = 3.0f;
        // The whole shape is filled dark first and the smaller light shape goes on top, which
        // leaves a 3-pixel outline. The reverse order would hide the fill.
        fillShape(box, edge);
        fillShape(grown(-outline), fill);
    } else {
        // Zig-zags from the middle toward the edges.
        const engine::Vec2 c{w / 2.0f, h / 2.0f};
        const engine::Color white = engine::Color::White();
        const float s = std::min(box.width, box.height) * 0.5f;
        const engine::Vec2 rays[] = {{0.9f, 0.7f}, {-0.8f, 0.5f}, {0.3f, -0.95f}, {-0.6f, -0.8f}};
        for (const engine::Vec2 r : rays) {
            // Each ray bends because x and y are scaled differently at each point. With s = 20 the
            // first ray runs from the centre through offsets (7.2, 4.2) and (9.9, 10.5) to (16.2,
            // 11.9).
            const engine::Vec2 pts[] = {c, c + engine::Vec2{r.x * s * 0.4f, r.y * s * 0.3f},
                                        c + engine::Vec2{r.x * s * 0.55f, r.y * s * 0.75f},
                                        c + engine::Vec2{r.x * s * 0.9f, r.y * s * 0.85f}};
            painter.StrokePolyline(pts, 2.0f, white);
        }
    }
    engine::Sprite sprite = engine::Sprite::FromImage(image, kPixelsPerUnit);
    // The cache keeps its own copy, so a caller that changes the pivot of the returned sprite
    // leaves the shared entry as it is.
    cache.emplace(key, sprite);
    return sprite;
}

// The collider comes from the same size and shape as the picture, so both cover the same area. The
// capsule is built after the switch, which gives every path a return.
engine::Collider2D& AddCollider(engine::GameObject& o, const BodyPartSpec& part) {
    switch (part.shape) {
        case PartShape::Circle: {
            auto& c = o.AddComponent<engine::CircleCollider2D>();
            c.SetRadius(part.size.x * 0.5f);
            c.SetOffset(part.colliderOffset);
            return c;
        }
        case PartShape::Box: {
            auto& c = o.AddComponent<engine::BoxCollider2D>();
            c.SetSize(part.size);
            c.SetOffset(part.colliderOffset);
            return c;
        }
        case PartShape::Capsule:
            break;
    }
    auto& c = o.AddComponent<engine::CapsuleCollider2D>();
    c.SetSize(part.size);
    // The capsule runs along its longer side; equal sides count as vertical.
    c.SetDirection(part.size.x > part.size.y ? engine::CapsuleDirection2D::Horizontal
                                             : engine::CapsuleDirection2D::Vertical);
    c.SetOffset(part.colliderOffset);
    return c;
}

}  // namespace

engine::Sprite PlainPartPicture(const BodyPartSpec& part) {
    return Paint(part, PartPicture::Plain);
}

engine::Sprite CrackPicture(const BodyPartSpec& part) {
    return Paint(part, PartPicture::Cracks);
}

engine::Sprite HaloPicture(const BodyPartSpec& part, bool bright) {
    return Paint(part, bright ? PartPicture::BrightHalo : PartPicture::Halo);
}

std::vector<RagdollPart> BuildRagdoll(engine::Transform& parent, std::span<const BodyPartSpec> plan,
                                      const RagdollOptions& options) {
    engine::Host& host = parent.gameObject().host();
    auto* physics = host.GetService<engine::Physics2D>();
    // Zero stands for no group: without a physics service the parts are still built, but no ignore
    // group is added to their colliders.
    const uint32_t group = physics ? physics->CreateIgnoreGroup() : 0;

    std::vector<RagdollPart> parts(plan.size());
    for (size_t i = 0; i < plan.size(); ++i) {
        const BodyPartSpec& spec = plan[i];
        // Only parts built earlier in this loop have an object to attach to. A parent index that
        // is negative, or not below the part's own, puts the part directly under the given parent,
        // without a hinge.
        const bool hasParent = spec.parent >= 0 && static_cast<size_t>(spec.parent) < i;
        engine::Transform& up = hasParent ? parts[spec.parent].object->transform() : parent;
        engine::GameObject& o = host.CreateObject(std::string(spec.name), &up);
        o.SetTag(std::string(options.limbTag));
        // Position and rotation are local to the parent part, so the plan describes each joint
        // relative to the one above it.
        o.transform().SetLocalPosition(spec.localPosition);
        o.transform().SetLocalRotation(spec.localRotation);

        RagdollPart& part = parts[i];
        part.object = &o;
        part.body = &o.AddComponent<engine::Rigidbody2D>();
        part.body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        part.body->SetMass(spec.mass);
        part.body->SetAngularDrag(0.5f);
        part.collider = &AddCollider(o, spec);
        if (group) part.collider->AddIgnoreGroup(group);
        if (hasParent) {
            part.joint = &o.AddComponent<engine::HingeJoint2D>();
            part.joint->SetConnectedBody(parts[spec.parent].body);
            // The part's own origin is the hinge point, so the limb turns about its transform and
            // not about the centre of its collider.
            part.joint->SetAnchor({0.0f, 0.0f});
            part.joint->SetUseLimits(true);
            part.joint->SetLimits({spec.minAngle, spec.maxAngle});
        }

        // The picture sits on a child placed at the collider's centre, so the part's own
        // transform stays the joint and its renderer stays the limb's.
        part.renderer = &o.AddComponent<engine::SpriteRenderer>();
        part.renderer->sprite = PlainPartPicture(spec);
        const engine::Vec2 size = part.renderer->sprite.size();
        // Shifts the pivot so that the picture's centre falls on the collider's centre. For a
        // picture 1.0 high and an offset of -0.25 in y, the pivot is 0.5 + 0.25 = 0.75, and the
        // centre lies 0.25 below the joint.
        part.renderer->sprite.pivot = {0.5f - spec.colliderOffset.x / size.x,
                                       0.5f - spec.colliderOffset.y / size.y};
        part.renderer->color = options.tint;
        part.renderer->sortingLayerName = std::string(options.sortingLayer);
        // Multiplying by four leaves room between neighbours: order 3 draws the picture at 12, the
        // skin at 13 and the cracks at 14, and order 4 starts at 16.
        part.renderer->sortingOrder = spec.sortingOrder * 4;

        if (options.halo) {
            engine::GameObject& halo =
                host.CreateObject(std::string(spec.name) + " Halo", &o.transform());
            part.halo = &halo.AddComponent<engine::SpriteRenderer>();
            part.halo->sprite = HaloPicture(spec, options.brightHalo);
            part.halo->color = options.haloTint;
            const engine::Vec2 haloSize = part.halo->sprite.size();
            // Worked out from the halo's own size: its image is larger, so the same offset is a
            // smaller fraction of it, and the plain pivot would put it off centre.
            part.halo->sprite.pivot = {0.5f - spec.colliderOffset.x / haloSize.x,
                                       0.5f - spec.colliderOffset.y / haloSize.y};
            part.halo->sortingLayerName = std::string(options.sortingLayer);
            // One fixed value for all parts instead of one derived from the part's order. It stays
            // behind the body as long as the plan's orders are zero or above.
            part.halo->sortingOrder = kHaloSortingOrder;
        }

        engine::GameObject& cracks =
            host.CreateObject(std::string(spec.name) + " Cracks", &o.transform());
        part.cracks = &cracks.AddComponent<engine::SpriteRenderer>();
        part.cracks->sprite = CrackPicture(spec);
        // Cracks and plain pictures have the same margin and so the same size, which lets them
        // share a pivot.
        part.cracks->sprite.pivot = part.renderer->sprite.pivot;
        // Hidden twice over, by zero alpha and by the inactive object, so showing cracks takes
        // both activating the object and raising the alpha.
        part.cracks->color = engine::Color{1, 1, 1, 0};
        part.cracks->sortingLayerName = std::string(options.sortingLayer);
        part.cracks->sortingOrder = spec.sortingOrder * 4 + 2;
        cracks.SetActive(false);

        // A part without a slot name keeps a null skin pointer, which users of the result must
        // allow for.
        if (!spec.skinSlot.empty()) {
            engine::GameObject& skin =
                host.CreateObject(std::string(spec.skinSlot) + " Skin", &o.transform());
            part.skin = &skin.AddComponent<engine::SpriteRenderer>();
            part.skin->sortingLayerName = std::string(options.sortingLayer);
            part.skin->sortingOrder = spec.sortingOrder * 4 + 1;
            // The skin gets no sprite here, so there is no pivot to adjust; the object itself is
            // moved to the collider's centre instead.
            skin.transform().SetLocalPosition(spec.colliderOffset);
        }
    }
    return parts;
}

}  // namespace Brawlmere
