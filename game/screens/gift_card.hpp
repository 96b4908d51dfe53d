#pragma once
// The card a broken gift gem opens over the paused fight: the gem, what it held, and the way back
// to the fight. Built hidden; the gift gem's reward shows it.
namespace engine {
class GameObject;
class Host;
class Transform;
}  // namespace engine

namespace Brawlmere {

class GiftGemReward;

// The "Gift UI" root under `parent`, inactive, wired to `reward`.
engine::GameObject& BuildGiftCard(engine::Host& host, engine::Transform& parent,
                                  GiftGemReward& reward);

}  // namespace Brawlmere
