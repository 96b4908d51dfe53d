// Feeds arbitrary bytes to PreferenceStore::Parse. Every JSON object must be accepted (unusable
// entries are skipped, never the whole file), an accepted document must survive ToJson -> Parse
// unchanged, and the same bytes used as a key and a string value must still produce a document
// that parses (invalid UTF-8 is repaired on the way in).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/platform/preference_store.hpp"

namespace {

bool SameValues(const engine::PreferenceStore& a, const engine::PreferenceStore& b) {
    if (a.values().size() != b.values().size()) return false;
    auto it = b.values().begin();
    for (const auto& [key, value] : a.values()) {
        if (it->first != key || it->second.index() != value.index()) return false;
        if (const float* f = std::get_if<float>(&value)) {
            if (std::memcmp(f, std::get_if<float>(&it->second), sizeof(float)) != 0) return false;
        } else if (it->second != value) {
            return false;
        }
        ++it;
    }
    return true;
}

void Check(bool ok, const char* what, const std::string& text) {
    if (ok) return;
    std::fprintf(stderr, "%s\n--- document ---\n%s\n", what, text.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::SetSink([](engine::LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    engine::PreferenceStore store;
    const bool accepted = store.Parse(input);
    if (size <= engine::PreferenceStore::kMaxDocumentBytes && nlohmann::json::accept(input) &&
        nlohmann::json::parse(input).is_object())
        Check(accepted, "refused a JSON object", std::string(input));
    if (accepted) {
        const std::string written = store.ToJson();
        engine::PreferenceStore again;
        std::string error;
        Check(again.Parse(written, &error), ("rejected its own output: " + error).c_str(), written);
        Check(SameValues(store, again), "values changed through ToJson", written);
        Check(again.ToJson() == written, "ToJson not stable", written);
    }

    engine::PreferenceStore built;
    const std::string_view key = input.substr(0, size / 2), value = input.substr(size / 2);
    built.SetString(key, value);
    built.SetInt(value, static_cast<int>(size));
    const std::string written = built.ToJson();
    engine::PreferenceStore again;
    std::string error;
    Check(again.Parse(written, &error), ("rejected a built document: " + error).c_str(), written);
    Check(SameValues(built, again), "built values changed through ToJson", written);
    return 0;
}
