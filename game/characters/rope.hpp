#pragma once
// The string drawn across a fighter's joint once its two ends part, in the fighter's colour: the
// player's chosen colour, or the colour of an opponent's gem.
#include "engine/core/component.hpp"

namespace engine {
class GameObject;
class HingeJoint2D;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Brawlmere {

class Character;

class Rope : public engine::Component {
public:
    static constexpr const char* kRopeEndName = "Rope End";

    engine::Handle<engine::HingeJoint2D> joint;  // set by the character
    engine::Transform* ropeEnd = nullptr;        // the template's "Rope End" child
    engine::Handle<engine::SpriteRenderer> sr;
    engine::Handle<Character> character;
    engine::Handle<engine::SpriteRenderer> aiGemSr;
    engine::Transform* t = nullptr;
    engine::Handle<engine::GameObject> ropeEndParent;
    bool coloredRopes = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
};

}  // namespace Brawlmere
