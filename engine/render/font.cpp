/*
 * Turns UTF-8 strings into white images whose alpha holds the glyph coverage. Render cleans the
 * text, looks for a finished image in a least-recently-used cache, and on a miss opens the face
 * from font bytes held in memory, rasterizes, and stores the result. Measure and LineHeight use
 * the same open faces but not the image cache. The faces and the cache take no lock, so calls on
 * one library must not overlap; only the SDL_ttf user count and Shared lock a mutex.
 */
#include "engine/render/font.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <list>
#include <map>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/app_identity.hpp"
#include "engine/core/log.hpp"

namespace engine {
namespace {

constexpr int kMinPixelSize = 1;
constexpr int kMaxPixelSize = 512;
// Rendered strings kept for reuse: labels are redrawn every frame, rasterizing is not cheap.
constexpr size_t kCacheMaxEntries = 512;
constexpr size_t kCacheMaxBytes = size_t(32) << 20;
// Longer text is cut: SDL_ttf builds one surface per line and huge ones fail or exhaust memory.
constexpr size_t kMaxTextBytes = 4096;

// TTF_Init / TTF_Quit shared by every library in the process (older SDL_ttf does not count).
std::mutex ttfMutex;
// Read and changed only with ttfMutex held.
int ttfUsers = 0;

// The count rises only on success, so after a failed start the next library tries again. Each true
// needs one ReleaseTtf.
bool AcquireTtf() {
    std::lock_guard lock(ttfMutex);
    if (ttfUsers == 0 && TTF_Init() != 0) {
        log::Error("Fonts: TTF_Init failed: ", TTF_GetError());
        return false;
    }
    ++ttfUsers;
    return true;
}

// Fonts must be closed before this call, since the last user shuts SDL_ttf down: with two
// libraries the count goes from 2 to 1 and it keeps running, then to 0 and it quits.
void ReleaseTtf() {
    std::lock_guard lock(ttfMutex);
    if (--ttfUsers == 0) TTF_Quit();
}

std::string FontDirVariable() {
    return CurrentAppIdentity().environmentPrefix + "_FONT_DIR";
}

// The order is the priority, because FindFont takes the first match: the environment variable,
// then folders beside the program, then system folders. An empty variable is skipped, as it would
// mean the working directory.
std::vector<std::filesystem::path> FontFolders() {
    std::vector<std::filesystem::path> folders;
    if (const char* env = std::getenv(FontDirVariable().c_str()); env && *env)
        folders.emplace_back(env);
    // SDL allocates this string for the caller, hence the SDL_free.
    if (char* base = SDL_GetBasePath()) {
        folders.emplace_back(std::filesystem::path(base) / "fonts");
        folders.emplace_back(std::filesystem::path(base) / "data" / "fonts");
        SDL_free(base);
    }
    for (const char* p : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
                          "/usr/share/fonts/TTF", "/usr/share/fonts/truetype",
                          "/usr/local/share/fonts", "/usr/share/fonts/dejavu-sans-fonts",
                          "/Library/Fonts", "/System/Library/Fonts/Supplemental"})
        folders.emplace_back(p);
    return folders;
}

// Passing an error code keeps an unreadable folder from throwing; it just counts as no match. An
// empty result means the font was found nowhere.
std::string FindFont(const char* fileName) {
    std::error_code ec;
    for (const auto& folder : FontFolders()) {
        const auto candidate = folder / fileName;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
    }
    return {};
}

// Valid UTF-8 for SDL_ttf: broken sequences become U+FFFD, control characters are dropped
// (tabs read as a space) so they never show as boxes; NUL would end the C string early.
std::string CleanText(std::string_view in) {
    // The cut may split a character; each leftover byte then becomes U+FFFD. After 4095 ASCII
    // letters, a two-byte letter keeps only its first byte and ends as one U+FFFD.
    if (in.size() > kMaxTextBytes) in = in.substr(0, kMaxTextBytes);
    std::string out;
    out.reserve(in.size());
    const auto* s = reinterpret_cast<const unsigned char*>(in.data());
    const size_t n = in.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            if (c == '\t')
                out += ' ';
            else if (c >= 0x20 && c != 0x7f)
                out += static_cast<char>(c);
            ++i;
            continue;
        }
        int len = 0;
        uint32_t cp = 0;
        if ((c & 0xe0) == 0xc0)
            len = 2, cp = c & 0x1f;
        else if ((c & 0xf0) == 0xe0)
            len = 3, cp = c & 0x0f;
        else if ((c & 0xf8) == 0xf0)
            len = 4, cp = c & 0x07;
        // A stray continuation byte leaves len at 0 and fails here. The length check must come
        // before the loop, which reads up to len - 1 bytes ahead.
        bool ok = len > 0 && i + len <= n;
        // Each continuation byte adds six bits: C3 A9 starts with 3 and becomes (3 << 6) | 0x29 =
        // 0xE9.
        for (int k = 1; ok && k < len; ++k) {
            if ((s[i + k] & 0xc0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (s[i + k] & 0x3f);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        if (ok) {
            // Indexed by sequence length, the smallest value that needs that many bytes. C0 AF
            // decodes to 0x2F, below 0x80, and is rejected.
            static constexpr uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
            ok = cp >= kMin[len] && cp <= 0x10ffff && !(cp >= 0xd800 && cp <= 0xdfff);
        }
        if (ok) {
            if (cp >= 0x80 && cp < 0xa0) {
                // C1 control characters: drop like the C0 ones.
            } else {
                out.append(in.data() + i, static_cast<size_t>(len));
            }
            i += static_cast<size_t>(len);
        } else {
            // Skipping one byte, not len, keeps what follows a broken start: C3 followed by the
            // letter A gives U+FFFD and then A.
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    return out;
}

}  // namespace

// Owns the open faces, the file bytes they read from and the image cache.
struct FontLibrary::Impl {
    // Also tells the destructor whether it owes a ReleaseTtf.
    bool ttfReady = false;
    std::string regularPath;
    std::string boldPath;
    // The font files' bytes, read once: every size opens from memory instead of the file.
    std::map<std::string, std::vector<char>> files;
    // Open faces by (pixel size, bold).
    std::map<std::pair<int, bool>, TTF_Font*> fonts;
    // Keeps a string that fails on every frame from filling the log.
    bool reportedRenderFailure = false;

    // The key is held here as well as in the map, so that evicting the oldest entry can find its
    // map slot.
    struct Entry {
        std::string key;
        ImagePtr image;
        size_t bytes;
    };
    std::list<Entry> lru;  // most recent first
    // The iterators stay valid while entries move within the list, as splicing relinks nodes
    // without copying them.
    std::unordered_map<std::string, std::list<Entry>::iterator> cache;
    // Sum of the bytes of all entries in lru.
    size_t cacheBytes = 0;

    // Closing the faces in the body matters: they still read from files, which is destroyed after
    // it, and they must be gone before SDL_ttf may quit.
    ~Impl() {
        for (auto& [key, font] : fonts) TTF_CloseFont(font);
        fonts.clear();
        if (ttfReady) ReleaseTtf();
    }

    // The returned face belongs to this struct; callers must not close it. Sizes above 512 share
    // the 512 px face.
    TTF_Font* Get(int pixelSize, bool bold) {
        if (!ttfReady || regularPath.empty()) return nullptr;
        pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
        const auto key = std::make_pair(pixelSize, bold);
        if (auto it = fonts.find(key); it != fonts.end()) return it->second;
        const bool ownBoldFace = bold && !boldPath.empty();
        const std::string& path = ownBoldFace ? boldPath : regularPath;
        TTF_Font* font = nullptr;
        if (const std::vector<char>* bytes = FileBytes(path)) {
            // SDL reads the vector in place, so its bytes must stay put while the face is open.
            // The 1 below hands the stream to SDL_ttf to free. The cast fits because FileBytes
            // refuses larger files.
            SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
            font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
        }
        if (!font) {
            log::Error("Fonts: cannot open ", path, " at ", pixelSize, " px: ", TTF_GetError());
        } else {
            // Without the bold face, let FreeType embolden the regular one.
            if (bold && !ownBoldFace) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
            TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        }
        fonts[key] = font;  // a failed open is remembered too, so it is logged once
        return font;
    }

    // The returned pointer stays valid as more files are added, since map nodes do not move.
    // Missing, empty, oversized or unreadable files give null and are not stored.
    const std::vector<char>* FileBytes(const std::string& path) {
        if (auto it = files.find(path); it != files.end()) return &it->second;
        // Opened at the end so that tellg gives the size.
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
        if (size <= 0 || size > std::numeric_limits<int>::max()) return nullptr;
        std::vector<char> bytes(static_cast<size_t>(size));
        in.seekg(0);
        if (!in.read(bytes.data(), size)) return nullptr;
        return &files.emplace(path, std::move(bytes)).first->second;
    }

    ImagePtr Lookup(const std::string& key) {
        auto it = cache.find(key);
        if (it == cache.end()) return nullptr;
        lru.splice(lru.begin(), lru, it->second);
        return it->second->image;
    }

    // The key must not be cached yet, or the old list entry would lose its map slot; Render calls
    // this only after a failed Lookup.
    void Store(std::string key, ImagePtr image) {
        const size_t bytes = size_t(image->width()) * image->height() * 4;
        // The key is copied here because the next line moves it away.
        lru.push_front({key, std::move(image), bytes});
        cache[std::move(key)] = lru.begin();
        cacheBytes += bytes;
        // The newest image stays even when it alone is over the limit: 4096x2100 takes 34,406,400
        // bytes against 33,554,432, and is evicted at the next Store.
        while (lru.size() > 1 && (lru.size() > kCacheMaxEntries || cacheBytes > kCacheMaxBytes)) {
            cacheBytes -= lru.back().bytes;
            // Must precede pop_back, which destroys the key used here.
            cache.erase(lru.back().key);
            lru.pop_back();
        }
    }
};

FontLibrary::FontLibrary() : impl_(std::make_unique<Impl>()) {
    impl_->regularPath = FindFont("DejaVuSans.ttf");
    impl_->boldPath = FindFont("DejaVuSans-Bold.ttf");
    if (impl_->regularPath.empty()) {
        log::Error("Fonts: DejaVuSans.ttf not found (install fonts-dejavu-core or set ",
                   FontDirVariable(), "); text will not be drawn");
        return;
    }
    if (impl_->boldPath.empty())
        log::Warning("Fonts: DejaVuSans-Bold.ttf not found; bold text is emboldened regular");
    impl_->ttfReady = AcquireTtf();
}

// Defined here because unique_ptr needs the complete Impl to delete it.
FontLibrary::~FontLibrary() = default;

bool FontLibrary::available() const {
    return impl_->ttfReady && !impl_->regularPath.empty();
}

ImagePtr FontLibrary::Render(std::string_view utf8, int pixelSize, bool bold) {
    if (utf8.empty() || pixelSize <= 0) return nullptr;
    const std::string text = CleanText(utf8);
    if (text.empty()) return nullptr;
    // The letter after the digits ends the size, so size and text cannot run together: regular 12
    // px "3" gives "12r3".
    std::string key = std::to_string(pixelSize) + (bold ? 'b' : 'r') + text;
    if (ImagePtr hit = impl_->Lookup(key)) return hit;

    TTF_Font* font = impl_->Get(pixelSize, bold);
    if (!font) return nullptr;
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    // Converting fixes the byte order, which puts alpha at byte 3 of each pixel as the copy below
    // expects.
    SDL_Surface* rgba =
        rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (rendered) SDL_FreeSurface(rendered);
    if (!rgba) {
        if (!impl_->reportedRenderFailure) {
            log::Error("Fonts: cannot render text (", text.size(), " bytes): ", TTF_GetError());
            impl_->reportedRenderFailure = true;
        }
        return nullptr;
    }
    auto image = std::make_shared<Image>(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    uint8_t* dst = image->data();
    for (int y = 0; y < rgba->h; ++y) {
        // Surface rows may be padded, so the source steps by pitch while the image is packed.
        const uint8_t* row = src + size_t(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            // Straight alpha: colour stays white, coverage goes to alpha alone.
            uint8_t* p = dst + (size_t(y) * rgba->w + x) * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = row[x * 4 + 3];
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    image->Touch();
    impl_->Store(std::move(key), image);
    return image;
}

// Cleans the text as Render does, so both work on the same characters. Text that is empty after
// cleaning has width 0 but keeps the font's height.
Vec2 FontLibrary::Measure(std::string_view utf8, int pixelSize, bool bold) {
    if (pixelSize <= 0) return {};
    TTF_Font* font = impl_->Get(pixelSize, bold);
    if (!font) return {};
    const std::string text = CleanText(utf8);
    int w = 0;
    int h = TTF_FontHeight(font);
    if (!text.empty() && TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return {};
    return {static_cast<float>(w), static_cast<float>(h)};
}

// The advance from one line to the next, which can differ from the height Measure returns.
int FontLibrary::LineHeight(int pixelSize, bool bold) {
    if (pixelSize <= 0) return 0;
    TTF_Font* font = impl_->Get(pixelSize, bold);
    return font ? TTF_FontLineSkip(font) : 0;
}

// The weak pointer lets the library die with its last user; a later call builds a new one with
// empty caches. Building it under the lock stops two threads from making one each.
std::shared_ptr<FontLibrary> FontLibrary::Shared() {
    static std::mutex mutex;
    static std::weak_ptr<FontLibrary> shared;
    std::lock_guard lock(mutex);
    auto library = shared.lock();
    if (!library) {
        library = std::make_shared<FontLibrary>();
        shared = library;
    }
    return library;
}

}  // namespace engine
