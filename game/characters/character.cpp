/*
 * Runs one fighter from the posed body through the loose ragdoll to its defeat. Awake finds the
 * parts, limbs and gem holders; Start settles on one gem, whose limb becomes vital, then picks the
 * opponent and faces it. LateUpdate turns the head and body until the defeat, while Ragdoll makes
 * the bodies dynamic and lets Update hold the fighter upright through Stabilize. Ragdoll and
 * Defeat also pass themselves on to the other peers. The lists of limbs, bodies and joints are
 * shared by most of these steps, and ForgetLimb takes a limb out of them.
 */
#include "game/characters/character.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "engine/core/log.hpp"
#include "engine/net/network_view.hpp"
#include "engine/net/remote_method_table.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/hinge_joint2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/art/random_color.hpp"
#include "game/characters/arm.hpp"
#include "game/characters/character_layers.hpp"
#include "game/characters/fight_events.hpp"
#include "game/characters/gem.hpp"
#include "game/characters/limb.hpp"
#include "game/characters/opponent_color.hpp"
#include "game/characters/rope.hpp"
#include "game/content/content_tables.hpp"
#include "game/content/manager_data.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_time.hpp"
#include "game/flow/screen_boundaries.hpp"
#include "game/settings/manager_settings.hpp"

namespace Brawlmere {

namespace {

// Depth first, with the object itself before its children, so of several objects with one name the
// first in that order wins.
engine::Transform* FindInTree(engine::Transform& t, std::string_view name) {
    if (t.gameObject().name() == name) return &t;
    for (engine::Transform* child : t.children())
        if (auto* found = FindInTree(*child, name)) return found;
    return nullptr;
}

void CollectNamed(engine::Transform& t, std::string_view name,
                  std::vector<engine::Transform*>& out) {
    if (t.gameObject().name() == name) out.push_back(&t);
    for (engine::Transform* child : t.children()) CollectNamed(*child, name, out);
}

constexpr engine::Vec2 kChestCentreRaise{0.0f, 0.25f};

bool Alive(const Limb* limb) {
    return limb && !limb->isDeactivated;
}

static_assert(Character::kMaterialCount == kBodyMaterialCount,
              "the character keeps pictures and debris for every material row");

}  // namespace

float Character::MaterialHealthChange(int value) {
    const MaterialRow* row = MaterialRowOfCode(value);
    return row ? row->healthChange : 0.0f;
}

void Character::DeclareRemoteMethods(engine::RemoteMethodTable& table) {
    table.Add("Ragdoll", *this, &Character::Ragdoll);
    table.Add("Defeat", *this, &Character::Defeat);
    table.Add("DropItem", *this, &Character::DropItemRemote);
}

// The parts come first because the limbs are looked up from them. Parts, animator and the head,
// hand and foot limbs that are already set stay as they are.
void Character::Awake() {
    engine::Transform& root = transform();
    const std::span<const BodyPartSpec> plan = FighterBodyPlan();
    for (size_t i = 0; i < parts.size(); ++i)
        if (!parts[i]) parts[i] = FindInTree(root, plan[i].name);

    if (!animator) animator = gameObject().GetComponent<engine::Animator>();
    hipsLimb_ = LimbOf(Part(BodyPart::Hips));
    backShinLimb_ = LimbOf(Part(BodyPart::BackShin));
    frontShinLimb_ = LimbOf(Part(BodyPart::FrontShin));
    neckLimb_ = LimbOf(Part(BodyPart::Neck));
    if (!HeadLimb) HeadLimb = LimbOf(Part(BodyPart::Head));
    if (!BackHand) BackHand = LimbOf(Part(BodyPart::BackHand));
    if (!BackFoot) BackFoot = LimbOf(Part(BodyPart::BackFoot));
    if (!FrontFoot) FrontFoot = LimbOf(Part(BodyPart::FrontFoot));

    // The body never collides with itself; a body built whole already shares one group, and the
    // groups a collider can join are few (items take one more).
    if (auto* physics = host().GetService<engine::Physics2D>()) {
        EnsureCharacterLayers(*physics);
        // Grouped means that each collider shares a group with the first; a single null entry is
        // enough to give the whole body a new group.
        const bool grouped =
            !colliders.empty() && colliders.front() &&
            std::all_of(colliders.begin(), colliders.end(), [&](engine::Collider2D* c) {
                return c && c->SharesIgnoreGroup(*colliders.front());
            });
        if (!grouped) {
            const uint32_t group = physics->CreateIgnoreGroup();
            for (engine::Collider2D* c : colliders)
                if (c) c->AddIgnoreGroup(group);
        }
    }

    gems.clear();
    CollectNamed(root, "Gem", gems);
    gem = nullptr;
    // A provisional choice: ChooseGem keeps this chest gem just for a customizeable fighter and
    // chooses again for the others.
    for (engine::Transform* g : gems)
        if (g->parent() && g->parent()->gameObject().name().find("Chest") != std::string::npos) {
            gem = g;
            break;
        }

    auto& random = host().random;
    chosenColorForPlasticMaterial = ColorFromHsv(
        random.Range(0.0f, 1.0f), random.Range(0.25f, 1.0f), random.Range(0.25f, 1.0f));
    surface = host().Find("Solid Surface");
}

void Character::Start() {
    started_ = true;
    // Has to come before the trace and the gem's colour, which both use the final gem.
    ChooseGem();
    if (built) {
        const Limb* vital = VitalLimb();
        if (Trace* trace = Trace::Of(host()))
            trace->CharacterBuilt({side, gameObject().name(), isPlayer, built->pose, built->skin,
                                   built->material,
                                   vital ? std::string_view(vital->gameObject().name()) : "",
                                   built->backItem, built->frontItem, built->holsterItem});
    }
    const std::string_view layer = isPlayer ? kPlayerLimbSortingLayer : kOpponentLimbSortingLayer;
    for (auto* renderer : gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
        if (!renderer->gameObject().CompareTag(kItemTag) &&
            renderer->sortingLayerName != kInactiveLimbLayerName)
            renderer->sortingLayerName = std::string(layer);

    // The gem's colour: the player's own, a random one far from it for everybody else.
    if (gem) {
        if (auto* sprite = gem->gameObject().GetComponent<engine::SpriteRenderer>()) {
            sprite->color =
                IsOnlineMatch(host()) ? networkGemColor : ManagerData::Of(host()).color();
            if (!isPlayer)
                sprite->color = DrawOpponentColor(host().random, ManagerData::Of(host()).color());
        }
    }

    if (isPlayer) CreatePlayersGem(*this);

    opponent.reset();
    for (Character* other : host().FindObjectsOfType<Character>())
        if (other != this) {
            opponent = other;
            break;
        }
    // Unmirrored means facing right, so an opponent's gem on the left calls for a turn. Pose 7
    // then also needs its root tilted by -25.5 degrees, which Ragdoll sets back to 0.
    if (opponent && opponent->gem && gem && opponent->gem->position().x < gem->position().x) {
        TurnAround();
        if (appliedPose == 7) transform().SetLocalRotation(-25.5f);
    }

    if (Part(BodyPart::Chest))
        chestBody_ = Part(BodyPart::Chest)->gameObject().GetComponent<engine::Rigidbody2D>();
    if (Part(BodyPart::Head))
        headBody_ = Part(BodyPart::Head)->gameObject().GetComponent<engine::Rigidbody2D>();
    // The chest weighs most up at the shoulders.
    if (chestBody_) chestBody_->SetCenterOfMass(chestBody_->centerOfMass() + kChestCentreRaise);

    if (ropePrefab)
        for (engine::HingeJoint2D* joint : joints)
            if (joint)
                if (auto* rope =
                        ropePrefab->Instantiate(host(), &joint->transform()).GetComponent<Rope>())
                    rope->joint = joint;

    // Hidden last, after the vital limb, the colour and the facing were settled with it; the
    // pointer itself stays set.
    if (PlaysSandbox(host()) && gem) gem->gameObject().SetActive(false);
}

// Leaves exactly one gem: its limb is marked vital, the other holders are destroyed and the list
// shrinks to that one entry. Without holders it returns early and marks no limb.
void Character::ChooseGem() {
    if (gems.empty()) return;
    if (!isCustomizeable || !gem) {
        // Offline the gem hides anywhere; online both peers must agree, so the first holder.
        gem =
            IsOnlineMatch(host())
                ? gems.front()
                : gems[static_cast<size_t>(host().random.Range(0, static_cast<int>(gems.size())))];
    }
    if (Limb* vital = VitalLimb()) vital->isVital = true;
    for (engine::Transform* other : gems)
        if (other != gem) host().Destroy(other->gameObject());
    gems.assign(1, gem);
}

// Climbs from the part to the nearest limb, the part's own first, and stops after this fighter's
// root so that a limb further up is not taken. A null part gives null.
Limb* Character::LimbOf(const engine::Transform* part) const {
    for (const engine::Transform* t = part; t; t = t->parent()) {
        if (auto* limb = t->gameObject().GetComponent<Limb>()) return limb;
        if (t == &transform()) break;
    }
    return nullptr;
}

Limb* Character::VitalLimb() const {
    return gem ? LimbOf(gem) : nullptr;
}

void Character::Update() {
    DropItemsOfBrokenArms();
    if (!isDefeated && isRagdoll) Stabilize();
}

// Keeps a ragdoll on its feet with two opposed pushes: the head is lifted and the feet are pressed
// down, which stretches the body upright. It needs a living head and two living shins, and does
// nothing while no arena lies within the ray's reach below the head, as in a high jump.
void Character::Stabilize() {
    if (!headBody_ || !Part(BodyPart::Head) || !Part(BodyPart::BackShin) ||
        !Part(BodyPart::FrontShin))
        return;
    if (!Alive(HeadLimb) || !Alive(backShinLimb_) || !Alive(frontShinLimb_)) return;
    auto* physics = host().GetService<engine::Physics2D>();
    if (!physics) return;
    // Looked up until the layer is known, then kept; a negative index must not reach the shift in
    // the ray's mask.
    if (arenaLayer_ < 0) arenaLayer_ = physics->NameToLayer(kArenaLayerName);
    if (arenaLayer_ < 0) return;
    rayFromHeadToSurface =
        physics->Raycast(Part(BodyPart::Head)->position(), {0.0f, -1.0f},
                         stabilizerRayDistanceFromHeadToGround, 1u << arenaLayer_);
    if (!rayFromHeadToSurface) return;

    const float dt = host().time.deltaTime;
    // Subtracting the downward gravity adds to the lift: with stabilizerForce 50, gravity -10 and
    // a frame of 0.02 s the upward push is (50 + 10) * 0.02 = 1.2.
    const engine::Vec2 force = (engine::Vec2{0.0f, stabilizerForce} - physics->gravity) * dt;
    const engine::Vec2 top =
        Part(BodyPart::Head)->parent()
            ? Part(BodyPart::Head)
                  ->parent()
                  ->TransformPoint(Part(BodyPart::Head)->localPosition() + engine::Vec2{0.0f, 0.5f})
            : Part(BodyPart::Head)->position() + engine::Vec2{0.0f, 0.5f};
    HeadLimb->rigidbody->AddForceAtPosition(force, top);

    const float ground = rayFromHeadToSurface.point.y;
    // The aim point lies under the shoulder at ground height, so the direction has no sideways
    // part: a shoulder at (2, 1.5) over ground 0 gives (0, -1.5), normalized to (0, -1). A dead or
    // missing foot is skipped, and the other one still pulls.
    auto pull = [&](Limb* foot, engine::Transform* shoulder, engine::Transform* footPart) {
        if (!Alive(foot) || !shoulder || !footPart || !foot->rigidbody) return;
        const engine::Vec2 from = shoulder->position();
        const engine::Vec2 dir = (engine::Vec2{from.x, ground} - from).Normalized();
        const engine::Vec2 at = footPart->parent()
                                    ? footPart->parent()->TransformPoint(footPart->localPosition() -
                                                                         engine::Vec2{0.0f, 0.15f})
                                    : footPart->position();
        foot->rigidbody->AddForceAtPosition(dir * feetForce, at);
    };
    pull(BackFoot, Part(BodyPart::BackUpperArm), Part(BodyPart::BackFoot));
    pull(FrontFoot, Part(BodyPart::FrontUpperArm), Part(BodyPart::FrontFoot));
}

void Character::LateUpdate() {
    if (isDefeated) return;
    if (appliedPose == 5 && !isCustomizeable && !updatedIKforLyingPose) {
        // Lying: the legs hang free on the ground while the body stays posed.
        updatedIKforLyingPose = true;
        if (animator) animator->SetEnabled(false);
        FeintFromTheGround();
        std::vector<engine::Rigidbody2D*> free;
        const bool frontEmpty = !frontArm || !frontArm->hasItem();
        for (engine::Transform* t : {Part(BodyPart::FrontUpperArm), Part(BodyPart::FrontForearm),
                                     Part(BodyPart::FrontHand)})
            if (frontEmpty && t)
                if (auto* b = t->gameObject().GetComponent<engine::Rigidbody2D>())
                    free.push_back(b);
        for (engine::Transform* t :
             {Part(BodyPart::BackThigh), Part(BodyPart::BackShin), Part(BodyPart::BackFoot),
              Part(BodyPart::FrontThigh), Part(BodyPart::FrontShin), Part(BodyPart::FrontFoot)})
            if (t)
                if (auto* b = t->gameObject().GetComponent<engine::Rigidbody2D>())
                    free.push_back(b);
        // isRagdoll stays false here, so a later Ragdoll still frees the rest of the body and
        // tells the other peers.
        PartialRagdoll(free);
    }
    if (Part(BodyPart::Head) && Part(BodyPart::Neck) &&
        Part(BodyPart::Head)->parent() == Part(BodyPart::Neck) && Alive(neckLimb_) &&
        Alive(HeadLimb))
        LookAtAimPointOrOpponent();
    Face();
    if (!updatedPointersSprites)
        if (auto* events = host().GetService<FightEvents>())
            events->OnGemPointerWanted.Raise(*this, updatedPointersSprites);
}

// distanceToFlip leaves a dead band around the hips: at 0.5, with the hips at x = 0, the body
// turns left once the gem is past -0.5 and back once it is past 0.5, so it does not flicker while
// the two fighters overlap.
void Character::Face() {
    if (!opponent || opponent->isDefeated || !Part(BodyPart::Hips) || !opponent->gem) return;
    const float gx = opponent->gem->position().x;
    const float hx = Part(BodyPart::Hips)->position().x;
    if ((!isMirrored && gx < hx - distanceToFlip) || (isMirrored && hx + distanceToFlip < gx))
        TurnAround();
}

// Without an aim point, which a zero lastAimPoint stands for, the head turns to the opponent's
// head. An armed player's head follows the aim point while that lies ahead; a point behind the
// back is ignored in favour of the opponent's head.
void Character::LookAtAimPointOrOpponent() {
    if ((opponent && opponent->isDefeated) || !Part(BodyPart::Head)) return;
    const engine::Vec2 own = Part(BodyPart::Head)->position();
    if (isCustomizeable && isPlayer && lastAimPoint == engine::Vec2{})
        lastAimPoint = own + engine::Vec2{100.0f, 0.0f};
    const bool opponentHead = opponent && opponent->Part(BodyPart::Head) && !opponent->isDefeated;
    const bool armed = (backArm && backArm->hasRangedItem()) || (frontArm && frontArm->hasItem());
    const bool ahead = isMirrored ? lastAimPoint.x < own.x : lastAimPoint.x > own.x;
    engine::Vec2 d;
    if (lastAimPoint == engine::Vec2{} && opponentHead) {
        const engine::Vec2 o = opponent->Part(BodyPart::Head)->position();
        // A mirrored body has its x axis flipped, so the direction is reversed: a target 3 m to
        // the left gives (3, 0) and angle 0, not 180.
        d = isMirrored ? own - o : o - own;
    } else if (isPlayer && armed && ahead) {
        d = isMirrored ? own - lastAimPoint : lastAimPoint - own;
    } else if (opponentHead) {
        const engine::Vec2 o = opponent->Part(BodyPart::Head)->position();
        d = isMirrored ? own - o : o - own;
    }
    if (d == engine::Vec2{}) return;
    d = d.Normalized();
    Part(BodyPart::Head)->SetRotation(std::atan2(d.y, d.x) * engine::kRad2Deg);
}

// Mirrors the whole body through the hips' x scale, since the other parts hang below them. A bend
// reverses in the mirror, so both limits of a limited joint change sign: an elbow's 0 and 150
// become 0 and -150. A second turn restores them.
void Character::TurnAround() {
    if (!Part(BodyPart::Hips) || (hipsLimb_ && hipsLimb_->isDeactivated)) return;
    engine::Vec2 scale = Part(BodyPart::Hips)->localScale();
    scale.x = -scale.x;
    Part(BodyPart::Hips)->SetLocalScale(scale);
    for (engine::HingeJoint2D* joint : joints) {
        if (!joint || !joint->useLimits()) continue;
        const engine::JointAngleLimits2D limits = joint->limits();
        joint->SetLimits({-limits.min, -limits.max});
    }
    isMirrored = Part(BodyPart::Hips)->localScale().x < 0.0f;
}

// Takes effect once, as isRagdoll stops repeats. An isMine() copy forwards the call; the peers run
// this same method through the remote table and, not being the owner, do not send it on.
void Character::Ragdoll() {
    if (isRagdoll || !decidesHere()) return;
    if (isMine())
        if (auto* view = networkView()) view->Call("Ragdoll", engine::RemoteTarget::Others);
    isRagdoll = true;
    if (Trace* trace = Trace::Of(host())) trace->Ragdoll(side);
    if (animator) animator->SetEnabled(false);
    for (engine::Rigidbody2D* body : rigidbodies)
        if (body) body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    if (appliedPose == 7) transform().SetLocalRotation(0.0f);
}

void Character::PartialRagdoll(const std::vector<engine::Rigidbody2D*>& rigidbodiesToRelax) {
    for (engine::Rigidbody2D* body : rigidbodiesToRelax)
        if (body) body->SetBodyType(engine::RigidbodyType2D::Dynamic);
}

// Goes loose first, then adds the same velocity to each body, so the limbs keep their motion
// relative to one another and the fighter flies as a whole.
void Character::Jump(engine::Vec2 direction) {
    Ragdoll();
    if (Trace* trace = Trace::Of(host())) trace->Jump(side);
    for (engine::Rigidbody2D* body : rigidbodies)
        if (body) body->SetVelocity(body->velocity() + direction);
}

void Character::JumpLeftAnimationEvent() {
    const engine::Vec2 j = ManagerSettings::characterJumpForce;
    Jump({-j.x, j.y});
}

void Character::JumpRightAnimationEvent() {
    Jump(ManagerSettings::characterJumpForce);
}

void Character::OnMessage(std::string_view message) {
    if (message == "JumpLeftAnimationEvent")
        JumpLeftAnimationEvent();
    else if (message == "JumpRightAnimationEvent")
        JumpRightAnimationEvent();
}

// isDefeated is set before the other steps, so a second call returns at once and the frame updates
// stop. The event is raised last, after slow motion and the held items have been dealt with.
void Character::Defeat() {
    if (isDefeated || !decidesHere()) return;
    isDefeated = true;
    if (Trace* trace = Trace::Of(host())) trace->Defeat(side);
    if (isMine())
        if (auto* view = networkView()) view->Call("Defeat", engine::RemoteTarget::Others);
    if (ManagerTime* time = host().Locate<ManagerTime>(); time && time->isSlowMoted)
        time->SwitchSlowMotion(false);
    if (opponent)
        for (Limb* limb : opponent->activeLimbs)
            if (limb) limb->health = 1000.0f;
    LetGoOfItemsOnDefeat();
    if (auto* events = host().GetService<FightEvents>()) events->OnGemDestroyed.Raise(this);
}

// Takes a limb out of the lists that Ragdoll, Jump and ChangeMaterial loop over. It must not be
// called from inside such a loop, since erasing moves the entries. The parts array still holds the
// limb's transform, so code that goes through it has to test isDeactivated.
void Character::ForgetLimb(Limb& limb) {
    std::erase(activeLimbs, &limb);
    std::erase(rigidbodies, limb.rigidbody);
    std::erase(colliders, limb.collider);
    std::erase(joints, limb.hj2d);
    for (Arm* arm : {backArm, frontArm})
        if (arm) std::erase(arm->rigidbodies, limb.rigidbody);
}

// Appearance.

void Character::ApplyPose(int value) {
    // Kept even without an animator, since Start, LateUpdate and Ragdoll ask for the pose number.
    appliedPose = value;
    if (!animator) return;
    animator->SetInteger("Pose", value);
    animator->Play("Pose " + std::to_string(value));
}

// A picture fits each slot whose name contains its own, so "Hand" would fit both "Back Hand" and
// "Front Hand". Slots without a match end up empty, and of several matches the last one wins.
void Character::ApplySkin(const std::vector<PictureRef>& sprites) {
    for (engine::SpriteRenderer* slot : skins) {
        if (!slot) continue;
        slot->sprite = {};
        for (const PictureRef& picture : sprites)
            if (picture && slot->gameObject().name().find(picture->name) != std::string::npos)
                slot->sprite = picture->sprite;
    }
}

void Character::ApplySkinPartially(const PictureRef& sprite) {
    if (!sprite) return;
    for (engine::SpriteRenderer* slot : skins)
        if (slot && slot->gameObject().name().find(sprite->name) != std::string::npos)
            slot->sprite = sprite->sprite;
}

void Character::RemoveSkin() {
    for (engine::SpriteRenderer* slot : skins)
        if (slot) slot->sprite = {};
}

// Here the match runs the other way: the picture's name must contain the limb's, so "Wood Head"
// would fit "Head". Objects without the limb tag are passed over.
void Character::ApplyMaterialSprites(Materials value) {
    const int code = static_cast<int>(value);
    if (code < 0 || code >= kMaterialCount) return;
    for (auto* renderer : gameObject().GetComponentsInChildren<engine::SpriteRenderer>()) {
        if (!renderer->gameObject().CompareTag(kLimbTag)) continue;
        for (const PictureRef& picture : materialsSprites[static_cast<size_t>(code)].sprites)
            if (picture && picture->name.find(renderer->gameObject().name()) != std::string::npos)
                renderer->sprite = picture->sprite;
    }
}

void Character::ChangeMaterial(Materials value) {
    material = value;
    const int code = static_cast<int>(value);
    const bool known = code >= 0 && code < kMaterialCount;
    ApplyMaterialSprites(value);
    for (Limb* limb : activeLimbs) {
        if (!limb || !known) continue;
        // Added to the current health, not set: two calls with a change of 20 take 100 to 140.
        limb->health += MaterialHealthChange(code);
        chipsParticlesPrefab = materialDebris[static_cast<size_t>(code)];
    }
}

}  // namespace Brawlmere
