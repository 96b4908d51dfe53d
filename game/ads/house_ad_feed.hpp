#pragma once
// The optional document of house-ad cards (settings.json's "house_ads_url"), so the studio can
// change its promotions without a release. It is data only: checked whole and refused whole when
// anything in it is wrong (the last good one is kept, in the store), never run. A card's picture
// is a PNG fetched on its own; one that fails leaves its card without a picture.
//
// The document: {"cards": [{"title": {"english": "...", "russian": "..."},
//                           "text": {"english": "...", "russian": "..."},
//                           "link": "https://...", "image": "https://.../card.png"}]}
// ("image" optional; 1 to 8 cards; titles up to 60 bytes, texts up to 240).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/render/image.hpp"

namespace Brawlmere {

struct HouseAdCard {
    std::string titleEnglish, titleRussian;
    std::string textEnglish, textRussian;
    std::string link;      // opened when the card is tapped; empty: none
    std::string imageUrl;  // empty: no picture
    engine::ImagePtr picture;

    const std::string& Title(std::string_view language) const;
    const std::string& Text(std::string_view language) const;
};

// The cards of a feed document, or nullopt with *why naming what is wrong.
std::optional<std::vector<HouseAdCard>> ParseHouseAdFeed(std::string_view json,
                                                         std::string* why = nullptr);

class HouseAdFeed : public engine::Component {
public:
    static constexpr const char* kStoreKey = "House Ads Feed";
    static constexpr std::size_t kMaxDocumentBytes = 64u * 1024u;
    static constexpr std::size_t kMaxPictureBytes = 512u * 1024u;
    static constexpr int kMaxPictureSide = 1024;
    static constexpr std::size_t kMostCards = 8;
    static constexpr double kTimeoutSeconds = 10.0;
    // How long one fetch may take in all.
    double timeoutSeconds = kTimeoutSeconds;

    // The feed's cards (the last good document's), pictures as they arrive.
    const std::vector<HouseAdCard>& cards() const { return cards_; }
    // Raised when the cards changed (a document accepted, a picture arrived).
    engine::Event<> OnCardsChanged;
    // The fetch of this start is over (accepted, refused or failed).
    bool fetchDone() const { return fetchDone_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Accept(std::vector<HouseAdCard> cards);
    void FetchPictures();
    void Fetched(bool ok, const std::string& body, const std::string& error, bool tooLarge);

    std::vector<HouseAdCard> cards_;
    std::vector<uint64_t> requests_;
    bool fetchDone_ = false;
};

}  // namespace Brawlmere
