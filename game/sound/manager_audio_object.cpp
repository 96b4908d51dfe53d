/*
 * Attaches the audio manager to the managers' object and fills its public fields by hand, from
 * three providers: the mixer built for the host, the shared sound library and the list of music
 * tracks. The four effect holders and the two long-lived sources become children of the same
 * object. Asking for the library here can trigger its one synthesis, which is why the set-up is
 * timed and reported at the end.
 */
#include "game/sound/manager_audio_object.hpp"

#include <chrono>

#include "engine/core/host.hpp"
#include "engine/core/log.hpp"
#include "game/sound/game_mixer.hpp"
#include "game/sound/manager_audio.hpp"
#include "game/sound/music_tracks.hpp"
#include "game/sound/sound_library.hpp"

namespace Brawlmere {

namespace {

engine::AudioSource& AddSource(engine::Host& host, engine::GameObject& parent, const char* name,
                               std::shared_ptr<engine::AudioMixerGroup> group) {
    auto& object = host.CreateObject(name, &parent.transform());
    auto& source = object.AddComponent<engine::AudioSource>();
    // No clip is assigned here, so the source has to stay quiet until something plays it.
    source.playOnAwake = false;
    // Music and interface sounds take the top priority, while the manager gives each effect its
    // own from a running count.
    source.priority = engine::AudioSource::kHighestPriority;
    source.outputAudioMixerGroup = std::move(group);
    return source;
}

}  // namespace

ManagerAudio& AddManagerAudio(engine::Host& host, engine::GameObject& managers) {
    const auto start = std::chrono::steady_clock::now();
    const GameMixer mix = BuildGameMixer(host);
    const SoundLibrary& library = SoundLibrary::Get();
    const auto& tracks = MusicTracks();

    auto& audio = managers.AddComponent<ManagerAudio>();
    audio.meleeCollisionSounds = library.meleeCollisions;
    audio.destructionsGroup = &host.CreateObject("Destructions", &managers.transform());
    audio.collisionsGroup = &host.CreateObject("Collisions", &managers.transform());
    audio.weaponsGroup = &host.CreateObject("Weapons", &managers.transform());
    audio.gemsGroup = &host.CreateObject("Gems", &managers.transform());

    audio.mixerGroupMusic = mix.music;
    audio.mixerGroupSounds = mix.sounds;
    audio.mixerGroupDestructions = mix.destructions;
    audio.mixerGroupCollisions = mix.collisions;
    audio.mixerGroupWeapons = mix.weapons;
    audio.mixerGroupGems = mix.gems;
    audio.snapshotPaused = mix.paused;
    audio.snapshotUnpaused = mix.unpaused;

    auto& music = AddSource(host, managers, "Music", mix.music);
    music.loop = true;
    audio.audioSourceMusic = &music;
    audio.audioSourceUI = &AddSource(host, managers, "Interface Sounds", mix.interface);

    // The two lists are parallel: a track's clip and its name share one index, so both must grow
    // together.
    for (const MusicTrack& track : tracks) {
        audio.musicTracks.push_back(track.clip);
        audio.musicTracksNames.push_back(track.name);
    }
    audio.whooshSound = library.whoosh;
    audio.brainFallSound = library.brainFall;
    audio.brainDeathSound = library.brainDeath;
    audio.punchKick1Sound = library.punchKick1;
    audio.punchKick2Sound = library.punchKick2;
    audio.punchKick3Sound = library.punchKick3;

    // The second figure is the time of the library's single build, so it can exceed the first when
    // something asked for the library before this set-up ran.
    engine::log::Dev(
        "sound set up in ",
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
        " ms (effects synthesized in ", SoundLibrary::buildMilliseconds(), " ms)");
    return audio;
}

}  // namespace Brawlmere
