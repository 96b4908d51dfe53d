#pragma once
// A marker under a fighter: its name tag follows the fighter's gem across the screen at the
// marker's own height, its arrow in the fighter's colour. Hidden once the fighter is defeated.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Canvas;
class RectTransform;
class UiImage;
}  // namespace engine

namespace Brawlmere {

class Character;

class CharacterFinder : public engine::Component {
public:
    static inline CharacterFinder* instance = nullptr;  // the last made

    engine::Handle<engine::UiImage> arrow;
    engine::Handle<Character> character;
    bool isPlayerFinder = true;
    engine::Handle<engine::RectTransform> name;  // the name tag that moves
    engine::Handle<engine::Canvas> canvas;

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void ShowTag(bool show);
};

}  // namespace Brawlmere
