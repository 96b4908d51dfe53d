#pragma once
// The arena of the coming fights: one owned arena, or "Random" (a random owned arena each fight),
// stepped through with previous and next arrows and stored at once as SaveData.selectedArena
// (-1 random, else a position in the catalogue's arenas).
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"

namespace Brawlmere {

class ArenaSelectorUI : public engine::Component {
public:
    engine::Sprite randomArenaImage;
    int previousArenaIndex = -1;
    int arenaIndex = -1;
    engine::Handle<engine::Text> arenaName;
    engine::Handle<engine::UiImage> arenaSprite;

    void PreviousArena();
    void NextArena();
    void UpdateUI();

    void OnEnable() override;
    void OnDisable() override;
    // Keeps the name in the current language.
    void Update() override;
};

}  // namespace Brawlmere
