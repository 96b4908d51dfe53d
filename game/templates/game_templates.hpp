#pragma once
namespace Brawlmere {

class TemplateRegistry;

// Every object template the game ships, registered once with the game's registry.
void RegisterGameTemplates(TemplateRegistry& registry);
// The arena's own templates ("Ammo Count", ...).
void RegisterArenaTemplates(TemplateRegistry& registry);
// The fighter.
void RegisterCharacterTemplates(TemplateRegistry& registry);
// The fighter's effects: "Rope", "Juice", "Juice Stain".
void RegisterFighterEffectTemplates(TemplateRegistry& registry);
// The breakable props, the gift gem, the hazards and critters, the speech bubble.
void RegisterPropTemplates(TemplateRegistry& registry);
// The soul, its arrival burst and the gem ability objects.
void RegisterSoulTemplates(TemplateRegistry& registry);
// The HUD controls a charged gem adds: "UIJumps" and "UIMelee".
void RegisterGemControlsTemplates(TemplateRegistry& registry);
// The sandbox: "Brain", "Brain Bit", "Zombie".
void RegisterSandboxTemplates(TemplateRegistry& registry);

}  // namespace Brawlmere
