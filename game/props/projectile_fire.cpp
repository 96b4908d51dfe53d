/*
 * Touch sets the limb on fire before it looks for a flame to copy, so a shot with no child, or one
 * whose template name is empty or cannot be instantiated, still lights the limb.
 */
#include "game/props/projectile_fire.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "game/characters/character.hpp"
#include "game/characters/limb.hpp"
#include "game/props/limb_flame.hpp"
#include "game/props/projectile.hpp"
#include "game/templates/template_registry.hpp"

namespace Brawlmere {

void ProjectileFire::Touch(Projectile& shot, Limb& limb) {
    if (limb.character && limb.character->isCustomizeable) return;
    limb.SetOnFire();
    engine::Transform& own = shot.transform();
    if (own.childCount() == 0) return;
    const auto& name = own.GetChild(0)->gameObject().templateName();
    if (name.empty()) return;
    engine::GameObject* copy =
        TemplateRegistry::Game().Instantiate(host(), name, &limb.transform());
    if (!copy) return;
    // The copy sits at the limb's own origin at scale one, whatever its template gave it.
    copy->transform().SetLocalPosition({0.0f, 0.0f});
    copy->transform().SetLocalScale({1.0f, 1.0f});
    copy->SetActive(true);
    if (auto* burning = copy->GetComponent<LimbFlame>()) burning->limb = &limb;
}

}  // namespace Brawlmere
