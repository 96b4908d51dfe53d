#pragma once
// A mixer: a tree of groups under "Master", snapshots that blend between stored mixes over real
// time, and exposed parameters — names bound to one property of one group. Once a script sets an
// exposed parameter it holds that value whatever the snapshots do, until cleared.
//
// Make mixers with Create (shared ownership); a group or snapshot handed out keeps its mixer
// alive. The audio service advances the mixers it made (AudioService::CreateMixer) every frame
// by the real frame time, so game pauses never stall a blend.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_mixer_group.hpp"
#include "engine/audio/audio_mixer_snapshot.hpp"

namespace engine {

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    static std::shared_ptr<AudioMixer> Create(std::string name);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    const std::string& name() const { return name_; }

    std::shared_ptr<AudioMixerGroup> master();
    // A new group under `parent` (the master when null or of another mixer).
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string name,
                                              const std::shared_ptr<AudioMixerGroup>& parent = {});
    std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name);

    // A new snapshot holding the defaults (0 dB, pitch 1, no muffle). The first one made is the
    // mix the mixer starts in.
    std::shared_ptr<AudioMixerSnapshot> AddSnapshot(std::string name);
    std::shared_ptr<AudioMixerSnapshot> FindSnapshot(std::string_view name);
    const AudioMixerSnapshot* currentSnapshot() const { return target_; }
    bool isTransitioning() const { return transitionElapsed_ < transitionSeconds_; }

    // Binds a name to a group's property; false when the name is taken or the group foreign.
    bool ExposeParameter(std::string name, const AudioMixerGroup& group, MixerProperty property);
    // False when no parameter has the name. Values are clamped to the property's range
    // (volumes and muffles -80..+20 dB, pitch 0..10).
    bool SetFloat(std::string_view name, float value);
    bool GetFloat(std::string_view name, float* value) const;
    // Gives the parameter back to the snapshots.
    bool ClearFloat(std::string_view name);

    // Moves blends on by real seconds.
    void Advance(float realSeconds);

    float Value(int groupIndex, MixerProperty property) const;
    static float Clamp(MixerProperty property, float value);
    static float Default(MixerProperty property);

private:
    friend class AudioMixerSnapshot;
    using Values = AudioMixerSnapshot::Values;
    struct Exposed {
        std::string name;
        int group;
        MixerProperty property;
        std::optional<float> value;
    };

    explicit AudioMixer(std::string name) : name_(std::move(name)) {}
    void StartTransition(const AudioMixerSnapshot& target, float seconds);
    float Blended(int groupIndex, MixerProperty property) const;
    const Exposed* FindExposed(std::string_view name) const;
    std::shared_ptr<AudioMixerGroup> Share(AudioMixerGroup* group);

    std::string name_;
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::vector<std::unique_ptr<AudioMixerSnapshot>> snapshots_;
    std::vector<Exposed> exposed_;
    const AudioMixerSnapshot* target_ = nullptr;
    std::vector<Values> from_;  // the mix a running transition started from, per group
    float transitionSeconds_ = 0.0f;
    float transitionElapsed_ = 0.0f;
};

}  // namespace engine
