/*
 * Gives the other object's transform, or null when the collision names no object.
 */
#include "engine/physics/collision2d.hpp"

#include "engine/core/game_object.hpp"

namespace engine {

Transform* Collision2D::transform() const {
    return gameObject ? &gameObject->transform() : nullptr;
}

}  // namespace engine
