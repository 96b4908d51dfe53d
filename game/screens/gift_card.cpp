/*
 * Builds the hidden card that tells the player what a broken gift gem held. The card is made once,
 * with its texts, picture and button, and its root and souls text are handed to the GiftGemReward.
 * From then on the reward decides when it shows, and both ways out of the card call the reward's
 * Continue.
 */
#include "game/screens/gift_card.hpp"

#include <string>

#include "engine/core/host.hpp"
#include "engine/ui/ui_screen.hpp"
#include "game/art/art_registry.hpp"
#include "game/content/content_names.hpp"
#include "game/screens/card_palette.hpp"
#include "game/screens/gift_gem_reward.hpp"
#include "game/screens/screen_widgets.hpp"
#include "game/screens/ui_factory.hpp"
#include "game/settings/languages.hpp"
#include "game/settings/localization.hpp"
#include "game/settings/localization_table.hpp"

namespace Brawlmere {
namespace {

// Over the fight and its HUD, under the pause menu and the scene flow's veil.
constexpr int kGiftCanvasOrder = 32765;

// Light enough that the frozen fight and the gem's shards show through.
constexpr engine::Color kDim{0.0f, 0.0f, 0.0f, 0.45f};

}  // namespace

engine::GameObject& BuildGiftCard(engine::Host& host, engine::Transform& parent,
                                  GiftGemReward& reward) {
    auto& canvas =
        ui::MakeCanvas(host, "Gift UI", kGiftCanvasOrder, {1280.0f, 720.0f}, 0.5f, &parent);
    engine::GameObject& root = canvas.gameObject();
    // The fight below (its pause control too) takes no touches while the card is up.
    ui::MakeFill(host, "Backdrop", canvas.transform(), kDim);

    // On the 1280x720 reference the card is 512 by about 403 units. The children are placed in
    // fractions of it, in bands from the title down to the button that meet but do not overlap.
    auto& card = ui::MakePanel(host, "Gift Card", canvas.transform(), {0.30f, 0.22f},
                               {0.70f, 0.78f}, palette::kCard);
    auto& t = card.transform();
    Localize(ui::MakeText(host, "Title", t, "", {0.05f, 0.80f}, {0.95f, 0.96f},
                          {.size = 52, .color = ui::kLightText, .bold = true, .bestFit = true}),
             [](std::string_view language) {
                 return std::string(PickByLanguage("A gift!", "Подарок!", language));
             });
    ui::MakePicture(host, "Gem", t, {0.36f, 0.48f}, {0.64f, 0.80f},
                    ArtRegistry::Game().Get(ContentNames::DestructiblePicture("Gift Gem")));
    Localize(
        ui::MakeText(host, "Caption", t, "", {0.05f, 0.39f}, {0.95f, 0.48f},
                     {.size = 26, .color = palette::kMuted, .bestFit = true}),
        [](std::string_view language) {
            return std::string(PickByLanguage("The gem you broke held souls for you",
                                              "В разбитом кристалле были души для Вас", language));
        });
    // Left empty: GiftGemReward::Gift writes the word and the amount each time, in the language of
    // that moment.
    reward.soulsText =
        &ui::MakeText(host, "Souls", t, "", {0.05f, 0.25f}, {0.95f, 0.39f},
                      {.size = 44, .color = ui::kAccent, .bold = true, .bestFit = true});
    // The button and the back action keep this plain pointer, so the reward must live as long as
    // they can be called.
    GiftGemReward* gift = &reward;
    engine::Button& resume = ui::MakeWordButton(
        host, "Continue", t, Word::Continue, {0.25f, 0.05f}, {0.75f, 0.20f}, palette::kConfirm,
        [gift] { gift->Continue(); }, {.size = 36, .color = palette::kText});

    auto& screen = root.AddComponent<engine::UiScreen>();
    screen.back = [gift] { gift->Continue(); };
    screen.firstSelected = &resume;
    // Hidden only once everything is wired, and before the reward learns of it, so IsShowing is
    // false until the first gift.
    root.SetActive(false);
    reward.card = &root;
    return root;
}

}  // namespace Brawlmere
