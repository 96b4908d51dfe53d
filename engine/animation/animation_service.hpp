#pragma once
// Moves every enabled animator on active objects on once a frame, after Update and the routines
// and before LateUpdate, by the frame's game time (or real time, per animator). Animators join
// when switched on and leave when switched off; either may happen while it runs (an event
// handler that makes or disables an animator): one made during the pass starts next frame.
#include <cstddef>
#include <vector>

#include "engine/core/service.hpp"

namespace engine {

class Animator;

class AnimationService : public Service {
public:
    ~AnimationService() override;

    void AfterUpdate(Host& host) override;
    size_t animatorCount() const { return animators_.size() - holes_; }

private:
    friend class Animator;
    void Register(Animator& animator);
    void Unregister(Animator& animator);
    void Compact();

    std::vector<Animator*> animators_;
    size_t holes_ = 0;  // slots emptied while a pass ran
    bool running_ = false;
};

}  // namespace engine
