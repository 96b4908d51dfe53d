/*
 * Runs the sandbox screen: it arms the left fighter, spawns brains and zombies where the player
 * taps, lets a finger drag loose bodies about, and switches slow motion. Start takes the fighter,
 * the player and the chosen items from the managers, and runs again whenever a scene load is
 * reported, so the button handlers work on what it last took. Drags and waiting spawns share one
 * flag in ManagerInput that claims the pointer, and both must leave it right for the other. Start
 * also changes the physics step for the whole host, which Exit puts back before leaving.
 */
#include "game/screens/ui_sandbox.hpp"

#include <cmath>
#include <limits>

#include "engine/core/host.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/physics/target_joint2d.hpp"
#include "engine/platform/preference_store.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_service.hpp"
#include "game/characters/arm.hpp"
#include "game/characters/character.hpp"
#include "game/characters/manager_input.hpp"
#include "game/characters/player.hpp"
#include "game/content/manager_content.hpp"
#include "game/content/manager_data.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/flow/manager_time.hpp"
#include "game/props/item.hpp"
#include "game/sandbox/brain_registry.hpp"
#include "game/sandbox/random_weapons.hpp"
#include "game/sandbox/sandbox_trace.hpp"
#include "game/settings/manager_settings.hpp"
#include "game/templates/template_registry.hpp"

namespace Brawlmere {

namespace {

// Seconds of game time per physics step, so 100 steps to a second.
constexpr float kSandboxPhysicsStep = 0.01f;

}  // namespace

void UISandbox::Awake() {
    host().Register(*this);
    if (TapAnywhereText) TapAnywhereText->SetActive(false);
}

bool UISandbox::InputIsBusy() const {
    const ManagerInput* input = host().Locate<ManagerInput>();
    return input && input->pointerClaimed;
}

// The claim is a plain flag, not a count, so the last write wins. Code that lowers it has to know
// that neither a drag nor a waiting spawn still needs it.
void UISandbox::SetInputBusy(bool busy) {
    if (ManagerInput* input = host().Locate<ManagerInput>()) input->pointerClaimed = busy;
}

void UISandbox::OnDestroy() {
    host().Unregister(*this);
    SetInputBusy(false);
}

void UISandbox::OnEnable() {
    // A load can replace the fighter while this screen stays enabled, so Start runs again to take
    // new handles.
    if (auto* scene = host().Locate<ManagerScene>())
        loadedSubscription_ = scene->OnLoaded.Subscribe([this] { Start(); });
    // The press that starts a drag is the drag's from its first frame: it never fires or steers.
    if (ManagerInput* input = host().Locate<ManagerInput>())
        input->takesPress = [this](engine::Vec2 at) {
            // Answers whether this press would begin a drag, with the same DraggableAt test that
            // Drag uses later in the frame, so the two agree on who owns the press.
            return IsDraggerEnabled && !draggerTargetJoint2D && DraggableAt(at);
        };
}

void UISandbox::OnDisable() {
    if (auto* scene = host().Locate<ManagerScene>())
        scene->OnLoaded.Unsubscribe(loadedSubscription_);
    loadedSubscription_ = 0;
    // The function captures this screen, so it must not stay behind once the screen is disabled.
    if (ManagerInput* input = host().Locate<ManagerInput>()) input->takesPress = nullptr;
    // Nothing of the sandbox outlives it: a waiting spawn, a drag, a slowed clock.
    StopAllCoroutines();
    // Stopped coroutines never reach their own decrement. Were a 1 left here, the next spawn would
    // count 2 and then 1, and the tap hint and the pointer claim would stay up.
    waitingSpawns_ = 0;
    if (TapAnywhereText) TapAnywhereText->SetActive(false);
    ReleaseDrag();
    // ReleaseDrag returns early when there is no drag, so a claim made by a waiting spawn is
    // dropped here.
    SetInputBusy(false);
}

void UISandbox::Start() {
    SlowMotionEnabled = false;
    ShowSlowMotionState();
    SetTimeScale(host(), 1.0f, "sandbox");
    const ManagerGameplay* gameplay = host().Locate<ManagerGameplay>();
    character = gameplay ? gameplay->leftCharacter : engine::Handle<Character>{};
    player = gameplay ? gameplay->player : engine::Handle<Player>{};
    if (const ManagerContent* content = host().Locate<ManagerContent>()) {
        // The selection is read once per Start; a choice changed later is not seen until Start
        // runs again.
        storedBackArmItem = content->items.Find(ManagerData::Of(host()).selectedBackItemIndex());
        storedFrontArmItem = content->items.Find(ManagerData::Of(host()).selectedFrontItemIndex());
        storedMelee = content->items.Find(ManagerData::Of(host()).selectedMeleeItemIndex());
    }
    host().time.fixedDeltaTime = kSandboxPhysicsStep;
    bottomTextAlpha = 0.0f;
    // The hint shows once a run, the first time the screen is.
    if (bottomText) bottomText->gameObject().SetActive(!hintShown_);
    if (bottomTextPlate && hintShown_) bottomTextPlate->color.a = 0.0f;
    hintShown_ = true;
}

void UISandbox::Update() {
    // While slow motion is off, the scale is written again on each Update, so a different scale
    // set elsewhere does not last.
    if (!SlowMotionEnabled) SetTimeScale(host(), 1.0f, "sandbox");
    FadeBottomText(host().time.unscaledDeltaTime);
    if constexpr (engine::log::kDevelopment) {
        const engine::Input& input = host().input;
        if (input.GetKeyDown(engine::Key::Num1)) GiveChosenWeapons();
        if (input.GetKeyDown(engine::Key::Num2)) GiveChosenMelee();
        if (input.GetKeyDown(engine::Key::Num3)) GiveRandomWeapons();
        if (input.GetKeyDown(engine::Key::Num4)) GiveRandomMelee();
    }
}

// Steps the hint through fade in, pause and fade out. The caller passes unscaled time, so slow
// motion does not stretch it. The stored alpha is not clamped, just the colour: at speed 2 and dt
// 0.1, 0.9 becomes 1.1, shows as 1, and the fade out later starts from 1.1.
void UISandbox::FadeBottomText(float dt) {
    if (!bottomText || !bottomText->gameObject().activeSelf()) return;
    bool stepped = false;
    if (bottomTextFadingIn) {
        bottomTextAlpha += bottomTextFadeSpeed * dt;
        stepped = true;
        if (bottomTextAlpha >= 1.0f) {
            bottomTextFadingIn = false;
            bottomTextFadingOut = true;
        }
    } else if (bottomTextFadingOut) {
        if (bottomTextShowPauseTime > 0.0f) {
            bottomTextShowPauseTime -= dt;
        } else {
            bottomTextAlpha -= bottomTextFadeSpeed * dt;
            stepped = true;
            // Switching the text off makes the check at the top skip later frames. This last step
            // still goes on to write alpha 0, which is what hides the plate, as the plate is not
            // switched off.
            if (bottomTextAlpha <= 0.0f) {
                bottomTextFadingOut = false;
                bottomText->gameObject().SetActive(false);
            }
        }
    }
    // During the pause nothing has changed, so the colours are left alone.
    if (!stepped) return;
    const float alpha = std::clamp(bottomTextAlpha, 0.0f, 1.0f);
    bottomText->color.a = alpha;
    if (bottomTextPlate) bottomTextPlate->color.a = bottomTextPlateAlpha * alpha;
}

void UISandbox::LateUpdate() {
    const ManagerInput* input = host().Locate<ManagerInput>();
    Character* c = character.get();
    // Facing with the joystick: the fighter turns toward the knob.
    if (input && c && c->Part(BodyPart::Hips) && ManagerData::Of(host()).isUsingJoystick() &&
        input->pointer.hasHold && input->IsJoystickInUse()) {
        const float knob = input->JoystickDragWorldPoint().x;
        const float hips = c->Part(BodyPart::Hips)->position().x;
        // An unmirrored fighter faces right. With the knob at x 3, the hips at 1 and the fighter
        // mirrored, it turns; with equal x it keeps its facing.
        if ((knob > hips && c->isMirrored) || (knob < hips && !c->isMirrored)) c->TurnAround();
    }
    Drag();
}

// Runs once per LateUpdate and does one of three things: ends the drag, moves the live joint's
// target to the finger, or tries to begin a drag.
void UISandbox::Drag() {
    const engine::Input& input = host().input;
    const bool held = input.pointerHeld();
    if (!IsDraggerEnabled || !held) {
        ReleaseDrag();
        return;
    }
    const engine::Vec2 finger = ManagerInput::ScreenToWorld(host(), input.pointerPosition());
    if (draggerTargetJoint2D) {
        draggerTargetJoint2D->SetTarget(finger);
        return;
    }
    // A drag starts only with the press that lands on the thing: a finger that slides onto it
    // is steering. The on-screen joystick wakes on the same press, so it cannot tell the two.
    if (!input.pointerPressed()) return;
    engine::Rigidbody2D* body = DraggableAt(finger);
    if (!body) return;
    auto& joint = body->gameObject().AddComponent<engine::TargetJoint2D>();
    joint.SetAutoConfigureTarget(false);
    joint.SetMaxForce(std::numeric_limits<float>::max());
    // Despite its name, draggerForce sets the joint's frequency, that is how stiffly it pulls; the
    // force limit above is set so high that it does not cap the pull.
    joint.SetFrequency(draggerForce);
    draggerTargetJoint2D = &joint;
    SetInputBusy(true);
}

// Looks just at the one collider OverlapPoint returns: if that is a limb, or has no dynamic body,
// the answer is null even when something draggable lies beneath it.
engine::Rigidbody2D* UISandbox::DraggableAt(engine::Vec2 at) const {
    auto* physics = host().GetService<engine::Physics2D>();
    engine::Collider2D* hit = physics ? physics->OverlapPoint(at) : nullptr;
    if (!hit || hit->gameObject().CompareTag("Limb")) return nullptr;
    engine::Rigidbody2D* body = hit->attachedRigidbody();
    return body && body->bodyType() == engine::RigidbodyType2D::Dynamic ? body : nullptr;
}

void UISandbox::ReleaseDrag() {
    // Drag calls this on every frame without a held pointer. Without this return it would keep
    // clearing the pointer claim under a spawn that waits for its tap.
    if (!draggerTargetJoint2D) return;
    SetInputBusy(false);
    host().Destroy(*draggerTargetJoint2D);
    draggerTargetJoint2D.reset();
}

void UISandbox::Restart() {
    if (auto* gameplay = host().Locate<ManagerGameplay>()) gameplay->StartSandbox();
}

void UISandbox::Exit() {
    const auto* store = host().GetService<engine::PreferenceStore>();
    host().time.fixedDeltaTime =
        store ? ManagerSettings::StoredPhysicsStep(*store) : ManagerSettings::kDefaultPhysicsStep;
    if (auto* gameplay = host().Locate<ManagerGameplay>()) gameplay->ExitSandbox();
}

void UISandbox::DropWeapons() {
    if (Character* c = character.get()) c->DropItems();
}

void UISandbox::GiveChosenWeapons() {
    GiveItems(storedBackArmItem, storedFrontArmItem);
}

void UISandbox::GiveChosenMelee() {
    if (storedMelee && storedMelee->prefab) GiveMelee(storedMelee);
}

// Empties the hands first, so null records still disarm the fighter. If either item is two-handed
// the front arm stays empty: a one-handed back item with a two-handed front one gives just the
// back item.
void UISandbox::GiveItems(const ItemRecord& item1, const ItemRecord& item2) {
    Character* c = character.get();
    if (!c) return;
    c->DropItems();
    if (Player* p = player.get()) p->gotMelee = false;
    if (item1 && item1->prefab && c->backArm) c->backArm->GiveItem(item1->prefab);
    const bool twoHanded = (item1 && item1->isTwoHanded) || (item2 && item2->isTwoHanded);
    if (item2 && item2->prefab && !twoHanded && c->frontArm) c->frontArm->GiveItem(item2->prefab);
}

void UISandbox::GiveMelee(const ItemRecord& item) {
    Character* c = character.get();
    if (!c || !item || !item->prefab) return;
    Player* p = player.get();
    if (p && p->gotMelee) {
        c->DropItems();
        p->gotMelee = false;
    }
    if (!c->meleeSpawn) return;
    // Removes the copy left by an earlier call, so that melee weapons do not pile up on the spawn
    // point.
    if (!c->meleeSpawn->children().empty())
        host().Destroy(c->meleeSpawn->children().front()->gameObject());
    engine::GameObject& copy = item->prefab->Instantiate(host(), c->meleeSpawn);
    if (auto* main = copy.GetComponent<engine::Collider2D>()) main->SetEnabled(false);
    copy.transform().SetLocalPosition({});
    copy.transform().SetLocalRotation(0.0f);
    // Drops a mirrored x scale but keeps its size: (-1.2, 1.2) becomes (1.2, 1.2).
    const engine::Vec2 scale = copy.transform().localScale();
    copy.transform().SetLocalScale({std::fabs(scale.x), scale.y});
    if (p) p->meleePrefab = item->prefab;
}

void UISandbox::GiveRandomWeapons() {
    const ManagerContent* content = host().Locate<ManagerContent>();
    if (!content) return;
    const auto [back, front] = DrawRandomWeapons(content->items.records(), host().random);
    // Without a back item the fighter keeps what it holds; a missing front item is fine, as
    // GiveItems skips it.
    if (back) GiveItems(back, front);
}

void UISandbox::GiveRandomMelee() {
    const ManagerContent* content = host().Locate<ManagerContent>();
    if (!content) return;
    std::vector<ItemRecord> melee;
    for (const auto& record : content->items)
        if (record && record->isUnlocked && record->isMelee) melee.push_back(record);
    if (melee.empty()) return;
    // The upper bound has to be exclusive: three records need an index from 0 to 2. The check
    // above keeps an empty list from being indexed.
    GiveMelee(melee[static_cast<size_t>(host().random.Range(0, static_cast<int>(melee.size())))]);
}

void UISandbox::SpawnBrain() {
    StartCoroutine(SpawnOnTap("Brain"));
}

void UISandbox::SpawnZombie() {
    StartCoroutine(SpawnOnTap("Zombie"));
}

// The name is kept as a bare pointer across the waits, so callers must pass text that outlives the
// coroutine, as the string literals above do.
engine::Routine UISandbox::SpawnOnTap(const char* templateName) {
    SetInputBusy(true);
    // Counts the coroutines waiting for a tap. Two button presses make two, and one tap then
    // serves both at the same point.
    ++waitingSpawns_;
    if (TapAnywhereText) TapAnywhereText->SetActive(true);
    // The press that tapped the button is not the tap that places, nor is any press on the
    // screen's controls: pressing the button again waits for the same tap.
    co_await engine::NextFrame{};
    co_await engine::WaitUntil{[this] {
        const auto* ui = host().GetService<engine::UiService>();
        return host().input.pointerPressed() && !(ui && ui->IsPressOnUI());
    }};
    const engine::Vec2 at = ManagerInput::ScreenToWorld(host(), host().input.pointerPosition());
    const bool brain = std::string_view(templateName) == "Brain";
    const auto* population = host().GetService<BrainRegistry>();
    // The population is counted at the tap, not at the button press. Without a registry it counts
    // as 0, so the limit does not hold anything back.
    const int live = !population ? 0
                     : brain     ? static_cast<int>(population->Live().size())
                                 : population->LiveZombies();
    const bool full = live >= (brain ? kMaxBrains : kMaxZombies);
    if (full) {
        engine::log::Warning(brain ? "Brains" : "Zombies", " stop at ",
                             brain ? kMaxBrains : kMaxZombies, " in the sandbox; no more spawn");
    } else if (const TemplateRef prefab = TemplateRegistry::Game().Find(templateName)) {
        prefab->Instantiate(host(), at, 0.0f);
        if (brain)
            SandboxTrace::BrainSpawned(host(), at);
        else
            SandboxTrace::ZombieSpawned(host(), at);
    }
    // Reached whether or not something spawned, so a full sandbox still ends the wait. With two
    // waiting, the first leaves the hint up and the second takes it down.
    if (--waitingSpawns_ == 0) {
        if (TapAnywhereText) TapAnywhereText->SetActive(false);
        // The tap that placed the spawn may also have started a drag, whose claim has to survive.
        SetInputBusy(draggerTargetJoint2D.get() != nullptr);
    }
}

void UISandbox::SwitchSlowMotion() {
    SlowMotionEnabled = !SlowMotionEnabled;
    ShowSlowMotionState();
    if (SlowMotionEnabled) {
        // At 0.1, one second of game time takes ten real seconds.
        SetTimeScale(host(), 0.1f, "slow_motion");
    } else {
        SetTimeScale(host(), 1.0f, "slow_motion");
        if (auto* time = host().Locate<ManagerTime>())
            time->EnableSlowMotion(false, 0.05f, 2.0f, 0.0f);
    }
}

void UISandbox::ShowSlowMotionState() {
    if (SlowMotionImage)
        SlowMotionImage->color =
            SlowMotionEnabled ? engine::Color::White() : DisabledSlowMotionColor;
    if (SlowMotionText)
        SlowMotionText->color =
            SlowMotionEnabled ? EnabledSlowMotionTextColor : DisabledSlowMotionTextColor;
}

void UISandbox::SwitchDragger() {
    // A drag under way is not ended here; Drag sees the flag on its next run and releases it.
    IsDraggerEnabled = !IsDraggerEnabled;
    if (DisableDraggerButton) DisableDraggerButton->SetActive(IsDraggerEnabled);
    if (EnableDraggerButton) EnableDraggerButton->SetActive(!IsDraggerEnabled);
}

}  // namespace Brawlmere
