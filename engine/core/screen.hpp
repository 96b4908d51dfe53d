#pragma once
// The drawable surface's size in pixels and the orientation the game asks for. A desktop window
// honours a portrait request by swapping its width and height, unless its shape is fixed.
namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

struct Screen {
    int width = 1280;
    int height = 720;
    float dpi = 96.0f;

    bool autorotateToPortrait = true;
    bool autorotateToPortraitUpsideDown = true;
    bool autorotateToLandscapeLeft = true;
    bool autorotateToLandscapeRight = true;

    ScreenOrientation orientation() const { return orientation_; }

    // Applies the orientation by swapping the sides when the shape does not fit it.
    void SetOrientation(ScreenOrientation o) {
        orientation_ = o;
        bool wantPortrait = false;
        bool wantLandscape = false;
        if (o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown) {
            wantPortrait = true;
        } else if (o == ScreenOrientation::AutoRotation) {
            const bool portraitAllowed = autorotateToPortrait || autorotateToPortraitUpsideDown;
            const bool landscapeAllowed = autorotateToLandscapeLeft || autorotateToLandscapeRight;
            wantPortrait = portraitAllowed && !landscapeAllowed;
            wantLandscape = landscapeAllowed && !portraitAllowed;
        } else {
            wantLandscape = true;
        }
        if (shapeFixed) return;
        if ((wantPortrait && width > height) || (wantLandscape && height > width)) {
            const int w = width;
            width = height;
            height = w;
            sizeChangedByGame = true;
        }
    }

    bool isPortrait() const { return height > width; }

    // The player asked for this shape (a size on the command line): orientation requests are
    // noted but turn nothing.
    bool shapeFixed = false;

    // Set when the game changed the size; the window backend applies it and clears the flag.
    bool sizeChangedByGame = false;

private:
    ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
};

}  // namespace engine
