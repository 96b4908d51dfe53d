/*
 * Runs one colour fade at a time on a graphic's tint. A new start replaces the running fade and
 * begins at the current tint, so there is no jump; Update then advances it until its duration has
 * passed.
 */
#include "engine/ui/graphic.hpp"

#include "engine/core/host.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    StartFade({tint_, target, 0, duration, ignoreTimeScale, true, useAlpha, true});
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    Color target = tint_;
    target.a = alpha;
    StartFade({tint_, target, 0, duration, ignoreTimeScale, false, true, true});
}

void Graphic::StartFade(Fade fade) {
    fade_ = fade;
    // Written as a negation so that NaN is caught along with zero and negative durations; Update
    // divides by the duration.
    if (!(fade_.duration > 0.0f)) {
        ApplyFade(1.0f);
        fade_.active = false;
    }
}

void Graphic::ApplyFade(float t) {
    // Clamped, so a late frame still ends on the target: 0.12 s into a 0.1 s fade gives 1, not
    // 1.2.
    const Color blended = Color::Lerp(fade_.from, fade_.to, Clamp01(t));
    if (fade_.rgb) {
        tint_.r = blended.r;
        tint_.g = blended.g;
        tint_.b = blended.b;
    }
    if (fade_.alpha) tint_.a = blended.a;
}

void Graphic::Update() {
    if (!fade_.active) return;
    const Time& time = host().time;
    fade_.elapsed += fade_.ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime;
    ApplyFade(fade_.elapsed / fade_.duration);
    if (fade_.elapsed >= fade_.duration) fade_.active = false;
}

}  // namespace engine
