/*
 * Keeps one save record per host, added on first request and starting from the data an empty
 * preference store yields.
 */
#include "game/state/save_record.hpp"

#include <memory>

#include "engine/core/host.hpp"
#include "engine/platform/preference_store.hpp"

namespace Brawlmere {

SaveRecord::SaveRecord() : data(engine::PreferenceStore()) {}

SaveData& SaveRecord::Of(engine::Host& host) {
    if (auto* record = host.GetService<SaveRecord>()) return record->data;
    return host.AddService(std::make_unique<SaveRecord>()).data;
}

}  // namespace Brawlmere
