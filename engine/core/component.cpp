/*
 * Keeps the enable and disable hooks paired, and passes routine calls on to the host.
 */
#include "engine/core/component.hpp"

#include "engine/core/host.hpp"

namespace engine {

Host& Component::host() const {
    return owner_->host();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->hierarchyActiveSeen_;
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // Before Awake, or while the object is inactive, only the flag changes and no hook runs here.
    if (!owner_ || !awoken_ || !owner_->hierarchyActiveSeen_) return;
    if (value && !enableCalled_) {
        // Set before the hook, so an OnEnable that disables its own component still gets its
        // OnDisable.
        enableCalled_ = true;
        OnEnable();
    } else if (!value && enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

RoutineId Component::StartCoroutine(Routine routine) {
    return host().StartRoutine(*this, std::move(routine));
}
void Component::StopCoroutine(RoutineId id) {
    host().routines_.Stop(*this, id);
}
void Component::StopAllCoroutines() {
    host().StopRoutines(*this);
}

}  // namespace engine
