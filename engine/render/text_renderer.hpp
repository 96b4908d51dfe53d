#pragma once
// Text placed in the world (floating numbers, labels): drawn through the camera like a sprite,
// centred on its object, characterSize world units tall per line, sorted with the world.
#include <memory>
#include <string>

#include "engine/render/image.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

class FontLibrary;

class TextRenderer : public Renderer {
public:
    std::string text;
    Color color = Color::White();
    float characterSize = 0.5f;  // world units per line
    bool bold = true;

    void Draw(RenderContext& context, const Camera& camera) override;
    bool GetWorldBounds(Rect& bounds) const override;

private:
    FontLibrary& Fonts();
    std::shared_ptr<FontLibrary> fonts_;
    // The last rasterized line, kept while the text and its pixel size stay the same.
    ImagePtr picture_;
    std::string pictureText_;
    int picturePixels_ = 0;
    bool pictureBold_ = false;
};

}  // namespace engine
