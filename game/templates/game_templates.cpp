#include "game/templates/game_templates.hpp"

namespace Brawlmere {

void RegisterGameTemplates(TemplateRegistry& registry) {
    RegisterArenaTemplates(registry);
    RegisterCharacterTemplates(registry);
    RegisterFighterEffectTemplates(registry);
    RegisterPropTemplates(registry);
    RegisterSoulTemplates(registry);
    RegisterSandboxTemplates(registry);
}

}  // namespace Brawlmere
