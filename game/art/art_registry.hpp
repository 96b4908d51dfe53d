#pragma once
// Pictures by name. A picture is registered as a painter and drawn the first time someone asks
// for it, then shared: every screen and record that shows it holds the same image. Main thread
// only, like everything that draws.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.hpp"
#include "engine/render/texture_atlas.hpp"

namespace Brawlmere {

// A sprite with the name the character's renderers are matched by (clothes, limb materials).
struct Picture {
    std::string name;
    engine::Sprite sprite;
};

// Records share pictures; none means "no picture".
using PictureRef = std::shared_ptr<const Picture>;

class ArtRegistry {
public:
    using Painter = std::function<engine::Sprite()>;

    // With packPictures, painted pictures are moved into pages shared with the others.
    explicit ArtRegistry(bool packPictures = false);

    // The game's pictures, registered on first use.
    static ArtRegistry& Game();

    // Registers `key`; the picture's own name is the key. A second registration of the same key
    // replaces the first (and its drawn picture).
    void Register(std::string key, Painter paint);
    // The same with a picture name apart from the key: the clothes of every skin share body-part
    // names ("Back Foot"), so their keys must differ from their names.
    void Register(std::string key, std::string pictureName, Painter paint);
    void Unregister(std::string_view key);

    bool Has(std::string_view key) const;
    // The picture under `key`, painted on first request; none when nothing is registered there
    // or the painter drew nothing.
    PictureRef Get(std::string_view key) const;
    std::vector<std::string> Keys() const;

private:
    struct Entry {
        std::string pictureName;
        Painter paint;
        mutable PictureRef painted;
    };

    std::map<std::string, Entry, std::less<>> entries_;
    std::unique_ptr<engine::TextureAtlas> atlas_;
};

}  // namespace Brawlmere
