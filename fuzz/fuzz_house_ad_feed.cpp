// Feeds arbitrary bytes to the house-ad feed reader and the PNG decoder, as a hostile or broken
// promotion server would. An accepted feed holds only cards the game can show (both languages,
// bounded, printable; links to web pages); a refused one says why; a decoded picture is in bounds.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/render/png_decode.hpp"
#include "game/ads/house_ad_feed.hpp"

namespace {

void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

bool Printable(const std::string& text) {
    for (const unsigned char c : text)
        if ((c < 0x20 && c != '\n') || c == 0x7F) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string why;
    if (const auto cards = Brawlmere::ParseHouseAdFeed(bytes, &why)) {
        Check(!cards->empty() && cards->size() <= Brawlmere::HouseAdFeed::kMostCards,
              "an accepted feed holds 1 to 8 cards");
        for (const auto& card : *cards) {
            for (const std::string* text :
                 {&card.titleEnglish, &card.titleRussian, &card.textEnglish, &card.textRussian})
                Check(!text->empty() && text->size() <= 240 && Printable(*text),
                      "a card's words are there, bounded and printable");
            Check(card.link.empty() || card.link.starts_with("http://") ||
                      card.link.starts_with("https://"),
                  "a card links a web page or nothing");
        }
    } else {
        Check(!why.empty(), "a refused feed must say why");
    }
    why.clear();
    if (const auto picture = engine::DecodePng(bytes, 64, &why))
        Check(picture->width() >= 1 && picture->width() <= 64 && picture->height() >= 1 &&
                  picture->height() <= 64,
              "a decoded picture is within its bounds");
    else
        Check(!why.empty(), "a refused picture must say why");
    return 0;
}
