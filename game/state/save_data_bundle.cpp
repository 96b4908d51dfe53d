/*
 * Moves the host's one save record between memory and the preference store, and between memory and
 * bytes. Waking registers the bundle and rebuilds the record from the store; pausing and quitting
 * write the record back and flush. Each save first asks whether the host locates this very bundle,
 * so a bundle that woke second writes nothing while another holds the record.
 */
#include "game/state/save_data_bundle.hpp"

#include "engine/core/host.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/preference_store.hpp"
#include "game/state/save_data_byte_form.hpp"
#include "game/state/save_record.hpp"

namespace Brawlmere {

bool SaveDataBundle::HoldsTheRecord() const {
    return host().Locate<SaveDataBundle>() == this;
}

void SaveDataBundle::Awake() {
    const SaveDataBundle* holder = host().Locate<SaveDataBundle>();
    if (holder && holder != this) {
        engine::log::Warning("A second SaveDataBundle woke; the record stays with the first");
        return;
    }
    // Registered before the store is looked up, so a bundle without a store still holds the record
    // and can save it later if a store has appeared by then.
    host().Register(*this);
    const auto* store = host().GetService<engine::PreferenceStore>();
    if (!store) {
        engine::log::Error("No preference store: the save data keeps its current values");
        return;
    }
    SaveRecord::Of(host()) = Brawlmere::SaveData(*store);
}

void SaveDataBundle::OnDestroy() {
    host().Unregister(*this);
}

void SaveDataBundle::OnApplicationPause(bool paused) {
    if (paused) SaveToStore();
}

void SaveDataBundle::OnApplicationQuit() {
    if (HoldsTheRecord()) OnQuitting.Raise();
    SaveToStore();
}

void SaveDataBundle::SaveToStore() const {
    if (!HoldsTheRecord()) return;
    auto* store = host().GetService<engine::PreferenceStore>();
    if (!store) {
        engine::log::Error("No preference store: the save data was not saved");
        return;
    }
    SaveRecord::Of(host()).Save(*store);
    store->Flush();
}

void SaveDataBundle::Reinitialize(Brawlmere::SaveData& record,
                                  const engine::PreferenceStore& store) {
    record.LoadUnlocks(store);
}

void SaveDataBundle::DestroyAllPreferences(engine::PreferenceStore& store) {
    if constexpr (engine::log::kDevelopment) store.DeleteAll();
}

std::vector<uint8_t> SaveDataBundle::ToByteArray(const Brawlmere::SaveData& data) {
    return WriteSaveDataBytes(data);
}

void SaveDataBundle::FromByteArray(Brawlmere::SaveData& record, std::span<const uint8_t> array) {
    // An empty array is only logged here; the decoder refuses it too, so `record` stays as it was.
    if (array.empty()) engine::log::Dev("Serialization of zero sized array!");
    SaveDataReadResult read = ReadSaveDataBytes(array);
    if (!read.record) {
        engine::log::Dev("Error when reading stream: ", read.error);
        return;
    }
    record = std::move(*read.record);
}

}  // namespace Brawlmere
