#pragma once
// Sizes its object's rectangle to the preferred size of the text on it (Unity's
// ContentSizeFitter): the width the text takes on one line, or the height it takes wrapped in the
// current width. An object without text prefers zero. The size is set in LateUpdate, or at once
// with SetLayout; a text measures again only when it, its width or the canvas scale change.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

enum class FitMode { Unconstrained, PreferredSize };

class ContentSizeFitter : public Component {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayout();
    void LateUpdate() override { SetLayout(); }

private:
    Vec2 Preferred();

    struct Measured {
        std::string text;
        int fontSize = 0;
        float width = -1.0f;
        float scale = 0.0f;
        Vec2 size;
    };
    Measured measured_;
};

}  // namespace engine
