#pragma once
// Keeps the host's save record (`SaveRecord`) in step with the preference store: fills it from
// the store when it wakes, writes it back when the application pauses (then flushes) and quits,
// and turns a record into bytes and back for the cloud save.
//
// The record belongs to the host and exists before any bundle does: until the bundle wakes it is
// the record of a fresh install (an empty store). Readers take it with SaveRecord::Of(host).
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "game/state/save_data.hpp"

namespace engine {
class PreferenceStore;
}

namespace Brawlmere {

class SaveDataBundle : public engine::Component {
public:
    // Builds the host's record from its preference store and registers with the host. A second
    // bundle on a host that has one awake leaves the record alone (rebuilding it would drop
    // unsaved changes) and stays unknown to its host.
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    // The platform does not flush the store at quit, so the bundle does.
    void OnApplicationQuit() override;
    // Raised at quit just before the record is written: whatever still owes the record (a soul
    // on its way to a gem) settles it now, or it would be lost with the objects torn down after.
    engine::Event<> OnQuitting;

    // Re-reads into `record` the unlock flags that were written straight into the store.
    static void Reinitialize(Brawlmere::SaveData& record, const engine::PreferenceStore& store);
    // Development builds only: deletes every key of the store.
    static void DestroyAllPreferences(engine::PreferenceStore& store);

    static std::vector<uint8_t> ToByteArray(const Brawlmere::SaveData& data);
    // On success the decoded record replaces `record`; otherwise `record` stays and the reason
    // goes to the development log. ReadSaveDataBytes tells the reason to callers that need it.
    static void FromByteArray(Brawlmere::SaveData& record, std::span<const uint8_t> array);

private:
    // Only the bundle its host knows holds the record.
    bool HoldsTheRecord() const;
    void SaveToStore() const;
};

}  // namespace Brawlmere
