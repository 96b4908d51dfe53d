#pragma once
// Sets up the audio manager on the persistent managers' object, the way the scene would: the
// mixer and its snapshots, the four holders the effects are placed under, the music and
// interface sources, the playlist and the clips other parts play.
namespace engine {
class GameObject;
class Host;
}  // namespace engine

namespace Brawlmere {

class ManagerAudio;

ManagerAudio& AddManagerAudio(engine::Host& host, engine::GameObject& managers);

}  // namespace Brawlmere
