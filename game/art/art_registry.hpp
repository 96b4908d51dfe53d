#pragma once
// Pictures by name. A picture is registered as a painter and drawn the first time someone asks
// for it, then shared: every screen and record that shows it holds the same image. Getting
// happens on the main thread, like everything that draws (it packs pictures into the pages the
// renderer reads); `Warm` may run on any thread at the same time, so workers paint ahead of the
// first request, and registering waits for what is being painted.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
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
    // Paints the picture under `key` if nobody has yet, without packing it (pages are the main
    // thread's): the next `Get` only packs it. Safe on any thread while no one registers.
    void Warm(std::string_view key) const;

private:
    struct Entry {
        std::string pictureName;
        Painter paint;
        // Guards the two below: a worker warming the picture and the main thread asking for it.
        std::mutex lock;
        bool drawn = false;
        engine::Sprite unpacked;
        PictureRef painted;
    };

    static void Draw(Entry& entry);

    mutable std::shared_mutex entriesLock_;  // shared to find and paint, alone to register
    std::map<std::string, std::unique_ptr<Entry>, std::less<>> entries_;
    std::unique_ptr<engine::TextureAtlas> atlas_;
};

}  // namespace Brawlmere
