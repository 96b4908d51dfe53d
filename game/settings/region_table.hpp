#pragma once
// The regions the online panel lists: a name, the region's token and, where one is run, the
// address of its room server ("HOST:PORT"; empty: the row is shown but cannot be chosen). The
// table lives in the game's settings file (GameSettings); the default is the list below.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Brawlmere {

struct Region {
    std::string name;
    std::string token;
    int index = 0;
    std::string address;
    bool operator==(const Region&) const = default;
};

constexpr size_t kMaxRegions = 32;

std::vector<Region> DefaultRegions();

// The row of a token the server reports; the token is cut at its first "/" ("eu/xyz" is "eu").
// nullopt for a token not in the table: the panel then shows the token itself.
std::optional<int> GetIndexByToken(const std::vector<Region>& regions, std::string_view token);
// The token of a row; empty when there is no such row.
std::string GetTokenByIndex(const std::vector<Region>& regions, int index);

// The settings file's form: [{"name": …, "token": …, "address": … or null}, …]. False (and
// *why) for anything else; `regions` is then left as it was.
bool ReadRegions(const nlohmann::ordered_json& value, std::vector<Region>& regions,
                 std::string* why);
nlohmann::ordered_json WriteRegions(const std::vector<Region>& regions);

}  // namespace Brawlmere
