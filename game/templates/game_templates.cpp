/*
 * Fills the given registry by running each template family's registration in turn, so a name
 * registered twice keeps the later template; weapon registration also takes WeaponFrameOf.
 */
#include "game/templates/game_templates.hpp"

#include "game/content/weapon_table.hpp"
#include "game/props/weapon_templates.hpp"

namespace Brawlmere {

void RegisterGameTemplates(TemplateRegistry& registry) {
    RegisterArenaTemplates(registry);
    RegisterCharacterTemplates(registry);
    RegisterFighterEffectTemplates(registry);
    RegisterPropTemplates(registry);
    RegisterSoulTemplates(registry);
    RegisterWeaponTemplates(registry, WeaponFrameOf);
    RegisterGemControlsTemplates(registry);
    RegisterSandboxTemplates(registry);
}

}  // namespace Brawlmere
