#pragma once
// Records and surroundings shared by the save-data tests.
#include <cmath>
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
                       [&](int32_t SaveData::*m) {
                           data.*m = 1000 + static_cast<int32_t>(i);
                           // A setting with a control: a value of its range other than the
                           // default.
                           const auto& f = fields[i];
                           if (std::isfinite(f.low)) {
                               const auto span = static_cast<size_t>(f.high - f.low) + 1;
                               data.*m =
                                   static_cast<int32_t>(f.low) + static_cast<int32_t>(i % span);
                               if (data.*m == static_cast<int32_t>(f.number))
                                   data.*m = data.*m == static_cast<int32_t>(f.high)
                                                 ? static_cast<int32_t>(f.low)
                                                 : data.*m + 1;
                           }
                       },
                       [&](float SaveData::*m) {
                           data.*m = 0.25f + static_cast<float>(i);
                           const auto& f = fields[i];
                           if (std::isfinite(f.low))
                               data.*m = static_cast<float>(
                                   f.low + (f.high - f.low) * static_cast<double>(i % 7 + 1) / 9.0);
                       },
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
