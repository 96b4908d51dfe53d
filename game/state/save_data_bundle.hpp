#pragma once
// Holds the one current save-data record for the whole game, builds it from the preference store
// when created, writes it back when the application pauses (then flushes) and quits, and turns
// it into bytes and back for the cloud save.
//
// The record exists before any bundle does: until the first bundle wakes, it is the record of a
// fresh install (an empty store), so tools and tests may read it; Reset puts that record back.
// Every reader goes through SaveData(), whose reference stays valid when the record is replaced.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "game/state/save_data.hpp"

namespace engine {
class PreferenceStore;
}

namespace Brawlmere {

class SaveDataBundle : public engine::Component {
public:
    static Brawlmere::SaveData& SaveData();

    // Builds the record from the host's preference store and registers with the host. A second
    // bundle while one is alive leaves the record alone (rebuilding it would drop unsaved changes)
    // and stays unknown to its host.
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    // The platform does not flush the store at quit, so the bundle does.
    void OnApplicationQuit() override;
    // Raised at quit just before the record is written: whatever still owes the record (a soul
    // on its way to a gem) settles it now, or it would be lost with the objects torn down after.
    engine::Event<> OnQuitting;

    // Re-reads the unlock flags that were written straight into the store.
    static void Reinitialize(const engine::PreferenceStore& store);
    // Development builds only: deletes every key of the store.
    static void DestroyAllPreferences(engine::PreferenceStore& store);

    static std::vector<uint8_t> ToByteArray(const Brawlmere::SaveData& data);
    // On success the decoded record becomes the current one; otherwise the current record stays
    // and the reason goes to the development log. ReadSaveDataBytes tells the reason to callers
    // that need it.
    static void FromByteArray(std::span<const uint8_t> array);

    // The fresh-install record again, and no bundle holding it (tests, tools).
    static void Reset();

private:
    void SaveToStore() const;

    static engine::Handle<SaveDataBundle>& Holder();
};

}  // namespace Brawlmere
