/*
 * Sounds a held weapon's clips when it touches a limb or another melee object, then ignores
 * further contacts until Update has run the wait down to zero.
 */
#include "game/props/melee_strike_sound.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "engine/physics/collision2d.hpp"
#include "game/characters/armoury_helpers.hpp"
#include "game/characters/character_layers.hpp"
#include "game/props/item.hpp"

namespace Brawlmere {

void MeleeStrikeSound::Update() {
    if (wait_ > 0.0f) wait_ -= host().time.deltaTime;
}

void MeleeStrikeSound::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (wait_ > 0.0f || clips.empty() || !collision.gameObject) return;
    // Only a weapon in a fighter's hand strikes; a dropped one just falls.
    const Item* item = gameObject().GetComponentInParent<Item>();
    if (!item || !item->character) return;
    const engine::GameObject& other = *collision.gameObject;
    if (!other.CompareTag(kLimbTag) && !other.CompareTag("Melee")) return;
    // Set only after the tests above pass, so a contact with anything else does not use up the
    // pause.
    wait_ = pause;
    PlayEffect(clips, transform(), ManagerAudio::mixerGroup::Weapons);
}

}  // namespace Brawlmere
