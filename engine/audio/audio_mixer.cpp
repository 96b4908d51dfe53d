/*
 * Works out volume, pitch and muffle for a tree of groups. Each snapshot holds one row of values
 * per group, found by the group's index, so groups, snapshot rows and from_ must grow together.
 * Value looks first for an exposed parameter that has been set, then asks Blended for the mix
 * between from_ and the target snapshot. StartTransition begins such a mix and Advance moves its
 * clock.
 */
#include "engine/audio/audio_mixer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/decibels.hpp"
#include "engine/core/log.hpp"

namespace engine {

namespace {
constexpr float kMaxPitch = 10.0f;
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
    auto mixer = std::shared_ptr<AudioMixer>(new AudioMixer(std::move(name)));
    // Master is made at once as group 0, so groups_.front() can be relied on everywhere else.
    mixer->groups_.push_back(std::make_unique<AudioMixerGroup>(*mixer, nullptr, 0, "Master"));
    return mixer;
}

float AudioMixer::Default(MixerProperty property) {
    return property == MixerProperty::Pitch ? 1.0f : 0.0f;
}

// Values that are not finite fall back to the default; a pitch of 12 becomes 10 and one of -1
// becomes 0.
float AudioMixer::Clamp(MixerProperty property, float value) {
    if (!std::isfinite(value)) return Default(property);
    if (property == MixerProperty::Pitch) return std::clamp(value, 0.0f, kMaxPitch);
    return std::clamp(value, kSilentDecibels, kLoudestDecibels);
}

std::shared_ptr<AudioMixerGroup> AudioMixer::Share(AudioMixerGroup* group) {
    if (!group) return nullptr;
    // The pointer leads to the group but shares ownership of the mixer, so holding a group keeps
    // the whole mixer alive. Groups sit in unique_ptrs, so their addresses survive growth of the
    // vector.
    return std::shared_ptr<AudioMixerGroup>(shared_from_this(), group);
}

std::shared_ptr<AudioMixerGroup> AudioMixer::master() {
    return Share(groups_.front().get());
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(
    std::string name, const std::shared_ptr<AudioMixerGroup>& parent) {
    // A missing parent, or one from another mixer, puts the group under Master.
    AudioMixerGroup* above =
        parent && &parent->audioMixer() == this ? parent.get() : groups_.front().get();
    const int index = static_cast<int>(groups_.size());
    groups_.push_back(std::make_unique<AudioMixerGroup>(*this, above, index, std::move(name)));
    const Values defaults{Default(MixerProperty::Volume), Default(MixerProperty::Pitch),
                          Default(MixerProperty::Muffle)};
    // Existing snapshots get a default row for the new group, so its index is valid in each.
    for (auto& s : snapshots_) s->values_.push_back(defaults);
    // from_ is empty until the first transition; after that it needs the row too.
    if (!from_.empty()) from_.push_back(defaults);
    return Share(groups_.back().get());
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) {
    for (auto& g : groups_)
        if (g->name() == name) return Share(g.get());
    return nullptr;
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::AddSnapshot(std::string name) {
    auto snapshot = std::make_unique<AudioMixerSnapshot>(*this, std::move(name));
    const Values defaults{Default(MixerProperty::Volume), Default(MixerProperty::Pitch),
                          Default(MixerProperty::Muffle)};
    snapshot->values_.assign(groups_.size(), defaults);
    // The first snapshot takes effect immediately, without a transition.
    if (!target_) target_ = snapshot.get();
    snapshots_.push_back(std::move(snapshot));
    return std::shared_ptr<AudioMixerSnapshot>(shared_from_this(), snapshots_.back().get());
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::FindSnapshot(std::string_view name) {
    for (auto& s : snapshots_)
        if (s->name() == name)
            return std::shared_ptr<AudioMixerSnapshot>(shared_from_this(), s.get());
    return nullptr;
}

bool AudioMixer::ExposeParameter(std::string name, const AudioMixerGroup& group,
                                 MixerProperty property) {
    // Names are unique within the mixer, and a group of another mixer is refused because only its
    // index is stored.
    if (&group.audioMixer() != this || FindExposed(name)) return false;
    exposed_.push_back({std::move(name), group.index(), property, std::nullopt});
    return true;
}

const AudioMixer::Exposed* AudioMixer::FindExposed(std::string_view name) const {
    for (const auto& e : exposed_)
        if (e.name == name) return &e;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    // The lookup is shared with const callers; casting is fine here because this method itself is
    // not const.
    auto* e = const_cast<Exposed*>(FindExposed(name));
    if (!e) {
        log::Dev("audio mixer \"", name_, "\" has no parameter \"", name, "\"");
        return false;
    }
    // Once set, the value overrides the snapshots, transitions included, until ClearFloat.
    e->value = Clamp(e->property, value);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float* value) const {
    const Exposed* e = FindExposed(name);
    if (!e) return false;
    // Gives the value in effect, even if SetFloat was never called; a null pointer just tests the
    // name.
    if (value) *value = Value(e->group, e->property);
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
    auto* e = const_cast<Exposed*>(FindExposed(name));
    if (!e) return false;
    // The parameter stays exposed and follows the snapshots again.
    e->value.reset();
    return true;
}

void AudioMixer::StartTransition(const AudioMixerSnapshot& target, float seconds) {
    // From wherever the mix is now, so a transition interrupting another does not jump.
    std::vector<Values> now(groups_.size());
    // Must run before the fields below change, since Blended reads them. Blended is used rather
    // than Value so that exposed overrides do not leak into the starting mix.
    for (size_t g = 0; g < groups_.size(); ++g)
        for (int p = 0; p < kMixerPropertyCount; ++p)
            now[g][static_cast<size_t>(p)] =
                Blended(static_cast<int>(g), static_cast<MixerProperty>(p));
    from_ = std::move(now);
    target_ = &target;
    transitionSeconds_ = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    transitionElapsed_ = 0.0f;
}

void AudioMixer::Advance(float realSeconds) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // times.
    if (!isTransitioning() || !(realSeconds > 0.0f)) return;
    // Capped at the full length, so the blend cannot run past the target.
    transitionElapsed_ = std::min(transitionSeconds_, transitionElapsed_ + realSeconds);
}

float AudioMixer::Blended(int groupIndex, MixerProperty property) const {
    const auto g = static_cast<size_t>(groupIndex);
    const auto p = static_cast<size_t>(property);
    // Without any snapshot the group plays at the defaults.
    if (!target_ || g >= target_->values_.size()) return Default(property);
    const float to = target_->values_[g][p];
    if (!isTransitioning() || g >= from_.size()) return to;
    const float t = transitionElapsed_ / transitionSeconds_;
    // Linear in the stored unit: from -20 to 0 dB, 1 s into a 4 s transition gives -15 dB.
    return from_[g][p] + (to - from_[g][p]) * t;
}

float AudioMixer::Value(int groupIndex, MixerProperty property) const {
    // If two names expose the same property, the one exposed first that has a value wins.
    for (const auto& e : exposed_)
        if (e.group == groupIndex && e.property == property && e.value) return *e.value;
    return Blended(groupIndex, property);
}

}  // namespace engine
