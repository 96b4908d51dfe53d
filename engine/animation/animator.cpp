/*
 * Runs named states, each pairing a clip with a speed and an optional successor, and writes the
 * clip's values to the object's parts. Play picks the state and its start time, Advance moves the
 * time on, ShowPose writes the pose and SendEvents then sends the events passed. ShowPose binds
 * track paths to parts when first needed and reuses those handles until a rebind. Event handlers
 * may call back into the animator in mid-step, so Play raises a generation counter that the
 * running step compares after each event.
 */
#include "engine/animation/animator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/animation/animation_service.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "engine/core/log.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace engine {

namespace {

// A stall (a long unscaled frame, a short looping clip) sends the events of the last few passes
// only, rather than a burst of hundreds; the clip's phase stays exact.
constexpr int64_t kMaxPassesPerStep = 4;

// Stands in for a state without a clip: no tracks, no events, length 0. It is static because
// callers keep a reference to it.
const AnimationClip& EmptyClip() {
    static const AnimationClip clip;
    return clip;
}

float NonNegative(float v) {
    return v > 0.0f ? v : 0.0f;  // NaN too counts as zero
}

// Smooth curves can overshoot their keys, so a blended channel may leave the 0 to 1 range even
// when the keys lie inside it.
Color Clamped(Color c) {
    return {Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), Clamp01(c.a)};
}

}  // namespace

Animator::~Animator() {
    Leave();
}

// ---- states ---------------------------------------------------------------------------------

void Animator::AddState(AnimatorState state) {
    const int existing = FindState(state.name);
    if (existing >= 0) {
        // Replacing in place keeps current_ and default_ pointing at the right entry. The empty
        // bindings make the next ShowPose look the parts up again; if this state is running, its
        // time carries on.
        states_[existing] = {std::move(state), {}, false};
        return;
    }
    states_.push_back({std::move(state), {}, false});
}

void Animator::AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed) {
    AddState(AnimatorState{std::move(name), std::move(clip), speed, {}});
}

bool Animator::HasState(std::string_view name) const {
    return FindState(name) >= 0;
}

void Animator::SetDefaultState(std::string_view name) {
    // The name becomes an index here, so the state has to be added first.
    const int index = FindState(name);
    if (index >= 0) {
        default_ = index;
    } else {
        log::Dev("Animator on \"", gameObject().name(), "\" has no state \"", name, "\"");
    }
}

int Animator::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].state.name == name) return static_cast<int>(i);
    return -1;
}

// The reference lasts only as long as the entry keeps its clip, which is why Advance holds a
// shared pointer of its own.
const AnimationClip& Animator::ClipOf(const StateEntry& entry) const {
    return entry.state.clip ? *entry.state.clip : EmptyClip();
}

bool Animator::EnterDefaultState() {
    if (states_.empty()) return false;
    return Play(states_[std::min<size_t>(default_, states_.size() - 1)].state.name);
}

bool Animator::Play(std::string_view state, float normalizedTime) {
    const int index = FindState(state);
    if (index < 0) {
        log::Dev("Animator on \"", gameObject().name(), "\" has no state \"", state, "\"");
        return false;
    }
    current_ = index;
    // Raised even when the same state is played again, so a handler that restarts its own state
    // also ends the step that called it.
    ++generation_;
    finished_ = false;
    startPending_ = true;
    const AnimationClip& clip = ClipOf(states_[index]);
    // With a 2 second clip, 2.5 gives 5 seconds: a looping clip shows its pose at 1 second, while
    // one that does not loop is capped at 2. NaN and infinity start at 0.
    const double start = std::isfinite(normalizedTime) ? NonNegative(normalizedTime) : 0.0;
    time_ = start * clip.length();
    if (!clip.loop()) time_ = std::min(time_, static_cast<double>(clip.length()));
    // When switched off nothing is written; OnEnable shows the pose from time_ later.
    if (isActiveAndEnabled()) ShowPose(states_[index], time_);
    return true;
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const {
    AnimatorStateInfo info;
    if (current_ < 0) return info;
    const StateEntry& entry = states_[current_];
    const AnimationClip& clip = ClipOf(entry);
    info.name = entry.state.name;
    info.length = clip.length();
    info.loop = clip.loop();
    info.speed = NonNegative(speed) * NonNegative(entry.state.speed);
    info.finished = finished_;
    // A clip of length 0 has no fraction to divide out, so it reads 0 until finished and 1 after.
    if (clip.length() > 0.0f) {
        info.normalizedTime = static_cast<float>(time_ / clip.length());
    } else {
        info.normalizedTime = finished_ ? 1.0f : 0.0f;
    }
    return info;
}

// ---- running --------------------------------------------------------------------------------

double Animator::PassTime(const AnimationClip& clip, double time) const {
    // For a 1.5 second clip, time 4 gives 1.0 when looping and 1.5 when not. At exactly 1.5 a loop
    // is back at its start pose, while the other kind shows its last.
    const double length = clip.length();
    if (length <= 0.0) return 0.0;
    if (!clip.loop()) return std::min(time, length);
    return std::fmod(time, length);
}

void Animator::Advance(float seconds) {
    if (current_ < 0 && !EnterDefaultState()) return;
    // Read after EnterDefaultState, whose Play raises the counter; an earlier value would make
    // this step look interrupted.
    const uint64_t generation = generation_;
    // Held for the whole step: a handler may replace this state or its clip.
    const std::shared_ptr<const AnimationClip> held = states_[current_].state.clip;
    const AnimationClip& clip = held ? *held : EmptyClip();
    const double length = clip.length();
    const bool loops = clip.loop() && length > 0.0;

    const double rate = NonNegative(speed) * NonNegative(states_[current_].state.speed);
    const double step = std::isfinite(seconds) ? NonNegative(seconds) * rate : 0.0;
    const double from = time_;
    // An infinite speed makes the step infinite or NaN; it then counts as no movement, so time_
    // stays finite.
    double to = from + (std::isfinite(step) ? step : 0.0);
    if (!loops) to = std::min(to, length);
    time_ = to;
    // Taken and cleared before any event is sent: a handler that calls Play sets the flag for its
    // new state, and clearing it afterwards would lose that state's event at the start.
    const bool fromIncluded = startPending_;
    startPending_ = false;

    // The pose goes first, so event handlers find the parts where this step puts them.
    ShowPose(states_[current_], to);
    if (!SendEvents(clip, from, to, fromIncluded) || Interrupted(generation)) return;
    if (loops || to < length) return;
    finished_ = true;
    const std::string next = states_[current_].state.next;
    if (!next.empty()) Play(next);
}

bool Animator::Interrupted(uint64_t generation) const {
    return generation != generation_ || !IsAlive() || !isActiveAndEnabled();
}

// Covers times after `from` up to and including `to`, plus `from` itself if fromIncluded. An event
// at 0.5 is thus sent by the step from 0.4 to 0.5 and not again by the one from 0.5 to 0.6.
bool Animator::SendEvents(const AnimationClip& clip, double from, double to, bool fromIncluded) {
    const auto& events = clip.events();
    if (events.empty()) return true;
    const uint64_t generation = generation_;
    const double length = clip.length();
    int64_t firstPass = 0;
    int64_t lastPass = 0;
    if (clip.loop() && length > 0.0) {
        // Passes are counted from 0: a 1 second loop stepping from 0.9 to 2.1 visits passes 0, 1
        // and 2.
        firstPass = static_cast<int64_t>(std::floor(from / length));
        lastPass = static_cast<int64_t>(std::floor(to / length));
        if (lastPass - firstPass >= kMaxPassesPerStep) {
            // For a 0.25 second loop stepping from 0 to 3, lastPass is 12, so passes 9 to 12
            // remain and `from` becomes 2.25. The start is included so that pass 9 sends its event
            // at time 0 too.
            firstPass = lastPass - kMaxPassesPerStep + 1;
            from = static_cast<double>(firstPass) * length;
            fromIncluded = true;
        }
    }
    for (int64_t pass = firstPass; pass <= lastPass; ++pass) {
        const double base = static_cast<double>(pass) * length;
        // By index: the clip may be changed by a handler through a pointer of its author's.
        for (size_t i = 0; i < events.size(); ++i) {
            const double at = base + events[i].time;
            if (at > to) break;  // events are in time order
            if (at < from || (at == from && !fromIncluded)) continue;
            // Copied because the handler may change the clip's event list while the name is still
            // in use.
            const std::string method = events[i].method;
            gameObject().SendMessage(method);
            if (Interrupted(generation)) return false;
        }
    }
    return true;
}

void Animator::ShowPose(StateEntry& entry, double time) {
    const AnimationClip& clip = ClipOf(entry);
    const Bindings& b = entry.bindings;
    // Bindings match tracks by index, so a clip whose track count has changed must be bound again
    // before the loops below use one index for both.
    if (!entry.bound || b.positions.size() != clip.localPositions().size() ||
        b.rotations.size() != clip.localRotations().size() ||
        b.scales.size() != clip.localScales().size() || b.colors.size() != clip.colors().size() ||
        b.sprites.size() != clip.sprites().size())
        Bind(entry);
    const float t = static_cast<float>(PassTime(clip, time));
    // Only real changes are written, so a held pose leaves transforms untouched.
    for (size_t i = 0; i < b.positions.size(); ++i)
        if (GameObject* part = b.positions[i].get()) {
            const Vec2 v = clip.localPositions()[i].curve.Evaluate(t);
            if (part->transform().localPosition() != v) part->transform().SetLocalPosition(v);
        }
    for (size_t i = 0; i < b.rotations.size(); ++i)
        if (GameObject* part = b.rotations[i].get()) {
            const float v = clip.localRotations()[i].curve.Evaluate(t);
            if (part->transform().localRotation() != v) part->transform().SetLocalRotation(v);
        }
    for (size_t i = 0; i < b.scales.size(); ++i)
        if (GameObject* part = b.scales[i].get()) {
            const Vec2 v = clip.localScales()[i].curve.Evaluate(t);
            if (part->transform().localScale() != v) part->transform().SetLocalScale(v);
        }
    for (size_t i = 0; i < b.colors.size(); ++i)
        if (SpriteRenderer* r = b.colors[i].get())
            r->color = Clamped(clip.colors()[i].curve.Evaluate(t));
    for (size_t i = 0; i < b.sprites.size(); ++i)
        if (SpriteRenderer* r = b.sprites[i].get()) {
            const Sprite& v = clip.sprites()[i].curve.Held(t);
            if (!(r->sprite == v)) r->sprite = v;
        }
}

// ---- binding --------------------------------------------------------------------------------

void Animator::Rebind() {
    // Only marks the entries; each is looked up again when its pose is next shown.
    for (StateEntry& entry : states_) entry.bound = false;
}

// Walks down one name at a time: "Body/Arm Front/Hand" finds "Body", then "Arm Front" below it,
// then "Hand". An empty path skips the loop and gives the animator's own object.
GameObject* Animator::FindPart(std::string_view path, const AnimationClip& clip) const {
    Transform* at = &transform();
    size_t start = 0;
    while (at && !path.empty()) {
        const size_t slash = path.find('/', start);
        const size_t count = slash == std::string_view::npos ? slash : slash - start;
        at = at->Find(path.substr(start, count));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    if (!at)
        log::Dev("animation \"", clip.name(), "\" on \"", gameObject().name(), "\": no part \"",
                 path, "\"");
    return at ? &at->gameObject() : nullptr;
}

void Animator::Bind(StateEntry& entry) {
    const AnimationClip& clip = ClipOf(entry);
    Bindings& b = entry.bindings;
    b = {};
    auto parts = [&](const auto& tracks, std::vector<Handle<GameObject>>& out) {
        // A part not found still adds an empty handle, which keeps the later handles in line with
        // their tracks; ShowPose skips it.
        for (const auto& track : tracks) out.emplace_back(FindPart(track.path, clip));
    };
    auto renderers = [&](const auto& tracks, std::vector<Handle<SpriteRenderer>>& out) {
        for (const auto& track : tracks) {
            GameObject* part = FindPart(track.path, clip);
            SpriteRenderer* r = part ? part->GetComponent<SpriteRenderer>() : nullptr;
            if (part && !r)
                log::Dev("animation \"", clip.name(), "\": part \"", track.path,
                         "\" has no SpriteRenderer");
            out.emplace_back(r);
        }
    };
    parts(clip.localPositions(), b.positions);
    parts(clip.localRotations(), b.rotations);
    parts(clip.localScales(), b.scales);
    renderers(clip.colors(), b.colors);
    renderers(clip.sprites(), b.sprites);
    // Set even if parts were missing, so they are logged once per binding and not on every frame.
    entry.bound = true;
}

// ---- lifecycle ------------------------------------------------------------------------------

void Animator::OnEnable() {
    if (auto* service = host().GetService<AnimationService>()) {
        service->Register(*this);
    } else {
        log::Warning("the Animator on \"", gameObject().name(),
                     "\" cannot run: the host has no AnimationService");
    }
    // A state chosen before, even by a Play while switched off, resumes at its kept time; the
    // default is entered only if none was ever played.
    if (current_ >= 0) {
        ShowPose(states_[current_], time_);
    } else {
        EnterDefaultState();
    }
}

void Animator::OnDisable() {
    Leave();
}

void Animator::OnDestroy() {
    Leave();
}

// Shared by OnDisable, OnDestroy and the destructor, so it must tolerate having no service.
void Animator::Leave() {
    if (service_) service_->Unregister(*this);
}

// Overwrites an existing entry, so each name is stored at most once and GetInteger can stop at the
// first match.
void Animator::SetInteger(std::string_view name, int value) {
    for (auto& [key, stored] : integers_)
        if (key == name) {
            stored = value;
            return;
        }
    integers_.emplace_back(std::string(name), value);
}

int Animator::GetInteger(std::string_view name) const {
    for (const auto& [key, stored] : integers_)
        if (key == name) return stored;
    return 0;
}

}  // namespace engine
