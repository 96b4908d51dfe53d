#pragma once
// Plays clips on its object and the object's named parts through named states. The
// AnimationService moves every enabled animator on once a frame, after Update and the routines and
// before LateUpdate: Update sees the pose of the frame before, LateUpdate the frame's own (so
// LateUpdate can override parts the animation moved). Kinematic bodies on animated parts follow
// the animated transforms at the next fixed steps, by velocity, as any moved transform.
//
// Switched off (SetEnabled(false), or its object deactivated) an animator writes nothing: every
// part stays where it is, and the state keeps its time until it is switched on again, which shows
// the state's pose at that time.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/animation_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {

class AnimationService;
class GameObject;
class SpriteRenderer;

enum class AnimatorUpdateMode {
    Normal,        // game time: follows the time scale, stands still in a pause
    UnscaledTime,  // real time: menus and effects that run while the game is paused
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // none: a state that moves nothing
    float speed = 1.0f;                         // below zero counts as zero
    // Entered when this state's clip ends if it does not loop; empty: the last pose is held.
    std::string next;
};

struct AnimatorStateInfo {
    std::string name;     // empty while no state runs
    float length = 0.0f;  // seconds of one pass of the clip at speed 1
    // Passes played: 0 to 1 over the first, 2.5 halfway through the third. A state that does not
    // loop stops at 1.
    float normalizedTime = 0.0f;
    float speed = 0.0f;  // the state's times the animator's
    bool loop = false;
    bool finished = false;  // a state that does not loop has reached its end

    bool IsName(std::string_view state) const { return name == state; }
};

class Animator : public Component {
public:
    ~Animator() override;

    float speed = 1.0f;  // multiplies every state's speed; below zero counts as zero
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    // A state of the same name is replaced.
    void AddState(AnimatorState state);
    void AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1.0f);
    bool HasState(std::string_view name) const;
    // The state an animator enters when it first runs without a Play: the first one added unless
    // set. An unknown name changes nothing.
    void SetDefaultState(std::string_view name);

    // Starts the state at `normalizedTime` of its first pass, also when it is running already.
    // The pose shows at once when the animator is on; the events from that time on fire as time
    // passes, one at the very start included. An unknown state changes nothing and gives false.
    bool Play(std::string_view state, float normalizedTime = 0.0f);
    AnimatorStateInfo GetCurrentStateInfo() const;

    // Named integer parameters the game keeps on the animator (what it shows, for the tools that
    // read it); one never set reads 0.
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    // Parts are looked up by path when a state first plays. After adding, renaming or moving
    // parts, look them up again. A part destroyed since is skipped.
    void Rebind();

    // Moves the running state on by `seconds` of the animator's clock (speeds still apply):
    // writes the pose, then sends the events passed on the way, each once per pass, in order. An
    // event handler that plays another state or switches the animator off stops the rest.
    void Advance(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AnimationService;

    // Targets of a clip's tracks, index for index.
    struct Bindings {
        std::vector<Handle<GameObject>> positions, rotations, scales;
        std::vector<Handle<SpriteRenderer>> colors, sprites;
    };
    struct StateEntry {
        AnimatorState state;
        Bindings bindings;
        bool bound = false;
    };

    int FindState(std::string_view name) const;
    bool EnterDefaultState();
    const AnimationClip& ClipOf(const StateEntry& entry) const;
    double PassTime(const AnimationClip& clip, double time) const;
    void ShowPose(StateEntry& entry, double time);
    void Bind(StateEntry& entry);
    GameObject* FindPart(std::string_view path, const AnimationClip& clip) const;
    // False when a handler interrupted the run (another state, animator off).
    bool SendEvents(const AnimationClip& clip, double from, double to, bool fromIncluded);
    bool Interrupted(uint64_t generation) const;
    void Leave();

    std::vector<StateEntry> states_;
    std::vector<std::pair<std::string, int>> integers_;
    int current_ = -1;
    int default_ = 0;
    double time_ = 0.0;          // seconds into the current state, counted on over loop passes
    bool startPending_ = false;  // the next step's events include the start time itself
    bool finished_ = false;
    uint64_t generation_ = 0;  // counts Plays, so a handler that plays another state is seen

    AnimationService* service_ = nullptr;
    size_t slot_ = 0;
};

}  // namespace engine
