/*
 * Registers a template whose builder adds a TextRenderer and a WorldText to the root object it is
 * given.
 */
#include "engine/core/host.hpp"
#include "engine/render/text_renderer.hpp"
#include "game/props/world_text.hpp"
#include "game/templates/game_templates.hpp"
#include "game/templates/template_registry.hpp"

namespace Brawlmere {

void RegisterArenaTemplates(TemplateRegistry& registry) {
    // The ammunition count that floats up from a weapon after each shot.
    registry.Register("Ammo Count", [](engine::GameObject& root) {
        // Only look and sorting are set here, no text: the count itself is not part of the
        // template.
        auto& text = root.AddComponent<engine::TextRenderer>();
        text.characterSize = 0.32f;
        text.sortingLayerName = "Foreground";
        text.sortingOrder = 50;
        auto& worldText = root.AddComponent<WorldText>();
        worldText.speed = 1.2f;
        worldText.sideStep = 0.6f;
        worldText.time = 0.8f;
    });
}

}  // namespace Brawlmere
