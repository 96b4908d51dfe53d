#include "game/screens/sandbox_screen.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/host.hpp"
#include "game/screens/ui_factory.hpp"
#include "game/screens/ui_sandbox.hpp"
#include "game/settings/localization.hpp"

namespace Brawlmere {

namespace {

constexpr int kSandboxCanvasOrder = 15;
constexpr engine::Color kSpawnFace{0.55f, 0.78f, 0.42f, 0.92f};
constexpr engine::Color kWeaponFace{0.31f, 0.34f, 0.47f, 0.92f};
constexpr engine::Color kToolFace{0.85f, 0.62f, 0.25f, 0.92f};
constexpr engine::Color kBackFace{0.72f, 0.26f, 0.24f, 0.92f};
// Behind the hints, so white words read on a pale sky or sand as well as in a cave.
constexpr engine::Color kHintPlate{0.06f, 0.07f, 0.10f, 0.5f};

// The floor lies a quarter of the screen up on every backdrop and a fighter or zombie standing
// on it reaches a tenth above that: the columns stay clear of that band down to the arena's
// edges, where things pile up against the walls. Both columns share one row height.
constexpr float kColumnsBottom = 0.43f;
constexpr float kColumnTop = 0.97f;
constexpr int kRightRows = 7;
constexpr float kRowPitch = (kColumnTop - kColumnsBottom) / kRightRows;
constexpr float kRowHeight = kRowPitch - 0.011f;
constexpr float kLeftColumn[] = {0.015f, 0.175f};
constexpr float kRightColumn[] = {0.78f, 0.985f};

// The corners of row `row` (0 at the top) of a column.
std::pair<engine::Vec2, engine::Vec2> Row(const float (&column)[2], int row) {
    const float top = kColumnTop - kRowPitch * static_cast<float>(row);
    return {{column[0], top - kRowHeight}, {column[1], top}};
}

struct Caption {
    std::string_view english, russian;
};

Caption Of(std::string_view name) {
    static constexpr std::pair<std::string_view, Caption> kCaptions[] = {
        {"Back", {"Back", "Назад"}},
        {"Restart", {"Restart", "Заново"}},
        {"Slow Motion", {"Slow motion", "Замедление"}},
        {"Dragger On", {"Drag: off", "Таскать: нет"}},
        {"Dragger Off", {"Drag: on", "Таскать: да"}},
        {"Spawn Brain", {"Brain", "Мозг"}},
        {"Spawn Zombie", {"Zombie", "Зомби"}},
        {"Give Weapons", {"My weapons", "Моё оружие"}},
        {"Give Melee", {"My melee", "Моё холодное"}},
        {"Random Weapons", {"Random weapons", "Случайное оружие"}},
        {"Random Melee", {"Random melee", "Случайное холодное"}},
        {"Drop Weapons", {"Drop", "Бросить"}},
        {"Tap Anywhere", {"Tap anywhere to place it", "Коснитесь, чтобы поставить"}},
        {"Bottom Hint",
         {"Spawn brains and zombies, arm yourself and watch them feed",
          "Создавайте мозги и зомби, вооружайтесь и смотрите, как они едят"}},
    };
    for (const auto& [key, caption] : kCaptions)
        if (key == name) return caption;
    return {name, name};
}

void Localized(engine::Text& text, std::string_view name) {
    const Caption caption = Of(name);
    Localize(text, [caption](std::string_view language) {
        return std::string(language == "Russian" ? caption.russian : caption.english);
    });
}

engine::Button& Button(engine::Host& host, engine::Transform& parent, std::string_view name,
                       engine::Vec2 min, engine::Vec2 max, engine::Color face,
                       std::function<void()> onClick) {
    engine::Button& button = ui::MakeButton(host, std::string(name), parent, "", min, max, face,
                                            std::move(onClick), {.size = 26, .bold = true});
    if (auto* text = button.gameObject().GetComponentInChildren<engine::Text>(true)) {
        Localized(*text, name);
        // On a narrow screen the caption shrinks instead of breaking over two cramped lines.
        text->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    }
    return button;
}

// A hint line on a translucent plate; the plate is made first so that it draws behind.
engine::Text& Hint(engine::Host& host, std::string_view name, engine::UiImage& plate,
                   const ui::TextStyle& style) {
    plate.raycastTarget = false;  // the tap it asks for lands on the arena beneath
    engine::Text& text = ui::MakeText(host, std::string(name), plate.transform(), "", {0.02f, 0.0f},
                                      {0.98f, 1.0f}, style);
    Localized(text, name);
    return text;
}

}  // namespace

engine::GameObject& BuildSandboxScreen(engine::Host& host, engine::Transform& parent) {
    engine::Canvas& canvas =
        ui::MakeCanvas(host, "Sandbox UI", kSandboxCanvasOrder, {1280.0f, 720.0f}, 0.5f, &parent);
    engine::GameObject& root = canvas.gameObject();
    engine::Transform& r = root.transform();
    root.SetActive(false);
    auto& screen = root.AddComponent<UISandbox>();
    UISandbox* s = &screen;

    // The right column: what to spawn and what to hold.
    const struct {
        std::string_view name;
        engine::Color face;
        void (UISandbox::*action)();
    } column[] = {
        {"Spawn Brain", kSpawnFace, &UISandbox::SpawnBrain},
        {"Spawn Zombie", kSpawnFace, &UISandbox::SpawnZombie},
        {"Give Weapons", kWeaponFace, &UISandbox::GiveChosenWeapons},
        {"Give Melee", kWeaponFace, &UISandbox::GiveChosenMelee},
        {"Random Weapons", kWeaponFace, &UISandbox::GiveRandomWeapons},
        {"Random Melee", kWeaponFace, &UISandbox::GiveRandomMelee},
        {"Drop Weapons", kWeaponFace, &UISandbox::DropWeapons},
    };
    static_assert(std::size(column) == kRightRows);
    for (size_t i = 0; i < std::size(column); ++i) {
        const auto [min, max] = Row(kRightColumn, static_cast<int>(i));
        const auto action = column[i].action;
        Button(host, r, column[i].name, min, max, column[i].face, [s, action] { (s->*action)(); });
    }

    // The left column: leave, start again, the clock and the dragger.
    const auto button = [&](std::string_view name, int row, engine::Color face,
                            std::function<void()> onClick) -> engine::Button& {
        const auto [min, max] = Row(kLeftColumn, row);
        return Button(host, r, name, min, max, face, std::move(onClick));
    };
    button("Back", 0, kBackFace, [s] { s->Exit(); });
    button("Restart", 1, kWeaponFace, [s] { s->Restart(); });
    engine::Button& slow = button("Slow Motion", 2, kToolFace, [s] { s->SwitchSlowMotion(); });
    screen.SlowMotionImage = slow.gameObject().GetComponent<engine::UiImage>();
    screen.SlowMotionText = slow.gameObject().GetComponentInChildren<engine::Text>(true);
    engine::Button& on = button("Dragger On", 3, kToolFace, [s] { s->SwitchDragger(); });
    engine::Button& off = button("Dragger Off", 3, engine::Color{1.0f, 1.0f, 1.0f, 0.92f},
                                 [s] { s->SwitchDragger(); });
    if (auto* text = off.gameObject().GetComponentInChildren<engine::Text>(true))
        text->color = engine::Color{0.15f, 0.15f, 0.2f, 1.0f};
    off.gameObject().SetActive(false);
    screen.EnableDraggerButton = &on.gameObject();
    screen.DisableDraggerButton = &off.gameObject();

    // Between the columns, above the arena's sky.
    engine::UiImage& tapPlate =
        ui::MakePanel(host, "Tap Anywhere Plate", r, {0.21f, 0.80f}, {0.75f, 0.90f}, kHintPlate);
    Hint(host, "Tap Anywhere", tapPlate, {.size = 34, .bold = true, .bestFit = true});
    tapPlate.gameObject().SetActive(false);
    screen.TapAnywhereText = &tapPlate.gameObject();

    // Between the arrows in the bottom corners; it fades in and out with its words.
    engine::UiImage& hintPlate =
        ui::MakePanel(host, "Bottom Hint Plate", r, {0.19f, 0.025f}, {0.81f, 0.105f}, kHintPlate);
    engine::Text& hint = Hint(host, "Bottom Hint", hintPlate, {.size = 26, .bestFit = true});
    hint.color.a = 0.0f;
    screen.bottomText = &hint;
    screen.bottomTextPlate = &hintPlate;
    screen.bottomTextPlateAlpha = kHintPlate.a;
    hintPlate.color.a = 0.0f;
    return root;
}

}  // namespace Brawlmere
