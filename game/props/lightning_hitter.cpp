/*
 * Tracks the limbs inside a trigger field and shocks them at random intervals. Entering limbs join
 * targets, each with a bolt at the same index in bolts, and Remove erases from both lists together
 * so the indices keep matching. Update shrinks the field, drops entries whose limb is gone, then
 * runs two timers: one starts the next Zap, the other hides the bolts after it. Zap picks how many
 * targets are reached, and Hit shows the bolt, shoves the limb and deals the damage.
 */
#include "game/props/lightning_hitter.hpp"

#include <algorithm>

#include "engine/core/host.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "game/characters/character.hpp"
#include "game/characters/character_layers.hpp"
#include "game/characters/limb.hpp"
#include "game/props/lightning_bolt.hpp"
#include "game/sound/manager_audio.hpp"

namespace Brawlmere {

namespace {

Limb* LimbOf(engine::Collider2D& collider) {
    engine::GameObject& object = collider.gameObject();
    if (!object.CompareTag(kLimbTag)) return nullptr;
    if (Limb* limb = object.GetComponent<Limb>()) return limb;
    return object.GetComponentInParent<Limb>();
}

}  // namespace

void LightningHitter::Awake() {
    timer = timerReset;
    dTimer = dTimerReset;
    host().Destroy(gameObject(), kLifetime);
}

void LightningHitter::OnBecameInvisible() {
    host().Destroy(gameObject());
}

void LightningHitter::OnTriggerEnter2D(engine::Collider2D& other) {
    Limb* limb = LimbOf(other);
    if (!limb || limb->isDeactivated || limb->health <= 0.0f) return;
    // Spares the shooter's own limbs; a limb with no character can still be hit.
    if (limb->character && limb->character == character.get()) return;
    ForgetTheGone();
    // A limb can enter through more than one collider, yet it gets a single entry and a single
    // bolt.
    for (const auto& t : targets)
        if (t.get() == limb) return;
    targets.emplace_back(limb);
    LightningBolt* bolt = nullptr;
    if (boltPrefab) {
        engine::GameObject& made = boltPrefab->Instantiate(host(), &transform());
        made.transform().SetLocalPosition({});
        bolt = made.GetComponent<LightningBolt>();
        if (bolt) bolt->target = &limb->gameObject();
    }
    // Added even when null, so that bolts stays in step with targets.
    bolts.emplace_back(bolt);
}

void LightningHitter::OnTriggerExit2D(engine::Collider2D& other) {
    if (Limb* limb = LimbOf(other)) Remove(limb);
}

void LightningHitter::Update() {
    const float dt = host().time.deltaTime;
    const engine::Vec2 scale = transform().localScale();
    const float shrink = shrinkSpeed * dt;
    transform().SetLocalScale({std::max(0.0f, scale.x - shrink), std::max(0.0f, scale.y - shrink)});
    ForgetTheGone();
    if (timer > 0.0f) {
        // With no targets the timer stays run out, so a limb that enters later is zapped at the
        // next Update.
        timer -= dt;
    } else if (!targets.empty()) {
        timer = host().random.Range(0.0f, timerReset);
        Zap();
    }
    if (dTimer > 0.0f) {
        dTimer -= dt;
    } else {
        for (auto& bolt : bolts)
            if (bolt) bolt->Show(false);
    }
}

void LightningHitter::Zap() {
    dTimer = dTimerReset;
    engine::Random& random = host().random;
    // Each further target is reached only while a fresh draw from 1 to count - 1 allows it: the
    // first every time, later ones by chance, the last of two or more never.
    for (size_t i = 0;; ++i) {
        // Read again on each pass, since Hit may have removed an entry. With three targets the
        // draw is 1 or 2: index 0 always passes, index 1 needs a 2, and index 2 fails either way.
        const int count = static_cast<int>(targets.size());
        const int reach = count <= 1 ? 1 : random.Range(1, count);
        if (static_cast<int>(i) >= reach || i >= targets.size()) break;
        Hit(i);
        // Damage may have broken the limb, or the field itself.
        if (!IsAlive() || gameObject().destroyRequested()) return;
    }
}

void LightningHitter::Hit(size_t index) {
    if (ManagerAudio* audio = host().Locate<ManagerAudio>())
        audio->MakeSound(zapSounds, &transform(), ManagerAudio::mixerGroup::Weapons);
    if (index < bolts.size() && bolts[index]) bolts[index]->Show(true);
    // A copy of the handle, because Damage or Remove may change the list while the limb is still
    // needed below.
    engine::Handle<Limb> limb = targets[index];
    if (!limb) return;
    engine::Random& random = host().random;
    if (engine::Rigidbody2D* body = limb->rigidbody) {
        const engine::Vec2 push{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
        // The random direction is scaled by up to 25: a push of (1, -0.5) times 10 adds (10, -5)
        // to the velocity.
        body->SetVelocity(body->velocity() + push * random.Range(0.0f, 25.0f));
        body->SetAngularVelocity(body->angularVelocity() + random.Range(-360.0f, 360.0f));
    }
    limb->Damage({.amount = damage,
                  .cause = HitCause::Lightning,
                  .playSound = false,
                  .elemental = true,
                  .item = weapon,
                  .by = character.get()});
    // If the limb is gone this passes null, which clears the dead entries.
    if (!limb || limb->isDeactivated || limb->health <= 0.0f) Remove(limb.get());
}

// Erases the given limb and also any entry whose limb no longer exists, so null means only the
// dead ones. The index stays put after an erase because the next entry slides into its place.
void LightningHitter::Remove(Limb* limb) {
    for (size_t i = 0; i < targets.size();) {
        Limb* t = targets[i].get();
        if (t != limb && t) {
            ++i;
            continue;
        }
        if (i < bolts.size()) {
            if (LightningBolt* bolt = bolts[i].get()) host().Destroy(bolt->gameObject());
            bolts.erase(bolts.begin() + static_cast<std::ptrdiff_t>(i));
        }
        targets.erase(targets.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void LightningHitter::ForgetTheGone() {
    Remove(nullptr);
}

}  // namespace Brawlmere
