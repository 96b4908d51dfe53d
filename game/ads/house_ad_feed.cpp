/*
 * Reads a JSON list of promotion cards, refuses the whole document if one card is bad, and keeps
 * the cards of the last accepted one. Start first takes the document saved in the preference
 * store, then asks the server for a newer one; both go through ParseHouseAdFeed and Accept. Accept
 * replaces the list, tells listeners and requests the pictures, which arrive later one by one.
 * Requests answer through callbacks into the component, so their ids are kept and cancelled in
 * OnDestroy.
 */
#include "game/ads/house_ad_feed.hpp"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/host.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/http_client.hpp"
#include "engine/platform/preference_store.hpp"
#include "engine/platform/url_opener.hpp"
#include "engine/render/png_decode.hpp"
#include "game/settings/game_settings.hpp"
#include "game/settings/languages.hpp"

namespace Brawlmere {
namespace {

using Json = nlohmann::json;

// Limits count UTF-8 bytes, not letters: a Cyrillic letter takes two, so 60 bytes hold at most 30
// of them.
constexpr std::size_t kMostTitleBytes = 60;
constexpr std::size_t kMostTextBytes = 240;

// Returns false so that a bool reader can refuse in one statement; why may be null when the caller
// wants no reason.
bool Fail(std::string* why, std::string message) {
    if (why) *why = std::move(message);
    return false;
}

// Printable text: no control characters but line breaks (the parser has checked the UTF-8).
bool ReadWords(const Json& card, const char* member, std::size_t most, std::string& english,
               std::string& russian, std::string* why) {
    const auto it = card.find(member);
    if (it == card.end() || !it->is_object())
        return Fail(why, std::string("\"") + member + "\" is not an object of two languages");
    // Both languages are required. Other languages in the object are ignored, unlike unknown
    // members of a card.
    for (const auto& [language, out] :
         {std::pair<const char*, std::string*>{"english", &english}, {"russian", &russian}}) {
        const auto text = it->find(language);
        if (text == it->end() || !text->is_string())
            return Fail(why, std::string("\"") + member + "\" has no " + language + " text");
        *out = text->get<std::string>();
        if (out->empty() || out->size() > most)
            return Fail(why, std::string("the ") + language + " \"" + member +
                                 "\" is empty or over " + std::to_string(most) + " bytes");
        // The byte must be unsigned: where char is signed, the bytes of Cyrillic letters would be
        // negative, fall below 0x20 and be refused.
        for (const unsigned char c : *out)
            if ((c < 0x20 && c != '\n') || c == 0x7F)
                return Fail(why, std::string("the ") + language + " \"" + member +
                                     "\" holds a control character");
    }
    return true;
}

// Fills out as it goes, so after a false it may be half filled; ParseHouseAdFeed then drops the
// whole list.
bool ReadCard(const Json& card, HouseAdCard& out, std::string* why) {
    if (!card.is_object()) return Fail(why, "not an object");
    for (const auto& [name, value] : card.items())
        if (name != "title" && name != "text" && name != "link" && name != "image")
            return Fail(why, "unknown member \"" + name + "\"");
    if (!ReadWords(card, "title", kMostTitleBytes, out.titleEnglish, out.titleRussian, why))
        return false;
    if (!ReadWords(card, "text", kMostTextBytes, out.textEnglish, out.textRussian, why))
        return false;
    // The link is optional, but an empty string is refused, as it has no http prefix; a card
    // without a link must omit the member.
    if (const auto link = card.find("link"); link != card.end()) {
        if (!link->is_string()) return Fail(why, "\"link\" is not a string");
        out.link = link->get<std::string>();
        std::string problem;
        // A card opens a web page, nothing on this disk.
        if (!engine::UrlOpener::IsAllowed(out.link, &problem) ||
            !(out.link.starts_with("http://") || out.link.starts_with("https://")))
            return Fail(why, "\"link\" is not a web address" +
                                 (problem.empty() ? std::string() : " (" + problem + ")"));
    }
    // Only the address is checked here. A picture that later fails to load does not undo the card.
    if (const auto image = card.find("image"); image != card.end()) {
        if (!image->is_string()) return Fail(why, "\"image\" is not a string");
        out.imageUrl = image->get<std::string>();
        std::string problem;
        if (!engine::HttpClient::IsAllowedUrl(out.imageUrl, &problem))
            return Fail(why, "\"image\": " + problem);
    }
    return true;
}

}  // namespace

// Any language that IsRussian does not recognise gets English. The reference points into the card
// and lasts no longer than it does.
const std::string& HouseAdCard::Title(std::string_view language) const {
    return IsRussian(language) ? titleRussian : titleEnglish;
}

const std::string& HouseAdCard::Text(std::string_view language) const {
    return IsRussian(language) ? textRussian : textEnglish;
}

// All or nothing: the first bad card refuses the document. The size is checked before parsing, so
// an oversized text costs no parse.
std::optional<std::vector<HouseAdCard>> ParseHouseAdFeed(std::string_view json, std::string* why) {
    if (json.size() > HouseAdFeed::kMaxDocumentBytes) {
        Fail(why, "larger than 64 KiB");
        return std::nullopt;
    }
    Json document;
    try {
        document = Json::parse(json.begin(), json.end());
    } catch (const Json::exception& e) {
        Fail(why, std::string("not JSON: ") + e.what());
        return std::nullopt;
    }
    // The order matters: on a non-const object, operator[] would insert a missing "cards" as null,
    // so contains is asked first.
    if (!document.is_object() || !document.contains("cards") || !document["cards"].is_array()) {
        Fail(why, "not an object with a \"cards\" list");
        return std::nullopt;
    }
    const Json& list = document["cards"];
    if (list.empty() || list.size() > HouseAdFeed::kMostCards) {
        Fail(why, "not 1 to " + std::to_string(HouseAdFeed::kMostCards) + " cards");
        return std::nullopt;
    }
    std::vector<HouseAdCard> cards(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string problem;
        if (!ReadCard(list[i], cards[i], &problem)) {
            // Cards are numbered from 1 for the reader: a fault at i = 2 is reported as "card 3".
            Fail(why, "card " + std::to_string(i + 1) + ": " + problem);
            return std::nullopt;
        }
    }
    return cards;
}

// ---- the component --------------------------------------------------------------------------

void HouseAdFeed::Awake() {
    host().Register(*this);
}

void HouseAdFeed::OnDestroy() {
    // The callbacks capture this, so a late answer would reach a destroyed component. Ids are not
    // removed once answered, so Cancel is handed finished ones too.
    if (auto* http = host().GetService<engine::HttpClient>())
        for (const uint64_t id : requests_) http->Cancel(id);
    host().Unregister(*this);
}

void HouseAdFeed::Start() {
    const std::string& url = GameSettings::Of(host()).houseAdsUrl;
    auto* store = host().GetService<engine::PreferenceStore>();
    auto* http = host().GetService<engine::HttpClient>();
    // Without an address or a client the saved document is not read either, so cards_ stays as it
    // was.
    if (url.empty() || !http) {
        fetchDone_ = true;
        return;
    }
    // The last good document stands until this start's fetch brings a better one.
    if (store) {
        // The saved text is checked again like a fresh one; if it no longer passes, it is skipped
        // silently and the fetch goes on.
        const std::string kept = store->GetString(kStoreKey);
        if (!kept.empty())
            if (auto cards = ParseHouseAdFeed(kept)) Accept(std::move(*cards));
    }
    engine::HttpRequest request{
        .url = url, .timeoutSeconds = timeoutSeconds, .maxBodyBytes = kMaxDocumentBytes};
    requests_.push_back(http->Get(std::move(request), [this](const engine::HttpResponse& r) {
        Fetched(r.ok, r.body, r.error, r.tooLarge);
    }));
}

void HouseAdFeed::Fetched(bool ok, const std::string& body, const std::string& error,
                          bool tooLarge) {
    // Set on failure as well, and before Accept raises OnCardsChanged, so a listener already sees
    // the fetch as done.
    fetchDone_ = true;
    const char* kept = cards_.empty() ? "the built-in cards stay" : "the last good cards stay";
    if (!ok) {
        engine::log::Warning("house ads: the feed could not be fetched (",
                             tooLarge ? "larger than 64 KiB" : error, "); ", kept);
        return;
    }
    std::string why;
    auto cards = ParseHouseAdFeed(body, &why);
    if (!cards) {
        engine::log::Warning("house ads: the feed was refused (", why, "); ", kept);
        return;
    }
    // Saves the body as received, and only once it has parsed, so a refused answer cannot replace
    // the last good document.
    if (auto* store = host().GetService<engine::PreferenceStore>())
        store->SetString(kStoreKey, body);
    engine::log::Info("house ads: ", cards->size(), " cards from the feed");
    Accept(std::move(*cards));
}

// Listeners are told at once, before the new pictures are requested, and again for each picture
// that decodes: three cards with two good pictures raise the event three times.
void HouseAdFeed::Accept(std::vector<HouseAdCard> cards) {
    cards_ = std::move(cards);
    OnCardsChanged.Raise();
    FetchPictures();
}

void HouseAdFeed::FetchPictures() {
    auto* http = host().GetService<engine::HttpClient>();
    if (!http) return;
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        if (cards_[i].imageUrl.empty()) continue;
        engine::HttpRequest request{.url = cards_[i].imageUrl,
                                    .timeoutSeconds = timeoutSeconds,
                                    .maxBodyBytes = kMaxPictureBytes};
        // The callback keeps its own copy of the address and an index, not a pointer into cards_,
        // because Accept may replace the list before the answer comes. If card 0 asked for picture
        // A and now names B, A's answer is dropped.
        const std::string url = cards_[i].imageUrl;
        requests_.push_back(
            http->Get(std::move(request), [this, i, url](const engine::HttpResponse& r) {
                // A newer document may have come in between.
                if (i >= cards_.size() || cards_[i].imageUrl != url) return;
                // Starts as the transport error; after a good response DecodePng gets it to write
                // its own reason, so one warning serves both cases.
                std::string why = r.error;
                engine::ImagePtr picture =
                    r.ok ? engine::DecodePng(r.body, kMaxPictureSide, &why) : nullptr;
                if (!picture) {
                    engine::log::Warning("house ads: the picture ", url, " is left out (",
                                         r.tooLarge ? "larger than 512 KiB" : why, ")");
                    return;
                }
                cards_[i].picture = std::move(picture);
                OnCardsChanged.Raise();
            }));
    }
}

}  // namespace Brawlmere
