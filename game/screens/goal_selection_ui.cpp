/*
 * Fills the goal screen with a scrolling list of everything that can be unlocked and lets the
 * player choose a goal or unlock a record at once. BuildButtons makes the list from
 * ManagerContent's records, one tile each, through CreateButton. A tap on a locked tile goes to
 * ChooseGoal, which only moves the border, while its inner button goes to UnlockNow, which
 * rebuilds the list. Update refreshes the texts each frame and rebuilds the list when the language
 * changes.
 */
#include "game/screens/goal_selection_ui.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/host.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/content/manager_content.hpp"
#include "game/content/manager_data.hpp"
#include "game/content/weapon_kinds.hpp"
#include "game/screens/screen_widgets.hpp"
#include "game/settings/languages.hpp"
#include "game/settings/localization.hpp"
#include "game/settings/manager_settings.hpp"

namespace Brawlmere {

namespace {
// The border has no field of its own: ShowBorder and Update find it among a tile's children by
// this name, so no other child may use it.
constexpr const char* kBorderName = "Goal Border";
constexpr const char* kUnlockNowName = "Unlock Now";
// The unlock control of a record the souls do not reach yet: plainly grey, its word still
// readable (the usual disabled tint would fade it to half).
constexpr engine::Color kLockedFace{0.26f, 0.28f, 0.36f, 1.0f};
constexpr engine::Color kLockedText{0.85f, 0.86f, 0.90f, 1.0f};
}  // namespace

std::string GoalSelectionUI::SoulsMessage(int goalPrice, int souls, std::string_view goalName,
                                          std::string_view language) {
    // A price of zero or less stands for no goal and gives an empty line. With price 200 and the
    // name "Axe", 150 souls give "Not enough souls for Axe: 50 more needed", and 200 give "Enough
    // souls for Axe: unlock it now". Negative souls count as zero.
    if (goalPrice <= 0) return {};
    const int missing = goalPrice - std::max(0, souls);
    const bool russian = IsRussian(language);
    const std::string name(goalName);
    std::string line = missing > 0 ? (russian ? "Не хватает душ" : "Not enough souls")
                                   : (russian ? "Душ хватает" : "Enough souls");
    if (!name.empty()) line += russian ? " на «" + name + "»" : " for " + name;
    if (missing <= 0) return line + (russian ? ": откройте сейчас" : ": unlock it now");
    const std::string count = std::to_string(missing);
    return line + (russian ? ": нужно ещё " + count : ": " + count + " more needed");
}

std::string GoalSelectionUI::PageText(int page, int pages) {
    return std::to_string(page) + " / " + std::to_string(pages);
}

GoalCategory GoalSelectionUI::CategoryOf(UnlockType type) {
    switch (type) {
        case UnlockType::item:
            return GoalCategory::Weapon;
        case UnlockType::skin:
            return GoalCategory::Skin;
        case UnlockType::pose:
            return GoalCategory::Pose;
        case UnlockType::material:
            return GoalCategory::Material;
        case UnlockType::gem:
            return GoalCategory::Gem;
        case UnlockType::arena:
            break;
    }
    // Arena leaves the switch by break and is answered here, so the function returns a value on
    // every path.
    return GoalCategory::Arena;
}

void GoalSelectionUI::OnEnable() {
    if (auto* content = host().Locate<ManagerContent>()) content->cheat = 0;
    // Must come before BuildButtons, which keeps whatever offset it finds.
    if (scroll) scroll->SetOffset(0.0f);  // every opening starts from the top
    BuildButtons();
}

void GoalSelectionUI::OnDisable() {
    if (auto* content = host().Locate<ManagerContent>()) content->cheat = 0;
}

void GoalSelectionUI::BuildButtons() {
    auto* content = host().Locate<ManagerContent>();
    if (!content) return;
    // Loaded before the tiles are made, since CreateButton marks the one whose id is the current
    // goal.
    content->LoadSavedGoal();
    for (auto& button : createdButtons)
        if (button) host().Destroy(*button);
    createdButtons.clear();
    // An unlock rebuilds the list where the player was looking, not from the top.
    const float offset = scroll ? scroll->offset() : 0.0f;
    // The offset has to be read before this and put back only after the new tiles are added.
    if (scroll) scroll->Clear();
    // The tiles hold their names as plain strings, so Update compares this with the current
    // language to know when they are out of date.
    builtLanguage_ = ManagerSettings::Of(host()).language();

    // With locked true this takes the records that are not unlocked yet, with false the owned
    // ones. "Nothing" entries among items and skins are left out in both passes.
    const auto addAll = [&](bool locked) {
        // Owned records are passed with price 0, which is how CreateButton tells them apart.
        const auto price = [locked](int souls) { return locked ? souls : 0; };
        // The items are walked once per group, so weapons of a kind stand together whatever their
        // order in the content.
        for (const WeaponGroup group : {WeaponGroup::Melee, WeaponGroup::Throwing,
                                        WeaponGroup::OneHanded, WeaponGroup::TwoHanded})
            for (const auto& r : content->items)
                if (r->isUnlocked != locked && r->unlockName != "Nothing" &&
                    WeaponGroupOf(*r) == group)
                    CreateButton(r->id, r->localizedName, r->sprite, price(r->souls),
                                 UnlockType::item);
        for (const auto& r : content->skins)
            if (r->isUnlocked != locked && r->unlockName != "Nothing")
                CreateButton(r->id, r->localizedName, r->preview, price(r->souls),
                             UnlockType::skin);
        for (const auto& r : content->poses)
            if (r->isUnlocked != locked)
                CreateButton(r->id, r->localizedName, r->sprite, price(r->souls), UnlockType::pose);
        for (const auto& r : content->materials)
            if (r->isUnlocked != locked)
                CreateButton(r->id, r->localizedName, r->sprite, price(r->souls),
                             UnlockType::material);
        for (const auto& r : content->gems)
            if (r->isUnlocked != locked)
                CreateButton(r->id, r->localizedName, r->sprite, price(r->souls), UnlockType::gem);
        for (const auto& r : content->arenas)
            if (r->isUnlocked != locked)
                CreateButton(r->id, r->localizedName, r->sprite, price(r->souls),
                             UnlockType::arena);
    };
    // Locked records come first, so what can still be chosen is at the top and owned things
    // follow.
    addAll(true);
    addAll(false);
    if (scroll) scroll->SetOffset(offset);
}

void GoalSelectionUI::CreateButton(int id, const std::string& name, const PictureRef& sprite,
                                   int price, UnlockType unlockType) {
    if (!scroll) return;
    engine::Host& h = host();
    engine::Transform& panel = scroll->transform();
    // The price alone decides the tile's form: nonzero gives a price, an unlock button and a tap
    // handler, zero gives the "Owned" line and no handler.
    const bool forSale = price != 0;
    engine::Button& button = ui::MakeButton(h, std::to_string(id), panel, "", {0, 0}, {1, 1},
                                            forSale ? ui::kTileColor : ui::kPlainButton, {});
    engine::GameObject& o = button.gameObject();
    // The tile lays out its own name below the picture, so the button's built-in caption is
    // removed.
    if (engine::Text* caption = ui::CaptionOf(button)) h.Destroy(caption->gameObject());
    auto& t = o.transform();

    // Every tile gets a border, hidden at first, so that moving the goal only switches borders and
    // needs no rebuild. It ignores raycasts, as it covers the whole tile and must not take the
    // taps.
    auto& border = ui::MakePanel(h, kBorderName, t, {0, 0}, {1, 1}, ui::kAccent);
    border.type = engine::ImageType::Sliced;
    border.fillCenter = false;
    border.raycastTarget = false;
    border.gameObject().SetActive(false);

    ui::MakePicture(h, "Picture", t, {0.12f, 0.48f}, {0.88f, 0.95f}, sprite);
    ui::MakeText(h, "Name", t, name, {0.04f, 0.31f}, {0.96f, 0.48f},
                 {.size = 20, .color = ui::kLightText, .bold = true, .bestFit = true});
    if (forSale) {
        // Clear of the goal's border, which has the price's colour.
        ui::MakeText(h, "Price", t, std::to_string(price), {0.05f, 0.03f}, {0.32f, 0.29f},
                     {.size = 24, .color = ui::kAccent, .bold = true, .bestFit = true});
        const int souls = ManagerData::Of(host()).souls();
        engine::Button& now = ui::MakeScreenTextButton(
            h, kUnlockNowName, t, ScreenText::UnlockNow, {0.33f, 0.04f}, {0.95f, 0.28f},
            ui::kAccent, [this, id, unlockType, price] { UnlockNow(id, unlockType, price); },
            {.size = 22, .color = ui::kAccentText, .bold = true});
        // The word uses nearly the whole button: the usual caption margins leave it tiny here.
        if (engine::Text* word = ui::CaptionOf(now))
            engine::GetOrAddRectTransform(word->gameObject()).StretchToParent(2, 3, 2, 3);
        // Decided when the tile is built. Souls that change while the list stands do not alter it,
        // which is why UnlockNow compares them again.
        now.interactable = souls >= price;
        if (!now.interactable) {
            // A white tint leaves the grey set below as it is.
            now.colors.disabledColor = engine::Color::White();
            if (auto* face = now.gameObject().GetComponent<engine::UiImage>())
                face->color = kLockedFace;
            if (engine::Text* word = ui::CaptionOf(now)) word->color = kLockedText;
        }
        engine::GameObject* self = &o;
        button.onClick.Subscribe(
            [this, self, id, unlockType] { ChooseGoal(*self, id, unlockType); });
    } else {
        ui::MakeScreenText(
            h, "Owned", t, ScreenText::Owned, {0.04f, 0.03f}, {0.96f, 0.21f},
            {.size = 18, .color = engine::Color{0.7f, 0.8f, 0.7f, 1.0f}, .bestFit = true});
    }
    if (ManagerData::Of(host()).goalItemID() == id && forSale) ShowBorder(o, true);
    // The scroll list places the tile, while createdButtons remembers it for the next rebuild, for
    // clearing borders and for the pulse in Update.
    scroll->Add(o);
    createdButtons.emplace_back(&o);
}

void GoalSelectionUI::ShowBorder(engine::GameObject& button, bool shown) {
    for (engine::Transform* child : button.transform().children())
        if (child->gameObject().name() == kBorderName) child->gameObject().SetActive(shown);
}

void GoalSelectionUI::ChooseGoal(engine::GameObject& button, int id, UnlockType type) {
    auto* content = host().Locate<ManagerContent>();
    if (!content) return;
    // Clearing all the borders first leaves at most one shown, without having to remember which
    // tile had it.
    for (auto& other : createdButtons)
        if (other) ShowBorder(*other, false);
    // The category and the id together name the goal, so both are stored before LoadSavedGoal
    // takes them up.
    content->SetGoalCategory(CategoryOf(type));
    ShowBorder(button, true);
    ManagerData::Of(host()).goalItemID(id);
    content->LoadSavedGoal();
}

void GoalSelectionUI::UnlockNow(int id, UnlockType type, int price) {
    auto* content = host().Locate<ManagerContent>();
    // A second tap lands on the rebuilt list, where another record may sit under the finger.
    if (!content || !content->AcceptUnlockTap() || ManagerData::Of(host()).souls() < price) return;
    // Unlock takes no arguments, so the tapped record must first be made the goal. GetNewGoal then
    // replaces that goal, and the rebuild comes last so the tiles show the new state and the new
    // border.
    content->SetGoalCategory(CategoryOf(type));
    ManagerData::Of(host()).goalItemID(id);
    content->Unlock();
    content->GetNewGoal();
    BuildButtons();
}

void GoalSelectionUI::Update() {
    if (soulsAmount)
        soulsAmount->text = std::to_string(std::max(0, ManagerData::Of(host()).souls()));
    if (ManagerSettings::Of(host()).language() != builtLanguage_) BuildButtons();
    // After a rebuild, so the goal's name is in the new language.
    if (pageLabel && scroll) pageLabel->text = PageText(scroll->page(), scroll->pageCount());
    if (soulsMessage) {
        const ManagerContent* content = host().Locate<ManagerContent>();
        const bool hasGoal = ManagerData::Of(host()).goalItemID() >= 0;
        // Without a goal or content the price is passed as 0, which makes the message empty.
        soulsMessage->text = SoulsMessage(hasGoal && content ? content->goalSoulsRequired : 0,
                                          ManagerData::Of(host()).souls(),
                                          content ? content->goalNameToShow : std::string(),
                                          ManagerSettings::Of(host()).language());
    }
    // The current goal's border pulses (the marching ants of the goal button).
    antsPhase_ += host().time.unscaledDeltaTime * 4.0f;
    // The opacity swings between 0.2 and 1.0, about once every 1.6 seconds (2π / 4). Unscaled time
    // keeps it moving while the game's time scale is zero.
    const float glow = 0.6f + 0.4f * std::sin(antsPhase_);
    // Colours are set on hidden borders too, so a newly chosen tile joins the pulse at the current
    // phase.
    for (auto& button : createdButtons) {
        if (!button) continue;
        for (engine::Transform* child : button->transform().children()) {
            if (child->gameObject().name() != kBorderName) continue;
            if (auto* image = child->gameObject().GetComponent<engine::UiImage>())
                image->color = {ui::kAccent.r, ui::kAccent.g, ui::kAccent.b, glow};
        }
    }
}

}  // namespace Brawlmere
