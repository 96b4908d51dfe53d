/*
 * Runs the life of one body part: it takes hits, shows cracks, burns, breaks off and fades once
 * dead. Hits from weapons, fire, collisions and the network meet in Damage, which lowers the
 * health or passes on to DestroyLimb. DestroyLimb cuts loose the parts below, and Deactivate turns
 * each piece that has lost the gem into dead debris; breaking a vital limb defeats the whole
 * fighter. The flag isDeactivated marks a dead limb and keeps these steps from running twice.
 * Update does the work that takes time, and records the speed that the collision handler later
 * compares.
 */
#include "game/characters/limb.hpp"

#include "game/props/projectile.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "engine/core/log.hpp"
#include "engine/net/network_view.hpp"
#include "engine/net/remote_method_table.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/collision2d.hpp"
#include "engine/physics/hinge_joint2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/services/camera_rig.hpp"
#include "game/characters/ai.hpp"
#include "game/characters/character.hpp"
#include "game/characters/character_layers.hpp"
#include "game/characters/hit_wire.hpp"
#include "game/characters/soul_release.hpp"
#include "game/content/build_indices.hpp"
#include "game/content/manager_data.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/flow/manager_time.hpp"
#include "game/flow/online_match.hpp"
#include "game/flow/screen_boundaries.hpp"
#include "game/props/projectile.hpp"
#include "game/settings/manager_settings.hpp"
#include "game/sound/manager_audio.hpp"

namespace Brawlmere {

namespace {

// How long a broken limb's pull on the camera takes to fade, and when it leaves the targets.
constexpr float kCameraFadeSeconds = 0.5f;

// Matches anywhere in the name, with case, so a child may have words before or after the fragment.
bool Contains(const engine::GameObject& o, std::string_view fragment) {
    return o.name().find(fragment) != std::string::npos;
}

// Looks at the object itself, then depth first below it. Children already due for destruction are
// passed over, so a gem on its way out does not keep a piece alive.
bool TreeHasTag(const engine::Transform& t, std::string_view tag) {
    if (t.gameObject().CompareTag(tag)) return true;
    for (const engine::Transform* child : t.children())
        if (!child->gameObject().destroyRequested() && TreeHasTag(*child, tag)) return true;
    return false;
}

void RenameInTree(engine::Transform& t, std::string_view fragment, const std::string& name) {
    if (Contains(t.gameObject(), fragment)) t.gameObject().SetName(name);
    for (engine::Transform* child : t.children()) RenameInTree(*child, fragment, name);
}

void SetLayerInTree(engine::Transform& t, int layer) {
    t.gameObject().SetLayer(layer);
    for (engine::Transform* child : t.children()) SetLayerInTree(*child, layer);
}

}  // namespace

// These names must stay the same as the strings given to the network view's Call in Damage and
// DestroyLimb.
void Limb::DeclareRemoteMethods(engine::RemoteMethodTable& table) {
    table.Add("Damage", *this, &Limb::DamageFromWire);
    table.Add("DestroyLimb", *this, &Limb::DestroyLimb);
}

// Health is read from the setting here because Start doubles it for online fights. The first child
// with Cracks in its name supplies the crack picture; a limb without one simply shows no cracks.
void Limb::Awake() {
    trace_ = Trace::Of(host());
    health = static_cast<float>(ManagerSettings::Of(host()).characterLimbHealth());
    rigidbody = gameObject().GetComponent<engine::Rigidbody2D>();
    collider = gameObject().GetComponent<engine::Collider2D>();
    spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
    hj2d = gameObject().GetComponent<engine::HingeJoint2D>();
    for (engine::Transform* child : transform().children())
        if (Contains(child->gameObject(), "Cracks")) {
            cracks = child->gameObject().GetComponent<engine::SpriteRenderer>();
            break;
        }
}

void Limb::Start() {
    // Online fights last longer: every limb takes twice the damage.
    if (IsOnlineMatch(host())) health *= 2.0f;
    if (character && !character->isCustomizeable)
        if (auto* rig = host().GetService<engine::CameraRig>())
            rig->AddCameraTarget(gameObject(), 1.0f, 1.0f);
}

// Leaves the camera's targets at once, without the fade that Deactivate asks for.
void Limb::OnDisable() {
    if (auto* rig = host().GetService<engine::CameraRig>()) rig->RemoveCameraTarget(gameObject());
}

engine::Routine Limb::RemoveFromCamera(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    if (auto* rig = host().GetService<engine::CameraRig>()) rig->RemoveCameraTarget(gameObject());
}

// The holstered melee item falls with the chest (the same first child both times a chest goes).
void Limb::DestroyHolsteredItem() {
    if (character && Contains(gameObject(), "Chest") && character->meleeSpawn &&
        character->meleeSpawn->childCount() > 0)
        host().Destroy(character->meleeSpawn->GetChild(0)->gameObject());
}

// The chips are placed in the world and not under the limb, so they do not go with it when it is
// switched off.
void Limb::PlaceDebris() {
    if (!character || !character->chipsParticlesPrefab) return;
    character->chipsParticlesPrefab->Instantiate(host(), transform().position(), 0.0f);
}

namespace {

// An empty clip list or a host without an audio manager means silence, so callers need not check
// either.
void Play(const engine::AudioClips& clips, const engine::Transform& at,
          ManagerAudio::mixerGroup group) {
    if (clips.empty()) return;
    if (ManagerAudio* audio = at.gameObject().host().Locate<ManagerAudio>())
        audio->MakeSound(clips, &at, group);
}

}  // namespace

// The cracks take the colour of the fighter's gem, or white without one, and the opacity as their
// alpha.
void Limb::ShowCracks(float opacity) {
    if (!cracks) return;
    engine::Color c = engine::Color::White();
    if (character && character->gem)
        if (auto* g = character->gem->gameObject().GetComponent<engine::SpriteRenderer>())
            c = g->color;
    c.a = std::clamp(opacity, 0.0f, 1.0f);
    if (!crackStages.empty()) {
        const size_t last = crackStages.size() - 1;
        // The opacity also picks the picture. With four stages, 0.5 gives index 2, while 1.0 gives
        // 4, which is past the end and is held at 3.
        cracks->sprite = crackStages[std::min(last, static_cast<size_t>(c.a * crackStages.size()))];
    }
    cracks->color = c;
    cracks->gameObject().SetActive(true);
}

// An empty list carries no hit and is dropped.
void Limb::DamageFromWire(engine::NetValueList wire) {
    if (const std::optional<Hit> hit = HitFromWire(wire)) Damage(*hit);
}

// The early returns decide whether the hit counts at all, and their order matters: a hit ruled out
// by the sandbox, the settings or decidesHere is neither sent nor shown. What passes them sets off
// the ragdoll, chips, juice and trace first, and only then changes the health.
void Limb::Damage(const Hit& hit) {
    auto* gameplay = host().Locate<ManagerGameplay>();
    const bool players = character && character->isPlayer;
    if (gameplay && gameplay->IsSandbox && players) return;
    const bool online = IsOnlineMatch(host());
    // Offline the player's limbs can be hurt only while the opponentHasSoul setting is on; online
    // that setting is not consulted.
    if (players && !online && !ManagerSettings::Of(host()).opponentHasSoul()) return;
    // Online only the fighter's owner judges its hits; the other peer shows what it sends.
    if (!decidesHere()) return;
    // The amount is sent as it came in, before the divisor, because the receiver runs it through
    // this same method. Sending the divided value would soften the hit twice.
    if (isMine())
        if (auto* view = networkView())
            view->Call("Damage", engine::RemoteTarget::Others, HitToWire(hit));
    if (isDeactivated) return;
    // The tutorial waits for the opponent's first hit.
    if (!players && !reportedToTutorial && character) {
        reportedToTutorial = true;
        if (AI* ai = character->gameObject().GetComponent<AI>())
            ai->hasBeenDamagedForTutorial = true;
    }
    if (character) character->Ragdoll();
    // Ordinary hits always throw chips when the setting allows them, elemental ones about three
    // times in ten. The random number is drawn only for elemental hits.
    if (ManagerData::Of(host()).charactersChips() != 0 &&
        (!hit.elemental || host().random.Value() <= 0.3f))
        PlaceDebris();
    const bool paused = IsGamePaused(host());
    if (!hit.elemental && juice && ManagerData::Of(host()).juice() && !paused)
        juice->Instantiate(host(), transform().position(), transform().rotation(), &transform());
    // A hit of 3 takes off 2, and one tick of fire, 0.5, takes off about 0.33.
    const float d = hit.amount / kLimbDamageDivisor;
    const FighterSide side = character ? character->side : FighterSide::Left;
    if (!trace_) trace_ = Trace::Of(host());  // a trace opened after the limb woke
    if (trace_) {
        // The weapon's hit is told only for a limb that takes it.
        const std::optional<FighterSide> from =
            hit.by ? std::optional<FighterSide>(hit.by->side) : std::nullopt;
        if (from && !hit.item.empty())
            trace_->Hit(*from, hit.item, gameObject().name(), hit.amount);
        trace_->LimbDamaged(side, gameObject().name(), d, std::max(health - d, 0.0f),
                            HitCauseName(hit.cause), from ? hit.item : std::string_view{}, from);
    }
    // A hit that leaves exactly nothing breaks the limb: at health 2, an amount of 3 breaks it,
    // while 2.7 takes 1.8 and leaves 0.2.
    if (health - d > 0.0f) {
        if (hit.playSound && character) {
            // The material serves as the index into damageSounds; a material without an entry
            // there makes no sound.
            const int m = static_cast<int>(character->material);
            if (m >= 0 && m < static_cast<int>(damageSounds.size()))
                Play(damageSounds[static_cast<size_t>(m)], transform(),
                     ManagerAudio::mixerGroup::Collisions);
        }
        health -= d;
        // Counted from the setting, so a tougher material cracks later.
        const float limbsHealth =
            static_cast<float>(ManagerSettings::Of(host()).characterLimbHealth());
        // With a setting of 10, a limb brought down to 8 gets an opacity of 0.2. One that starts
        // at 20 online gives a negative value until it falls below 10, which ShowCracks clamps to
        // 0.
        ShowCracks(limbsHealth > 0.0f ? 1.0f - health / limbsHealth : 1.0f);
    } else {
        health = 0.0f;
        ShowCracks(1.0f);
        DestroyLimb();
    }
}

// Also called directly from the network, so it repeats the checks that Damage makes. A limb that
// is already dead ends here, which keeps the sounds, chips and souls from coming twice.
void Limb::DestroyLimb() {
    if (isDeactivated || !decidesHere()) return;
    if (isMine())
        if (auto* view = networkView()) view->Call("DestroyLimb", engine::RemoteTarget::Others);
    if (trace_)
        trace_->LimbBroken(character ? character->side : FighterSide::Left, gameObject().name());
    if (cracks) cracks->gameObject().SetActive(false);
    Play(destructionSounds, transform(), ManagerAudio::mixerGroup::Destructions);
    DestroyHolsteredItem();
    ReleaseProjectilesStuckIn(
        transform(), ManagerSettings::stuckThrowablesSpreadExplosionForceAfterLimbDestroyed);

    if (ManagerData::Of(host()).charactersChips() != 0) PlaceDebris();
    if (character) {
        engine::Transform& root = character->transform();
        // The parts below this one come off with their own pieces.
        std::vector<engine::Transform*> children(transform().children());
        // Works on a copy because SetParent changes the list of children being walked. Only
        // children with a hinge are body parts to cut loose; the rest, such as the cracks, stay
        // with the broken limb.
        for (engine::Transform* child : children) {
            auto* joint = child->gameObject().GetComponent<engine::HingeJoint2D>();
            if (!joint) continue;
            joint->SetEnabled(false);
            child->SetParent(&root, true);
        }
        // A piece hanging from the root without the gem goes dead.
        std::vector<engine::Transform*> pieces(root.children());
        // The parts just cut loose now hang from the root, so this pass sees them too. A piece
        // with the gem anywhere in its tree lives on; in the others every limb goes dead, except
        // this one, which is dealt with at the end.
        for (engine::Transform* piece : pieces) {
            if (!piece->gameObject().GetComponent<Limb>()) continue;
            if (TreeHasTag(*piece, kGemTag)) continue;
            for (Limb* limb : piece->gameObject().GetComponentsInChildren<Limb>(true))
                if (limb != this) limb->Deactivate();
        }
        if (isVital) {
            Play(gemBreakSounds, transform(), ManagerAudio::mixerGroup::Destructions);
            ReleaseSouls(*character, transform().position());
            // Copied because each Deactivate calls ForgetLimb on the fighter, which may change
            // activeLimbs during the walk.
            std::vector<Limb*> all(character->activeLimbs);
            for (Limb* limb : all)
                if (limb != this) limb->Deactivate();
            // Defeat comes last, so it finds the fighter with its limbs already dead and this one
            // switched off.
            Deactivate();
            gameObject().SetActive(false);
            character->Defeat();
            return;
        }
    }
    Deactivate();
    gameObject().SetActive(false);
}

// Can be reached more than once for the same limb, for example from the loose pieces and again
// from a vital break, so all but the first call do nothing. The limb's object stays active here;
// only DestroyLimb switches off the one that broke.
void Limb::Deactivate() {
    if (isDeactivated) return;
    isDeactivated = true;
    if (cracks) cracks->gameObject().SetActive(false);
    if (ManagerSettings::Of(host()).isShakingEnabled())
        if (auto* rig = host().GetService<engine::CameraRig>()) rig->Shake(0);
    if (rigidbody) {
        auto& random = host().random;
        if (rigidbody->bodyType() == engine::RigidbodyType2D::Dynamic) {
            // The kick is added to the motion the piece already has: up to 10 to either side and
            // up to 10 upward, never downward. Bodies that are not dynamic are left as they are.
            rigidbody->SetVelocity(rigidbody->velocity() + engine::Vec2{random.Range(-10.0f, 10.0f),
                                                                        random.Range(0.0f, 10.0f)});
            rigidbody->SetAngularVelocity(rigidbody->angularVelocity() +
                                          random.Range(-2500.0f, 2500.0f));
        }
    }
    hasCollidedWithOpponentLimb = false;
    DestroyHolsteredItem();
    // Covers the limbs still attached below as well. Pictures tagged as items keep their own
    // sorting layer.
    for (auto* renderer : gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
        if (!renderer->gameObject().CompareTag(kItemTag))
            renderer->sortingLayerName = kInactiveLimbLayerName;
    // Dead pieces fall out through the top and the sides of the screen.
    if (const auto* walls = host().Locate<ScreenBoundaries>(); walls && collider)
        if (auto* physics = host().GetService<engine::Physics2D>())
            for (engine::Collider2D* wall :
                 {walls->topCollider, walls->leftCollider, walls->rightCollider})
                if (wall) physics->IgnoreCollision(*collider, *wall);
    // The broken piece stops being kept in view at once and its pull fades, so the zoom does not
    // chase it; after half a second of game time it leaves the targets for good.
    if (auto* rig = host().GetService<engine::CameraRig>())
        rig->RemoveCameraTarget(gameObject(), kCameraFadeSeconds);
    StartCoroutine(RemoveFromCamera(kCameraFadeSeconds));
    if (character) character->ForgetLimb(*this);
    SetLayerInTree(transform(), kInactiveLimbLayer);
}

void Limb::SetOnFire() {
    if (isOnFire) return;
    // Burns for 1 to 10 seconds, more often briefly than long, since the random number divides: a
    // draw of 5 gives 2 seconds, and only draws below 2 give more than 5.
    burnTimer = 10.0f / host().random.Range(1.0f, 10.0f);
    // The list is made afresh with each fire, from the limb and its direct children; a picture
    // added while it burns does not darken.
    srToBurn.clear();
    if (spriteRenderer) srToBurn.push_back(spriteRenderer);
    for (engine::Transform* child : transform().children())
        if (auto* r = child->gameObject().GetComponent<engine::SpriteRenderer>())
            srToBurn.push_back(r);
    isOnFire = true;
}

// The flames are renamed, not destroyed. The new name no longer contains Fire, so a later call
// leaves them alone.
void Limb::Extinguish() {
    isOnFire = false;
    RenameInTree(transform(), "Fire", "ExtinguishFlame");
}

// In the arenas a plastic fighter is of one colour of its own; elsewhere (the customization
// screen) it keeps the pictures' near white.
void Limb::ColorPlastic() {
    if (!character || character->material != Character::Materials::Plastic || !spriteRenderer)
        return;
    const ManagerScene* scene = host().Locate<ManagerScene>();
    const int index = scene ? scene->currentSceneIndex : host().scenes.activeScene().buildIndex;
    if (index <= BuildIndex::kCustomizationArena) return;
    spriteRenderer->color = character->chosenColorForPlasticMaterial;
    // Set only once the colour has really been given. Until then Update keeps trying, so a limb
    // that gets its fighter or reaches an arena later is still coloured.
    coloredPlasticeMaterial = true;
}

void Limb::Update() {
    const float dt = host().time.deltaTime;
    if (isOnFire) {
        burnTimer -= dt;
        for (engine::SpriteRenderer* r : srToBurn) {
            if (!r) continue;
            // Each channel loses 0.1 a second and stops at zero, so a fire of 2 seconds takes off
            // 0.2. Nothing here gives the colour back afterwards.
            r->color.r = std::max(0.0f, r->color.r - 0.1f * dt);
            r->color.g = std::max(0.0f, r->color.g - 0.1f * dt);
            r->color.b = std::max(0.0f, r->color.b - 0.1f * dt);
        }
        if (burnTimer <= 0.0f) Extinguish();
    }
    if (!coloredPlasticeMaterial) ColorPlastic();
    // This is the squared length, so the limits it is compared with must be squared too: a limb
    // moving at 5 has a speed of 25. Collisions read the value left by the last Update, and a dead
    // limb keeps its last one.
    if (!isDeactivated && rigidbody) speed = rigidbody->velocity().SqrLength();
    if (rigidbody && rigidbody->bodyType() == engine::RigidbodyType2D::Dynamic) {
        const engine::Vec2 v = rigidbody->velocity();
        // Caps the velocity at 30 with its direction kept. The speed above was taken before the
        // cap, so a limb at 40 records 1600 for that frame.
        if (v.SqrLength() > 30.0f * 30.0f) rigidbody->SetVelocity(v.Normalized() * 30.0f);
    }
    // A dead limb darkens to half its colour over one second. The starting colour is stored once,
    // because blending from the current colour each frame would darken an already darkened one.
    if (isDeactivated && colorFadeTimer < 1.0f && spriteRenderer) {
        colorFadeTimer = std::min(1.0f, colorFadeTimer + dt);
        if (!hasSetDeactivationColorForLerp) {
            hasSetDeactivationColorForLerp = true;
            lerpColorToStartFromForDeactivation = spriteRenderer->color;
        }
        const engine::Color s = lerpColorToStartFromForDeactivation;
        const engine::Color c =
            engine::Color::Lerp(s, {s.r * 0.5f, s.g * 0.5f, s.b * 0.5f, 1.0f}, colorFadeTimer);
        // The attached pictures take on the limb's shade but keep their own alpha. Cracks are left
        // out, as they carry the gem's colour, and so are items.
        for (auto* r : gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
            if (!Contains(r->gameObject(), "Cracks") && !r->gameObject().CompareTag(kItemTag) &&
                (r == spriteRenderer || r->sprite.valid()))
                r->color = r == spriteRenderer ? c : engine::Color{c.r, c.g, c.b, r->color.a};
    }
    // Counts down only once the timer has left its full value, which OnCollisionEnter2D brings
    // about after a bump.
    if (damageTimer > 0.0f && damageTimer < damageDelay) damageTimer -= dt;
    // Death ends the damage but not the fire itself, which goes on darkening the pictures until
    // burnTimer runs out. The first tick comes as soon as fireDamageTimer is used up, the next
    // ones half a second apart.
    if (isOnFire && !isDeactivated) {
        if (fireDamageTimer > 0.0f) {
            fireDamageTimer -= dt;
        } else {
            Damage({.amount = kFireDamage,
                    .cause = HitCause::Fire,
                    .playSound = false,
                    .elemental = true});
            fireDamageTimer = kFireDamageInterval;
        }
    }
    // Comes last so that the ice colour wins over what burning or fading wrote to the limb's
    // picture in this frame. Equal limits lock the hinge.
    if (isFrozen && hj2d) {
        hj2d->SetLimits({0.0f, 0.0f});
        if (spriteRenderer) spriteRenderer->color = {88.0f / 255.0f, 143.0f / 255.0f, 1.0f, 1.0f};
    }
}

void Limb::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.collider) return;
    // The tutorial's sleeping opponent neither hurts nor is hurt by what it bumps into.
    if (character && PlaysTutorial(host()))
        if (const AI* ai = character->gameObject().GetComponent<AI>(); ai && !ai->isAwake) return;
    engine::GameObject& other = collision.collider->gameObject();
    if (other.CompareTag("Arena") && speed >= minSpeedToPlayCollisionSound)
        Play(collisionSounds, transform(), ManagerAudio::mixerGroup::Collisions);
    // Noted for a touch at any speed, before the checks that decide whether the bump hurts.
    if (other.CompareTag(kLimbTag)) hasCollidedWithOpponentLimb = true;
    if (!character || character->isDefeated) return;
    if (speed < ManagerSettings::characterLimbSpeedToDoDamage || !other.CompareTag(kLimbTag))
        return;
    if (damageTimer <= 0.0f) damageTimer = damageDelay;
    // Lets one bump through per damageDelay: only a timer just set to its full value passes, and
    // one still counting down returns here.
    if (damageTimer != damageDelay) return;
    Limb* o = other.GetComponent<Limb>();
    // Only the faster limb deals the damage; at equal speeds neither is hurt. The other limb is
    // pushed along this one's direction of travel before it takes the hit, unless its body is
    // static.
    if (o && speed > o->speed) {
        const float push = ManagerSettings::characterLimbAdditionalKnockBackForce;
        if (o->rigidbody && o->rigidbody->bodyType() != engine::RigidbodyType2D::Static &&
            push != 0.0f)
            o->rigidbody->SetVelocity(o->rigidbody->velocity() +
                                      rigidbody->velocity().Normalized() * push);
        o->Damage({.amount = kImpactDamage, .cause = HitCause::Impact});
    }
    // Takes the timer off its full value, which closes the check above and lets Update count down
    // the rest. This happens even when this limb was the slower one and did no harm.
    damageTimer -= host().time.deltaTime;
}

}  // namespace Brawlmere
