/*
 * Steers a biter by one shared point, goal: each frame Hunt may rewrite it, a beaten fighter
 * overrides it, and Update then steps towards whatever it holds. Hunt has two phases, told apart
 * by isAttacking: it chases the limb until within kReach and bites, then drifts between random
 * nearby points until timer reaches waitingTime. The opponent need not be known at Start, since
 * Update picks a limb whenever it holds no usable one.
 */
#include "game/props/eater.hpp"

#include "engine/core/host.hpp"
#include "engine/render/trail_renderer.hpp"
#include "game/art/random_color.hpp"
#include "game/characters/character.hpp"
#include "game/characters/damage_scaling.hpp"
#include "game/characters/limb.hpp"

namespace Brawlmere {

namespace {

engine::Color RandomBright(engine::Random& random, float alpha) {
    const float hue = random.Range(0.5f, 1.0f);
    const float saturation = random.Range(0.5f, 1.0f);
    const float value = random.Range(0.5f, 1.0f);
    return ColorFromHsv(hue, saturation, value, alpha);
}

// A missing fighter counts as beaten, so a critter without an opponent leaves too.
bool IsBeaten(const Character* c) {
    return !c || c->isDefeated;
}

}  // namespace

void Eater::Start() {
    engine::Random& random = host().random;
    if (auto* trail = GetComponent<engine::TrailRenderer>()) {
        trail->startColor = RandomBright(random, 1.0f);
        trail->endColor = RandomBright(random, 0.0f);
    }
    PickTarget();
    goal = transform().position();
    host().Destroy(gameObject(), lifetime);
}

void Eater::PickTarget() {
    // With no enemy or no active limb the old target stays, and Update tries again next frame.
    Character* enemy = opponent.get();
    if (!enemy || enemy->activeLimbs.empty()) return;
    limbToAttack = enemy->activeLimbs[static_cast<size_t>(
        host().random.Range(0, static_cast<int>(enemy->activeLimbs.size())))];
}

void Eater::Update() {
    const float dt = host().time.deltaTime;
    engine::Random& random = host().random;
    Character* enemy = opponent.get();
    if (enemy && (!limbToAttack || limbToAttack->isDeactivated)) PickTarget();
    if (enemy)
        if (Limb* target = limbToAttack.get(); target && !target->isDeactivated) Hunt(*target, dt);
    // Nothing left to fight over: off it goes, straight up.
    if (IsBeaten(enemy) || IsBeaten(enemy->opponent.get()))
        goal = transform().position() + engine::Vec2{0.0f, 100.0f};
    if (!IsAlive() || gameObject().destroyRequested()) return;
    const engine::Vec2 at = transform().position();
    engine::Vec2 step = goal - at;
    // The step is cut to speed * dt but never overshoots: at speed 3 and dt 0.02 it is at most
    // 0.06. The shake is added after the cut, here up to 0.04 on each axis.
    const float most = speed * dt;
    if (step.Length() > most) step = step.Normalized() * most;
    const engine::Vec2 shake{random.Range(-jiggle.x, jiggle.x), random.Range(-jiggle.y, jiggle.y)};
    transform().SetPosition(at + step + shake * dt);
}

void Eater::Hunt(Limb& target, float dt) {
    const engine::Vec2 at = transform().position();
    if (isAttacking) {
        goal = target.transform().position();
        if ((goal - at).Length() > kReach) return;
        // The phase and the next goal are settled before Damage, because the bite can change the
        // fight and nothing here is touched after it.
        isAttacking = false;
        engine::Random& random = host().random;
        goal = at + engine::Vec2{random.Range(-waitDistance, waitDistance),
                                 random.Range(-waitDistance, waitDistance)};
        // The bite may break the limb, and with the gem the fight; the handles notice.
        target.Damage({.amount = kEaterBiteDamage,
                       .cause = HitCause::Bite,
                       .playSound = false,
                       .item = weapon,
                       .by = shooter.get()});
        return;
    }
    if (timer >= waitingTime) {
        isAttacking = true;
        timer = 0.0f;
        return;
    }
    // A drift point reached early is replaced, so it keeps moving through the wait.
    if ((goal - at).Length() <= kReach) {
        engine::Random& random = host().random;
        goal = at + engine::Vec2{random.Range(-waitDistance, waitDistance),
                                 random.Range(-waitDistance, waitDistance)};
    }
    timer += dt;
}

}  // namespace Brawlmere
