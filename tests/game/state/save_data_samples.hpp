#pragma once
// Records and surroundings shared by the save-data tests.
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/platform/preference_store.hpp"
#include "game/state/save_data.hpp"
#include "game/state/save_data_fields.hpp"

namespace test {

// A record in which every field differs from a fresh install's: ints and floats take values
// unique to their position, bools are flipped, strings are Russian text.
inline Brawlmere::SaveData DistinctRecord() {
    using Brawlmere::SaveData;
    SaveData data{engine::PreferenceStore()};
    const auto fields = Brawlmere::SaveDataFields();
    for (size_t i = 0; i < fields.size(); ++i) {
        std::visit(Brawlmere::Overloaded{
                       [&](int32_t SaveData::*m) { data.*m = 1000 + static_cast<int32_t>(i); },
                       [&](float SaveData::*m) { data.*m = 0.25f + static_cast<float>(i); },
                       [&](bool SaveData::*m) { data.*m = !(data.*m); },
                       [&](std::optional<std::string> SaveData::*m) {
                           data.*m = "Трек №" + std::to_string(i) + " — «Ночной побег»";
                       },
                   },
                   fields[i].member);
    }
    return data;
}

// Sets the locale variables the system language is read from, for one test.
class ScopedLocale {
public:
    explicit ScopedLocale(const char* locale) {
        if (const char* old = std::getenv("LC_ALL")) old_ = old;
        setenv("LC_ALL", locale, 1);
    }
    ~ScopedLocale() {
        if (old_)
            setenv("LC_ALL", old_->c_str(), 1);
        else
            unsetenv("LC_ALL");
    }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
    std::optional<std::string> old_;
};

}  // namespace test
