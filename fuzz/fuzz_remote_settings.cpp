// Feeds arbitrary bytes to the remote settings document reader, as a hostile or broken server
// would. A document it accepts must hold values the game can use and must read back the same
// when written out again; a refused one must say why.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "game/settings/settings_from_json.hpp"

namespace {

void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    const auto parsed = Brawlmere::ParseSettingsFromJson(text, &why);
    if (!parsed) {
        Check(!why.empty(), "a refused document must say why");
        return 0;
    }
    Check(parsed->seconds_before_ad >= 0, "negative ad interval accepted");
    Check(parsed->prices_multiplier >= 0, "negative price multiplier accepted");
    Check(parsed->max_souls_reward >= 1, "a reward below one soul accepted");
    const nlohmann::json again = {{"online_only", parsed->online_only},
                                  {"seconds_before_ad", parsed->seconds_before_ad},
                                  {"prices_multiplier", parsed->prices_multiplier},
                                  {"prices_addition", parsed->prices_addition},
                                  {"max_souls_reward", parsed->max_souls_reward}};
    Check(Brawlmere::ParseSettingsFromJson(again.dump()) == parsed,
          "a written document reads back differently");
    return 0;
}
