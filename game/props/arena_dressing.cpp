/*
 * Adds chance-driven extras to an arena: breakable props, speech bubbles and a gift gem.
 * ScatterDestructibles gathers the usable templates from the content catalogue, then draws place
 * by place whether a prop appears, which one and where. The draws come from the host's shared
 * random source, so changing their number or order changes what later draws return.
 */
#include "game/props/arena_dressing.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/host.hpp"
#include "game/characters/character.hpp"
#include "game/content/manager_content.hpp"
#include "game/content/manager_data.hpp"
#include "game/flow/screen_boundaries.hpp"
#include "game/props/prop_templates.hpp"
#include "game/templates/template_registry.hpp"

namespace Brawlmere {

namespace {

// A prop put beyond a side wall would be flung back through it: the far places keep inside.
float ClampToScreen(engine::Host& host, float x) {
    const ScreenBoundaries* walls = host.Locate<ScreenBoundaries>();
    // Without walls or a screen width there are no edges to convert, so x passes unchanged.
    if (!walls || host.screen.width <= 0) return x;
    constexpr float kMargin = 0.45f;  // half the widest prop, and a little air
    const float left = walls->ConvertToWorld(0.0f, 0.0f).x + kMargin;
    const float right =
        walls->ConvertToWorld(static_cast<float>(host.screen.width), 0.0f).x - kMargin;
    // std::clamp needs its low bound no higher than its high one, hence the test for a very narrow
    // screen. With walls at -5 and 5, an x of 6.2 becomes 4.55.
    return left < right ? std::clamp(x, left, right) : x;
}

constexpr float kClearOfFighters = 0.45f;

}  // namespace

void ScatterDestructibles(engine::Host& host, float d, float floorY) {
    if (!ManagerData::Of(host).destructibles()) return;
    const ManagerContent* content = host.Locate<ManagerContent>();
    if (!content) return;
    std::vector<TemplateRef> unlocked;
    for (const auto& record : content->destructibles)
        if (record && record->isUnlocked && record->prefab) unlocked.push_back(record->prefab);
    if (unlocked.empty()) return;
    engine::Random& random = host.random;
    const float y = floorY + 0.1f;
    for (int place = 0; place < 4; ++place) {
        // The integer Range leaves out its upper bound: this draws 0 or 1, and the index below
        // stays inside the list.
        if (random.Range(0, 2) != 1) continue;
        const TemplateRef& prop =
            unlocked[static_cast<size_t>(random.Range(0, static_cast<int>(unlocked.size())))];
        float x = 0.0f;
        // With d = 3, place 0 falls between -6 and -4, place 1 between 4 and 6, and the other two
        // between -3 and 3, all before clamping.
        switch (place) {
            case 0:
                x = -d - random.Range(1.0f, 3.0f);
                break;
            case 1:
                x = d + random.Range(1.0f, 3.0f);
                break;
            default:
                x = random.Range(-d, d);
                break;
        }
        prop->Instantiate(host, {ClampToScreen(host, x), y}, 0.0f);
    }
}

void GiveSpeechBubble(engine::Host& host, Character* character) {
    if (!character) return;
    TemplateRegistry::Game().Instantiate(host, kEmojiTemplate, &character->transform());
}

engine::GameObject* SpawnGiftGem(engine::Host& host, const TemplateRef& prefab) {
    const engine::Vec2 at{host.random.Value() < 0.5f ? -10.0f : 10.0f, 2.3f};
    if (prefab) return &prefab->Instantiate(host, at, 0.0f);
    return TemplateRegistry::Game().Instantiate(host, kGiftGemTemplate, at, 0.0f);
}

}  // namespace Brawlmere
