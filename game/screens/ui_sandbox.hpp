#pragma once
// The sandbox screen: the player's fighter alone in the arena, weapons given and dropped from
// buttons, brains and zombies spawned where the player taps next, loose things dragged with the
// finger, slow motion, the way back. The live brains and zombies are the host's BrainRegistry's.
#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/core/routine.hpp"
#include "game/content/content_records.hpp"

namespace engine {
class GameObject;
class Rigidbody2D;
class TargetJoint2D;
class Text;
class UiImage;
}  // namespace engine

namespace Brawlmere {

class Character;
class Player;

class UISandbox : public engine::Component {
public:
    // Past these many live brains or zombies a spawn is refused with one line: a script of
    // thousands of taps must not grind the game to a halt.
    static constexpr int kMaxBrains = 250;
    static constexpr int kMaxZombies = 250;

    // Whether the sandbox uses the pointer (a spawn's tap, a drag): the input manager, told so,
    // steers the fighter with none of it.
    bool InputIsBusy() const;

    engine::Handle<Character> character;
    engine::Handle<Player> player;
    using ItemRecord = std::shared_ptr<const ItemStruct>;

    ItemRecord storedBackArmItem, storedFrontArmItem, storedMelee;
    bool SlowMotionEnabled = false;
    engine::Handle<engine::UiImage> SlowMotionImage;
    engine::Color DisabledSlowMotionColor{0.30f, 0.33f, 0.42f, 1.0f};
    // The button's caption: dark on the white of slow motion, white on the dark tint when off.
    engine::Handle<engine::Text> SlowMotionText;
    engine::Color EnabledSlowMotionTextColor{0.12f, 0.12f, 0.16f, 1.0f};
    engine::Color DisabledSlowMotionTextColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Handle<engine::GameObject> TapAnywhereText;
    engine::Handle<engine::TargetJoint2D> draggerTargetJoint2D;
    float draggerForce = 10.0f;
    engine::Handle<engine::GameObject> EnableDraggerButton, DisableDraggerButton;
    bool IsDraggerEnabled = false;
    engine::Handle<engine::Text> bottomText;
    // The hint's backing, faded with it to this opacity at most.
    engine::Handle<engine::UiImage> bottomTextPlate;
    float bottomTextPlateAlpha = 0.5f;
    float bottomTextAlpha = 0.0f;
    bool bottomTextFadingIn = true;
    bool bottomTextFadingOut = false;
    float bottomTextFadeSpeed = 0.5f;
    float bottomTextShowPauseTime = 5.0f;

    void Restart();
    void Exit();
    void DropWeapons();
    void GiveChosenWeapons();
    void GiveChosenMelee();
    void GiveRandomWeapons();
    void GiveRandomMelee();
    void SpawnBrain();
    void SpawnZombie();
    void SwitchSlowMotion();
    void SwitchDragger();
    void GiveItems(const ItemRecord& item1, const ItemRecord& item2);
    void GiveMelee(const ItemRecord& item);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void SetInputBusy(bool busy);
    engine::Routine SpawnOnTap(const char* templateName);
    void FadeBottomText(float dt);
    void ShowSlowMotionState();
    void Drag();
    // A loose body under the point that a drag may take (never a limb).
    engine::Rigidbody2D* DraggableAt(engine::Vec2 at) const;
    void ReleaseDrag();
    engine::SubscriptionId loadedSubscription_ = 0;
    int waitingSpawns_ = 0;
    bool hintShown_ = false;
};

}  // namespace Brawlmere
