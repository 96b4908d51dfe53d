/*
 * Advances registered animators once per pass and keeps a dense list of plain pointers to them.
 * Each animator stores its service and slot, so removal needs no search; the two sides must change
 * together.
 */
#include "engine/animation/animation_service.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/host.hpp"

namespace engine {

AnimationService::~AnimationService() {
    // Animators may outlive the service, so their back pointers are cleared.
    for (Animator* a : animators_)
        if (a) a->service_ = nullptr;
}

void AnimationService::AfterUpdate(Host& host) {
    running_ = true;
    const size_t count = animators_.size();  // those made during the pass start next frame
    // Indexed, because registering during the pass can reallocate the vector.
    for (size_t i = 0; i < count; ++i) {
        Animator* a = animators_[i];
        if (!a) continue;
        a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? host.time.unscaledDeltaTime
                                                                     : host.time.deltaTime);
    }
    running_ = false;
    if (holes_ > 0) Compact();
}

void AnimationService::Register(Animator& animator) {
    if (animator.service_ == this) return;
    if (animator.service_) animator.service_->Unregister(animator);
    animator.service_ = this;
    animator.slot_ = animators_.size();
    animators_.push_back(&animator);
}

void AnimationService::Unregister(Animator& animator) {
    if (animator.service_ != this) return;
    animator.service_ = nullptr;
    const size_t slot = animator.slot_;
    if (running_) {  // keep the order of the pass: empty the slot, close it afterwards
        animators_[slot] = nullptr;
        ++holes_;
        return;
    }
    // Outside a pass the last animator fills the gap, so order may change. Removing the last one
    // just assigns it to itself.
    animators_[slot] = animators_.back();
    animators_[slot]->slot_ = slot;
    animators_.pop_back();
}

void AnimationService::Compact() {
    size_t kept = 0;
    for (Animator* a : animators_) {
        if (!a) continue;
        a->slot_ = kept;
        // The write position never passes the read position, so compacting in place keeps the
        // order.
        animators_[kept++] = a;
    }
    animators_.resize(kept);
    holes_ = 0;
}

}  // namespace engine
