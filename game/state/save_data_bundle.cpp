#include "game/state/save_data_bundle.hpp"

#include "engine/core/host.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/preference_store.hpp"
#include "game/state/save_data_byte_form.hpp"

namespace Brawlmere {
namespace {

Brawlmere::SaveData FreshInstallRecord() {
    return Brawlmere::SaveData(engine::PreferenceStore());
}

}  // namespace

Brawlmere::SaveData& SaveDataBundle::SaveData() {
    static Brawlmere::SaveData current = FreshInstallRecord();
    return current;
}

engine::Handle<SaveDataBundle>& SaveDataBundle::Holder() {
    static engine::Handle<SaveDataBundle> holder;
    return holder;
}

void SaveDataBundle::Awake() {
    if (Holder() && Holder().get() != this) {
        engine::log::Warning("A second SaveDataBundle woke; the record stays with the first");
        return;
    }
    Holder() = this;
    host().Register(*this);
    const auto* store = host().GetService<engine::PreferenceStore>();
    if (!store) {
        engine::log::Error("No preference store: the save data keeps its current values");
        return;
    }
    SaveData() = Brawlmere::SaveData(*store);
}

void SaveDataBundle::OnDestroy() {
    host().Unregister(*this);
}

void SaveDataBundle::OnApplicationPause(bool paused) {
    if (paused) SaveToStore();
}

void SaveDataBundle::OnApplicationQuit() {
    if (Holder().get() == this) OnQuitting.Raise();
    SaveToStore();
}

void SaveDataBundle::SaveToStore() const {
    if (Holder().get() != this) return;  // only the bundle that holds the record writes it
    auto* store = host().GetService<engine::PreferenceStore>();
    if (!store) {
        engine::log::Error("No preference store: the save data was not saved");
        return;
    }
    SaveData().Save(*store);
    store->Flush();
}

void SaveDataBundle::Reinitialize(const engine::PreferenceStore& store) {
    SaveData().LoadUnlocks(store);
}

void SaveDataBundle::DestroyAllPreferences(engine::PreferenceStore& store) {
    if constexpr (engine::log::kDevelopment) store.DeleteAll();
}

std::vector<uint8_t> SaveDataBundle::ToByteArray(const Brawlmere::SaveData& data) {
    return WriteSaveDataBytes(data);
}

void SaveDataBundle::FromByteArray(std::span<const uint8_t> array) {
    if (array.empty()) engine::log::Dev("Serialization of zero sized array!");
    SaveDataReadResult read = ReadSaveDataBytes(array);
    if (!read.record) {
        engine::log::Dev("Error when reading stream: ", read.error);
        return;
    }
    SaveData() = std::move(*read.record);
}

void SaveDataBundle::Reset() {
    SaveData() = FreshInstallRecord();
    Holder().reset();
}

}  // namespace Brawlmere
