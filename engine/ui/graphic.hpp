#pragma once
// Something a canvas draws: an image, a text. Its colour is multiplied by a tint that
// transitions drive (button states, toggle marks) without touching the colour the game set, and
// by the alpha of the canvas groups above it. raycastTarget decides whether the pointer can hit it.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/rect_layout.hpp"

namespace engine {

class FontLibrary;
class RenderContext;
class RectTransform;

struct UiDrawArgs {
    RenderContext& context;
    FontLibrary* fonts;  // null when no text can be drawn
    const RectLayout& layout;
    float alpha;  // the canvas groups' product
};

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;

    // The transition colour (Unity's CanvasRenderer colour), white unless a transition set it.
    Color tint() const { return tint_; }
    // Blends the tint to target over duration seconds (0 = at once). useAlpha false keeps the
    // current alpha; ignoreTimeScale runs on real time, as menus do while the game is paused.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    // color × tint, with the alpha also taken down by the groups.
    Color DrawColor(Color base, float groupAlpha) const {
        return {base.r * tint_.r, base.g * tint_.g, base.b * tint_.b,
                base.a * tint_.a * groupAlpha};
    }

    virtual void Draw(const UiDrawArgs& args) = 0;
    // Whether a point in the element's own space hits it.
    virtual bool HitTest(Vec2 localPoint, const RectLayout& layout) const {
        return layout.rect.Contains(localPoint);
    }

    void Update() override;

protected:
    Graphic() = default;

private:
    struct Fade {
        Color from;
        Color to;
        float elapsed = 0;
        float duration = 0;
        bool ignoreTimeScale = true;
        bool rgb = true;
        bool alpha = true;
        bool active = false;
    };
    void StartFade(Fade fade);
    void ApplyFade(float t);

    Color tint_ = Color::White();
    Fade fade_;
};

}  // namespace engine
