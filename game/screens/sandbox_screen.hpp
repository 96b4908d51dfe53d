#pragma once
// The sandbox screen's layout: a column of spawn and weapon buttons on the right, the way back,
// restart, slow motion and the dragger on the left, the tap hint in the middle, the one-time
// hint at the bottom.
namespace engine {
class GameObject;
class Host;
class Transform;
}  // namespace engine

namespace Brawlmere {

engine::GameObject& BuildSandboxScreen(engine::Host& host, engine::Transform& parent);

}  // namespace Brawlmere
