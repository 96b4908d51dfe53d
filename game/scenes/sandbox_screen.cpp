/*
 * Builds the sandbox's canvas, hidden at first, and ties its buttons to methods of the UISandbox
 * component on the root. Button makes one button, and Localized gives it a caption that Of looks
 * up in English and Russian. A button's name is therefore both its object name and its caption
 * key, and renaming one means changing the table too. The component also receives handles to the
 * slow motion image, the two dragger buttons and the two texts.
 */
#include "game/scenes/sandbox_screen.hpp"

#include <string>
#include <string_view>

#include "engine/core/host.hpp"
#include "game/sandbox/ui_sandbox.hpp"
#include "game/scenes/ui_factory.hpp"
#include "game/settings/localization.hpp"

namespace Brawlmere {

namespace {

constexpr int kSandboxCanvasOrder = 15;
constexpr engine::Color kSpawnFace{0.55f, 0.78f, 0.42f, 0.92f};
constexpr engine::Color kWeaponFace{0.31f, 0.34f, 0.47f, 0.92f};
constexpr engine::Color kToolFace{0.85f, 0.62f, 0.25f, 0.92f};
constexpr engine::Color kBackFace{0.72f, 0.26f, 0.24f, 0.92f};

// The views own no text. They point to the table's literals, which last as long as the program, or
// to the name given to Of, which must then outlive the label that uses it.
struct Caption {
    std::string_view english, russian;
};

Caption Of(std::string_view name) {
    // The dragger captions tell the present state, not what a press will do: "Dragger On" is the
    // button seen first, and it reads "Drag: off".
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
    // A name without an entry serves as its own caption in both languages, so a forgotten entry
    // shows up as the raw name and not as an empty label.
    return {name, name};
}

void Localized(engine::Text& text, std::string_view name) {
    const Caption caption = Of(name);
    // The callback holds its own copy of the caption, since the local one is gone when this
    // function returns. Languages other than Russian get the English words.
    Localize(text, [caption](std::string_view language) {
        return std::string(language == "Russian" ? caption.russian : caption.english);
    });
}

engine::Button& Button(engine::Host& host, engine::Transform& parent, std::string_view name,
                       engine::Vec2 min, engine::Vec2 max, engine::Color face,
                       std::function<void()> onClick) {
    engine::Button& button = ui::MakeButton(host, std::string(name), parent, "", min, max, face,
                                            std::move(onClick), {.size = 26, .bold = true});
    // The button was made with an empty label, and its words are set here. The search is told to
    // include inactive objects, because the whole screen is switched off while it is being built.
    if (auto* text = button.gameObject().GetComponentInChildren<engine::Text>(true))
        Localized(*text, name);
    return button;
}

}  // namespace

engine::GameObject& BuildSandboxScreen(engine::Host& host, engine::Transform& parent) {
    engine::Canvas& canvas =
        ui::MakeCanvas(host, "Sandbox UI", kSandboxCanvasOrder, {1280.0f, 720.0f}, 0.5f, &parent);
    engine::GameObject& root = canvas.gameObject();
    engine::Transform& r = root.transform();
    // Switched off before the component is added, so that the component is not enabled while its
    // handles are still unset.
    root.SetActive(false);
    auto& screen = root.AddComponent<UISandbox>();
    // The button callbacks keep this plain pointer. The buttons sit under the same root as the
    // component, so they go when it goes.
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
    // Seven rows end above a third of the height: the on-screen arrows' corner stays clear.
    for (size_t i = 0; i < std::size(column); ++i) {
        // Each row is 0.082 high and starts 0.095 below the one before, which leaves a gap of
        // 0.013. Row 0 runs from 0.97 down to 0.888, row 1 from 0.875 to 0.793.
        const float top = 0.97f - 0.095f * static_cast<float>(i);
        // Copied so that the callback can hold it by value: `column` is a local array and is gone
        // by the time a button is pressed.
        const auto action = column[i].action;
        Button(host, r, column[i].name, {0.80f, top - 0.082f}, {0.985f, top}, column[i].face,
               [s, action] { (s->*action)(); });
    }

    // The left column: leave, start again, the clock and the dragger.
    Button(host, r, "Back", {0.015f, 0.88f}, {0.15f, 0.97f}, kBackFace, [s] { s->Exit(); });
    // The left column goes down in steps of 0.105 with buttons 0.09 high: Back ends at 0.88 and
    // this one starts at 0.865.
    Button(host, r, "Restart", {0.015f, 0.775f}, {0.15f, 0.865f}, kWeaponFace,
           [s] { s->Restart(); });
    engine::Button& slow = Button(host, r, "Slow Motion", {0.015f, 0.67f}, {0.15f, 0.76f},
                                  kToolFace, [s] { s->SwitchSlowMotion(); });
    screen.SlowMotionImage = slow.gameObject().GetComponent<engine::UiImage>();
    // This button and the next fill the same rectangle and call the same switch, so only one of
    // them may be active at a time.
    engine::Button& on = Button(host, r, "Dragger On", {0.015f, 0.565f}, {0.15f, 0.655f}, kToolFace,
                                [s] { s->SwitchDragger(); });
    engine::Button& off =
        Button(host, r, "Dragger Off", {0.015f, 0.565f}, {0.15f, 0.655f},
               engine::Color{1.0f, 1.0f, 1.0f, 0.92f}, [s] { s->SwitchDragger(); });
    // A dark label, to be readable on this button's white face.
    if (auto* text = off.gameObject().GetComponentInChildren<engine::Text>(true))
        text->color = engine::Color{0.15f, 0.15f, 0.2f, 1.0f};
    // The pair starts with the dragger off, so the "Drag: on" button is the hidden one.
    off.gameObject().SetActive(false);
    screen.EnableDraggerButton = &on.gameObject();
    screen.DisableDraggerButton = &off.gameObject();

    engine::Text& tap = ui::MakeText(host, "Tap Anywhere", r, "", {0.2f, 0.8f}, {0.78f, 0.9f},
                                     {.size = 34, .bold = true});
    Localized(tap, "Tap Anywhere");
    tap.gameObject().SetActive(false);
    screen.TapAnywhereText = &tap.gameObject();

    engine::Text& hint = ui::MakeText(host, "Bottom Hint", r, "", {0.18f, 0.02f}, {0.78f, 0.1f},
                                      {.size = 26, .bestFit = true});
    Localized(hint, "Bottom Hint");
    // The hint starts transparent but active, unlike the tap text above, so it is the alpha and
    // not the active state that has to change for it to appear.
    hint.color.a = 0.0f;
    screen.bottomText = &hint;
    return root;
}

}  // namespace Brawlmere
