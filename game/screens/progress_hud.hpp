#pragma once
// The progression's pieces of the fight screen: the goal bar with the unlock control, the
// question before a goal is dropped, and the unlock banner.
namespace engine {
class GameObject;
class Host;
class Transform;
}  // namespace engine

namespace Brawlmere {

class ManagerContent;

// A canvas under `parent` (the gameplay HUD's root) with the goal bar and the unlock control,
// and the question the HUD's goal reset asks before the goal goes.
void BuildGoalBar(engine::Host& host, engine::Transform& parent);

// The unlock banner's canvas under `parent`, hidden until the first unlock; it shows what the
// catalogue unlocks (ManagerContent::OnUnlocked). Returns the banner's root (the UI holder's
// unlock root).
engine::GameObject& BuildUnlockBanner(engine::Host& host, engine::Transform& parent,
                                      ManagerContent& content);

}  // namespace Brawlmere
