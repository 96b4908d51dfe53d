/*
 * Finds a hit's transform through its collider, or null without one.
 */
#include "engine/physics/raycast_hit2d.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/collider2d.hpp"

namespace engine {

Transform* RaycastHit2D::transform() const {
    Collider2D* c = collider.get();
    return c ? &c->transform() : nullptr;
}

}  // namespace engine
