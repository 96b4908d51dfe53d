/*
 * Passes a flame on to a limb that enters its trigger. Contacts are filtered first, then the limb
 * is told it burns and a fresh instance of the flame's own template is parented to it. The
 * colliders of both flames are switched off, so neither spreads the fire again.
 */
#include "game/props/puts_on_fire.hpp"

#include "engine/core/host.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "game/characters/character.hpp"
#include "game/characters/character_layers.hpp"
#include "game/characters/limb.hpp"
#include "game/props/limb_flame.hpp"
#include "game/templates/template_registry.hpp"

namespace Brawlmere {

namespace {

// Looks at direct children, which is where OnTriggerEnter2D attaches its copy.
bool AlreadyBurns(engine::Transform& part) {
    for (engine::Transform* child : part.children())
        if (child->gameObject().GetComponent<PutsOnFire>()) return true;
    return false;
}

}  // namespace

void PutsOnFire::Start() {
    col = GetComponent<engine::Collider2D>();
}

void PutsOnFire::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& object = other.gameObject();
    const bool isLimb = object.CompareTag(kLimbTag);
    // A fireball ends on whatever it enters that is not a limb, even after it is spent.
    if (isFireball && !isLimb) {
        host().Destroy(gameObject());
        return;
    }
    // Covers a contact that arrives before Start has cached the collider.
    if (!col) col = GetComponent<engine::Collider2D>();
    if (!col || !col->enabled() || done || !isLimb) return;
    Limb* target = object.GetComponent<Limb>();
    if (!target || target->isDeactivated || AlreadyBurns(object.transform())) return;
    // Set before the dummy test, so touching the dummy also uses up this flame.
    done = true;
    // The dummy on the customization screen is never set alight.
    if (target->character && target->character->isCustomizeable) return;
    limb = target;
    target->SetOnFire();
    col->SetEnabled(false);
    // Falls back to the object's name when no template name is recorded.
    const std::string& made = gameObject().templateName();
    const TemplateRef self =
        TemplateRegistry::Game().Find(made.empty() ? gameObject().name() : made);
    // Without a template the limb is still on fire, but no flame is attached to it.
    if (!self) return;
    engine::GameObject& copy = self->Instantiate(host(), &object.transform());
    copy.transform().SetLocalPosition({});
    copy.transform().SetLocalRotation(0.0f);
    copy.transform().SetLocalScale({1.0f, 1.0f});
    if (auto* c = copy.GetComponent<engine::Collider2D>()) c->SetEnabled(false);
    // A flying flame's body would fall off the limb: the copy rides on it instead.
    if (auto* body = copy.GetComponent<engine::Rigidbody2D>()) {
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        body->SetVelocity({});
        body->SetAngularVelocity(0.0f);
    }
    if (auto* p = copy.GetComponent<PutsOnFire>()) {
        p->done = true;
        p->limb = target;
        p->SetEnabled(false);
    }
    if (auto* flame = copy.GetComponent<LimbFlame>()) flame->limb = target;
}

}  // namespace Brawlmere
