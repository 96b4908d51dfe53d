/*
 * Turns the metadata of a cloud save into JSON text and back. Writing takes the struct as it is,
 * while reading checks size, syntax, shape and the two numbers in that order and stops at the
 * first failure with a reason. The three texts are optional: a missing or mistyped one becomes an
 * empty string.
 */
#include "game/state/cloud_save_metadata.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

namespace Brawlmere {

std::string CloudMetadataToJson(const CloudSaveMetadata& m) {
    nlohmann::ordered_json document = {{"revision", m.revision},
                                       {"play_time_seconds", m.playTimeSeconds},
                                       {"saved_at", m.savedAt},
                                       {"machine", m.machine},
                                       {"save_digest", m.saveDigest}};
    return document.dump(2) + "\n";
}

std::optional<CloudSaveMetadata> CloudMetadataFromJson(std::string_view json, std::string* why) {
    const auto fail = [&](std::string message) -> std::optional<CloudSaveMetadata> {
        if (why) *why = std::move(message);
        return std::nullopt;
    };
    // Checked before parsing, so an oversized text costs no parse; exactly 16384 bytes still
    // passes.
    if (json.size() > kMaxCloudMetadataBytes) return fail("larger than 16 KiB");
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(json.begin(), json.end());
    } catch (const nlohmann::json::exception&) {
        return fail("not JSON");
    }
    if (!document.is_object()) return fail("not a JSON object");
    CloudSaveMetadata m;
    // A missing key yields null, which fails the type tests below, so absent and mistyped numbers
    // share one path. The object check must come first, because value() throws on anything else.
    const auto& revision = document.value("revision", nlohmann::json());
    const auto& playTime = document.value("play_time_seconds", nlohmann::json());
    // The upper bound fits an int, so the get<int>() below cannot narrow. A revision written as
    // 3.0 is refused, since JSON reads it as a float.
    if (!revision.is_number_integer() || revision.get<int64_t>() < 0 ||
        revision.get<int64_t>() > 1'000'000'000)
        return fail("no usable revision");
    if (!playTime.is_number() || !std::isfinite(playTime.get<double>()) ||
        playTime.get<double>() < 0)
        return fail("no usable play time");
    m.revision = revision.get<int>();
    m.playTimeSeconds = playTime.get<double>();
    const auto text = [&](const char* key) {
        const auto it = document.find(key);
        return it != document.end() && it->is_string() ? it->get<std::string>().substr(0, 200)
                                                       : std::string();
    };
    m.savedAt = text("saved_at");
    m.machine = text("machine");
    m.saveDigest = text("save_digest");
    return m;
}

}  // namespace Brawlmere
