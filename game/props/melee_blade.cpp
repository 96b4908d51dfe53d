#include "game/props/melee_blade.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/collision2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "game/props/item.hpp"

namespace Brawlmere {

void MeleeBlade::OnCollisionEnter2D(const engine::Collision2D& collision) {
    Item* item = gameObject().GetComponentInParent<Item>();
    if (!item || !item->IsAlive()) return;
    // With a body of its own the item already hears this contact.
    const engine::Rigidbody2D* carrier =
        collision.otherCollider ? collision.otherCollider->attachedRigidbody() : nullptr;
    if (carrier && &carrier->gameObject() == &item->gameObject()) return;
    item->OnCollisionEnter2D(collision);
}

}  // namespace Brawlmere
