/*
 * Steps the player's choice through the arena catalogue, passing over locked arenas, with -1
 * standing for random. OnEnable reads the choice from the save record; NextArena and PreviousArena
 * move it and end in UpdateUI, which shows it and writes it back. OnDisable compares it with the
 * value noted at enabling and, outside a demo, marks the gameplay ready for the next arena if it
 * has changed.
 */
#include "game/screens/arena_selector_ui.hpp"

#include "engine/core/host.hpp"
#include "game/content/manager_content.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/settings/manager_settings.hpp"
#include "game/settings/screen_texts.hpp"
#include "game/state/save_record.hpp"

namespace Brawlmere {

namespace {

// A position with no arena, or a missing catalogue, counts as locked, so the stepping loops pass
// over it.
bool IsLocked(const ManagerContent* content, int position) {
    const auto arena = content ? content->arenas.Find(position) : nullptr;
    return !arena || !arena->isUnlocked;
}

// Without a catalogue, or with an empty one, this is -1, so stepping either way ends on random.
int LastPosition(const ManagerContent* content) {
    return content ? static_cast<int>(content->arenas.size()) - 1 : -1;
}

}  // namespace

void ArenaSelectorUI::OnEnable() {
    // A stored choice outside the catalogue (an old or edited save) shows as random and stays as
    // it is until the player steps: the gameplay manager falls back on its own.
    previousArenaIndex = arenaIndex = SaveRecord::Of(host()).selectedArena;
    UpdateUI();
}

void ArenaSelectorUI::OnDisable() {
    ManagerGameplay* gameplay = host().Locate<ManagerGameplay>();
    // Only the final choice counts: stepping away and back again before closing asks for nothing.
    if (arenaIndex != previousArenaIndex && gameplay && !gameplay->isDemo)
        gameplay->isReadyForNextArena = true;
}

void ArenaSelectorUI::NextArena() {
    const ManagerContent* content = host().Locate<ManagerContent>();
    const int last = LastPosition(content);
    if (arenaIndex < -1) arenaIndex = -1;  // an impossible stored choice steps on from random
    ++arenaIndex;
    if (arenaIndex > last) {
        arenaIndex = -1;
    } else {
        // With last at 3 and arenas 2 and 3 locked, a step from 1 goes to 2, 3 and 4, which is
        // past the end and becomes -1, random.
        while (arenaIndex > 0 && IsLocked(content, arenaIndex)) {
            ++arenaIndex;
            if (arenaIndex > last) {
                arenaIndex = -1;
                break;
            }
        }
    }
    UpdateUI();
}

void ArenaSelectorUI::PreviousArena() {
    const ManagerContent* content = host().Locate<ManagerContent>();
    --arenaIndex;
    // A step back from random gives -2 and wraps to the last arena, from where the loop below goes
    // down to an unlocked one. A stored 9 in a catalogue of four falls through the missing 8 to 4
    // and stops at 3 if that is unlocked.
    if (arenaIndex <= -2) arenaIndex = LastPosition(content);
    if (arenaIndex >= 1) {
        while (arenaIndex >= 0 && IsLocked(content, arenaIndex)) {
            --arenaIndex;
            if (arenaIndex < 0) {
                arenaIndex = -1;
                break;
            }
        }
    }
    UpdateUI();
}

void ArenaSelectorUI::UpdateUI() {
    const std::string language = ManagerSettings::Of(host()).language();
    const auto* content = host().Locate<ManagerContent>();
    const auto arena = content && arenaIndex >= 0 ? content->arenas.Find(arenaIndex) : nullptr;
    if (arenaName) {
        if (arena)
            arenaName->text = arena->localizedName;
        else if (language == "English" || language == "Russian")
            arenaName->text = std::string(ScreenTextOf(ScreenText::RandomArena, language));
        else
            arenaName->text.clear();
    }
    if (arenaSprite) {
        // An arena without a picture of its own gets the random image.
        if (arena && arena->sprite)
            arenaSprite->sprite = arena->sprite->sprite;
        else
            arenaSprite->sprite = randomArenaImage;
    }
    // Runs even when neither widget is set, so the choice is stored whatever is on show.
    SaveRecord::Of(host()).selectedArena = arenaIndex;
}

void ArenaSelectorUI::Update() {
    const auto* content = host().Locate<ManagerContent>();
    const auto arena = content && arenaIndex >= 0 ? content->arenas.Find(arenaIndex) : nullptr;
    const std::string language = ManagerSettings::Of(host()).language();
    // The catalogue's names change with a rebuild; random follows the language directly.
    if (arenaName &&
        ((arena && arenaName->text != arena->localizedName) ||
         (!arena && arenaName->text != ScreenTextOf(ScreenText::RandomArena, language))))
        UpdateUI();
}

}  // namespace Brawlmere
