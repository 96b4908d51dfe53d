#pragma once
// The debris a limb throws off when hit or broken, one effect template per body material, named
// and tuned by the material's row (MaterialDebris).
namespace Brawlmere {

class TemplateRegistry;

void RegisterLimbDebrisTemplates(TemplateRegistry& registry);

}  // namespace Brawlmere
