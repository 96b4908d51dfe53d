// The HUD controls a charged gem adds: two more jump buttons ("UIJumps") or punch and kick
// ("UIMelee"). Each is laid over the whole HUD; the jump pair sits beside the arrows, the punch
// and kick above them.
#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/screens/jump_button.hpp"
#include "game/screens/screen_widgets.hpp"
#include "game/screens/ui_factory.hpp"
#include "game/screens/ui_jumps.hpp"
#include "game/screens/ui_melee.hpp"
#include "game/settings/localization.hpp"
#include "game/settings/screen_texts.hpp"
#include "game/templates/game_templates.hpp"
#include "game/templates/template_registry.hpp"

namespace Brawlmere {

namespace {

constexpr engine::Color kFace{1.0f, 1.0f, 1.0f, 0.22f};
constexpr engine::Vec2 kButtonSize{150.0f, 110.0f};

engine::Button& CornerButton(engine::GameObject& root, const char* name, ScreenText caption,
                             engine::Vec2 anchor, bool left) {
    engine::Button& button =
        ui::MakeButton(root.host(), name, root.transform(), "", anchor, anchor, kFace, {},
                       {.size = 34, .color = engine::Color::White(), .bold = true});
    if (engine::Text* text = ui::CaptionOf(button)) Localize(*text, caption);
    // Above the arrow button of the same side.
    engine::GetOrAddRectTransform(button.gameObject())
        .SetFixedSize(anchor, kButtonSize, {left ? 40.0f : -40.0f, 210.0f});
    return button;
}

engine::RectTransform& Overlay(engine::GameObject& root) {
    auto& rect = engine::GetOrAddRectTransform(root);
    rect.StretchToParent();
    return rect;
}

void BuildJumps(engine::GameObject& root) {
    Overlay(root);
    auto& jumps = root.AddComponent<UIJumps>();
    // Beside the arrows, toward the middle, and drawn like them: a pair stacked above would take
    // half the screen's height from the fight's view.
    const engine::Vec2 inset{ui::kJumpButtonInset + ui::kJumpButtonSide + 20.0f,
                             ui::kJumpButtonInset};
    engine::Button& left =
        ui::MakeJumpButton(root.host(), "Extra Jump Left", root.transform(), true, {0, 0}, inset);
    engine::Button& right =
        ui::MakeJumpButton(root.host(), "Extra Jump Right", root.transform(), false, {1, 0}, inset);
    left.onClick.Subscribe(jumps, [&jumps] { jumps.JumpLeft(); });
    right.onClick.Subscribe(jumps, [&jumps] { jumps.JumpRight(); });
    jumps.button1 = &left.gameObject();
    jumps.button2 = &right.gameObject();
}

void BuildMelee(engine::GameObject& root) {
    Overlay(root);
    auto& melee = root.AddComponent<UIMelee>();
    engine::Button& punch = CornerButton(root, "Punch", ScreenText::Punch, {0, 0}, true);
    engine::Button& kick = CornerButton(root, "Kick", ScreenText::Kick, {1, 0}, false);
    punch.onClick.Subscribe(melee, [&melee] { melee.Punch(); });
    kick.onClick.Subscribe(melee, [&melee] { melee.Kick(); });
    melee.punch = &punch;
    melee.kick = &kick;
}

}  // namespace

void RegisterGemControlsTemplates(TemplateRegistry& registry) {
    registry.Register("UIJumps", BuildJumps);
    registry.Register("UIMelee", BuildMelee);
}

}  // namespace Brawlmere
