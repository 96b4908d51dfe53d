#include "game/templates/game_templates.hpp"

namespace Brawlmere {

void RegisterGameTemplates(TemplateRegistry& registry) {
    RegisterArenaTemplates(registry);
    RegisterCharacterTemplates(registry);
    RegisterSoulTemplates(registry);
}

}  // namespace Brawlmere
