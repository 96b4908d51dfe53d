#pragma once
// The ragdoll fighter: posed by its animation until hit or jumping, then a free ragdoll kept
// upright by a force on the head and a pull on the feet. It faces its opponent, hides its soul
// gem in one limb, and announces its defeat once through the host's FightEvents.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/net/net_value.hpp"
#include "engine/net/network_behaviour.hpp"
#include "engine/physics/raycast_hit2d.hpp"
#include "engine/render/sprite.hpp"
#include "game/art/art_registry.hpp"
#include "game/characters/body_plan.hpp"
#include "game/templates/template_registry.hpp"
#include "game/trace/trace.hpp"

namespace engine {
class Animator;
class Host;
class Collider2D;
class HingeJoint2D;
class Rigidbody2D;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Brawlmere {

class Arm;
class Limb;

class Character : public engine::NetworkBehaviour {
public:
    enum class Materials { Wood, Metal, Grass, Rubber, Plastic, Glass, Rock, Carton, Cotton };
    static constexpr int kMaterialCount = 9;
    struct SpriteArray {
        std::vector<PictureRef> sprites;  // matched by each picture's name
    };

    Limb* HeadLimb = nullptr;
    Limb* BackHand = nullptr;
    Limb* BackFoot = nullptr;
    Limb* FrontFoot = nullptr;
    std::vector<Limb*> activeLimbs;
    engine::Animator* animator = nullptr;
    int32_t appliedPose = 1;
    Arm* backArm = nullptr;
    Arm* frontArm = nullptr;
    std::vector<engine::Collider2D*> colliders;
    float distanceToFlip = 0.6f;
    engine::Transform* gem = nullptr;
    std::vector<engine::Transform*> gems;
    // The body's parts in the body plan's order; Awake finds the missing ones by name.
    std::array<engine::Transform*, kBodyPartCount> parts{};
    engine::Transform* Part(BodyPart part) const { return parts[static_cast<size_t>(part)]; }
    bool isCustomizeable = false;
    bool isPlayer = false;
    bool isMirrored = false;
    bool isRagdoll = false;
    bool isDefeated = false;
    // Which of the gameplay manager's fighters this is; the trace names it so.
    FighterSide side = FighterSide::Left;
    // What the character builder dressed it with; told to the trace once the gem has its limb.
    struct BuiltLook {
        int pose = 0;  // catalogue indices; skin -1: dressed part by part
        int skin = 0;
        int material = 0;
        std::string backItem, frontItem, holsterItem;
    };
    std::optional<BuiltLook> built;
    std::vector<engine::HingeJoint2D*> joints;
    engine::Vec2 lastAimPoint;
    engine::Transform* meleeSpawn = nullptr;
    engine::Handle<Character> opponent;
    engine::RaycastHit2D rayFromHeadToSurface;
    std::vector<engine::Rigidbody2D*> rigidbodies;
    TemplateRef ropePrefab;
    TemplateRef chipsParticlesPrefab;
    TemplateRef soulPrefab;
    float stabilizerForce = 60.0f;
    float stabilizerRayDistanceFromHeadToGround = 0.725f;
    bool updatedIKforLyingPose = false;
    engine::GameObject* surface = nullptr;
    bool updatedPointersSprites = false;
    engine::Color networkGemColor = engine::Color::White();
    float feetForce = 10.0f;

    // Appearance.
    Materials material = Materials::Wood;
    std::array<SpriteArray, kMaterialCount> materialsSprites;
    std::array<TemplateRef, kMaterialCount> materialDebris;  // woodenChips … cottonPieces
    std::vector<engine::SpriteRenderer*> skins;
    engine::Color chosenColorForPlasticMaterial = engine::Color::White();

    void Ragdoll();
    void PartialRagdoll(const std::vector<engine::Rigidbody2D*>& rigidbodiesToRelax);
    void Jump(engine::Vec2 direction);
    void JumpLeftAnimationEvent();
    void JumpRightAnimationEvent();
    void TurnAround();
    void LookAtAimPointOrOpponent();
    void Defeat();
    // Items: the first free arm takes one; [item name, back arm] drops that one.
    void GiveItem(const TemplateRef& itemPrefab);
    void DropItem(engine::NetValueList info);
    void DropItems();
    // Fights with ranged weapons: false while the back arm holds a melee item.
    bool hasItems() const;
    // Which limb holds the gem (the nearest limb at or above the holder), or none.
    Limb* VitalLimb() const;
    // The limb of a body part's object, or none.
    Limb* LimbOf(const engine::Transform* part) const;

    void ApplyPose(int value);
    void ApplySkin(const std::vector<PictureRef>& sprites);
    void ApplySkinPartially(const PictureRef& sprite);
    void RemoveSkin();
    void ChangeMaterial(Materials value);
    // Only the limb pictures of a material (the template wears wood's).
    void ApplyMaterialSprites(Materials value);
    static float MaterialHealthChange(int value);

    // An online match's creation data: material, pose and skin indices, the melee, back and front
    // item indices, the gem's red, green and blue.
    static constexpr size_t kOnlineDataCount = 9;
    static bool IsOnlineMatch(const engine::Host& host);
    void ApplyOnlineData(const engine::NetValueList& data);
    void OnNetworkInstantiate() override;

    void DeclareRemoteMethods(engine::RemoteMethodTable& table) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnMessage(std::string_view message) override;

    // Drops a limb from the lists of the living (a limb calls it when it goes dead).
    void ForgetLimb(Limb& limb);

private:
    void DropItemsOfBrokenArms();
    // Lying down, the arms point their weapons at the floor below the opponent, firing nothing.
    void FeintFromTheGround();
    void LetGoOfItemsOnDefeat();
    void DropItemRemote(std::string name, bool backArm);
    void ChooseGem();
    void Stabilize();
    void Face();
    Limb* hipsLimb_ = nullptr;
    Limb* backShinLimb_ = nullptr;
    Limb* frontShinLimb_ = nullptr;
    Limb* neckLimb_ = nullptr;
    engine::Rigidbody2D* headBody_ = nullptr;
    int arenaLayer_ = -1;  // looked up once: the stabilizer casts at it every frame
    engine::Rigidbody2D* chestBody_ = nullptr;
    bool started_ = false;
};

}  // namespace Brawlmere
