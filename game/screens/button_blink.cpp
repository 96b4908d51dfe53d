/*
 * Blends a picture from grey to its starting colour, a blink being only the blend position set
 * back to zero.
 */
#include "game/screens/button_blink.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "engine/ui/ui_image.hpp"

namespace Brawlmere {

void ButtonBlink::Start() {
    if (!image) image = gameObject().GetComponent<engine::UiImage>();
    if (image) originalColor = image->color;
}

void ButtonBlink::Update() {
    if (!image) return;
    constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
    // Clamped because lerp keeps growing past 1 between blinks.
    image->color = engine::Color::Lerp(kGrey, originalColor, std::clamp(lerp, 0.0f, 1.0f));
    lerp += speed * host().time.deltaTime;
}

}  // namespace Brawlmere
