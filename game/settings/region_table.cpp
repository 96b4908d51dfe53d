/*
 * Holds the default region rows, converts the table to and from JSON, and looks rows up by token
 * or by index. A row's index is its position: the default list and the reader both number rows as
 * they append them, so the index is not written out, and reordering the settings file renumbers
 * the regions. Reading collects the rows in a separate list, and the caller's table is replaced
 * only once the last row has passed.
 */
#include "game/settings/region_table.hpp"

#include "engine/net/enet_transport.hpp"
#include "engine/net/protocol.hpp"

namespace Brawlmere {
namespace {

// A "/" is refused here because GetIndexByToken cuts there, and a row whose token held one could
// not be found.
bool IsToken(std::string_view token) {
    if (token.empty() || token.size() > engine::protocol::kMaxRegionBytes) return false;
    for (char c : token)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
            return false;
    return true;
}

// The result is false so that a check can end with "return Fail(...)"; a null `why` just drops the
// text.
bool Fail(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return false;
}

}  // namespace

std::vector<Region> DefaultRegions() {
    const std::pair<const char*, const char*> rows[] = {
        {"Asia", "asia"},      {"Australia", "au"}, {"Canada", "cae"},    {"Europe", "eu"},
        {"India", "in"},       {"Japan", "jp"},     {"Russia", "ru"},     {"South America", "sa"},
        {"South Korea", "kr"}, {"USA, East", "us"}, {"USA, West", "usw"},
    };
    std::vector<Region> regions;
    // size() is read before the row is added, so Asia gets 0 and Europe 3.
    for (const auto& [name, token] : rows)
        regions.push_back({name, token, static_cast<int>(regions.size()), {}});
    return regions;
}

std::optional<int> GetIndexByToken(const std::vector<Region>& regions, std::string_view token) {
    // Without a "/", find gives npos and substr keeps the whole token.
    const std::string_view cut = token.substr(0, token.find('/'));
    for (const Region& region : regions)
        if (region.token == cut) return region.index;
    return std::nullopt;
}

std::string GetTokenByIndex(const std::vector<Region>& regions, int index) {
    for (const Region& region : regions)
        if (region.index == index) return region.token;
    return {};
}

bool ReadRegions(const nlohmann::ordered_json& value, std::vector<Region>& regions,
                 std::string* why) {
    if (!value.is_array()) return Fail(why, "not a list of regions");
    // The text spells out kMaxRegions, so a new limit needs a new message.
    if (value.empty() || value.size() > kMaxRegions) return Fail(why, "not 1 to 32 regions");
    std::vector<Region> read;
    for (const auto& row : value) {
        // A bad row ends the read, so the rows accepted so far plus one is this row's place,
        // counted from 1.
        const std::string at = "region " + std::to_string(read.size() + 1);
        if (!row.is_object()) return Fail(why, at + " is not an object");
        const auto name = row.find("name");
        const auto token = row.find("token");
        const auto address = row.find("address");
        // The order of the tests matters: get<std::string> throws on a value that is not a string.
        // The limit is in bytes, so 20 Cyrillic letters fill it.
        if (name == row.end() || !name->is_string() || name->get<std::string>().empty() ||
            name->get<std::string>().size() > 40 ||
            !engine::protocol::IsUtf8WithoutControls(name->get<std::string>()))
            return Fail(why, at + ": \"name\" is not a text of 1 to 40 bytes");
        if (token == row.end() || !token->is_string() || !IsToken(token->get<std::string>()))
            return Fail(why, at + ": \"token\" is not a region code (a-z, 0-9, - and _)");
        Region region{
            name->get<std::string>(), token->get<std::string>(), static_cast<int>(read.size()), {}};
        // A missing, null or "" address all leave the region's address empty.
        if (address != row.end() && !address->is_null()) {
            if (!address->is_string() || (!address->get<std::string>().empty() &&
                                          !engine::ParseServerAddress(address->get<std::string>())))
                return Fail(why, at + ": \"address\" is not HOST:PORT");
            region.address = address->get<std::string>();
        }
        // Lookup by token stops at the first match, so a second row with the same token could not
        // be reached.
        for (const Region& earlier : read)
            if (earlier.token == region.token) return Fail(why, at + ": its token repeats");
        read.push_back(std::move(region));
    }
    regions = std::move(read);
    return true;
}

// An empty address is written as null, which ReadRegions turns back into an empty one.
nlohmann::ordered_json WriteRegions(const std::vector<Region>& regions) {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const Region& region : regions)
        rows.push_back(
            {{"name", region.name},
             {"token", region.token},
             {"address", region.address.empty() ? nlohmann::ordered_json(nullptr)
                                                : nlohmann::ordered_json(region.address)}});
    return rows;
}

}  // namespace Brawlmere
