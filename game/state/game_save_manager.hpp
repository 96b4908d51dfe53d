#pragma once
// The cloud save's model: checks, saves and loads "save_game" through the host's CloudService
// (the work runs on its thread; every handler here runs on the main thread), keeps what this
// machine last saw of the cloud in the preference store, and writes each outcome to the log and
// the trace. A host service: the cloud panel reaches it through its host.
//
// Keys of the preference store it owns (none is a field of the record): "Play Time" (seconds of
// fights, counted by PlayTimeCounter), "Cloud Revision", "Cloud Seen Version" and "Cloud Seen
// Where" (the save's version this machine last saved or loaded, and on which cloud).
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/service.hpp"
#include "engine/platform/cloud_storage.hpp"
#include "game/state/cloud_save_job.hpp"

namespace engine {
class CloudService;
class Host;
class PreferenceStore;
}  // namespace engine

namespace Brawlmere {

inline constexpr const char* kPlayTimeKey = "Play Time";
inline constexpr const char* kCloudRevisionKey = "Cloud Revision";
inline constexpr const char* kCloudSeenVersionKey = "Cloud Seen Version";
inline constexpr const char* kCloudSeenWhereKey = "Cloud Seen Where";

// What the manager needs of the rest of the game, given by whoever makes it.
struct CloudSaveHooks {
    // The current record's byte form.
    std::function<std::vector<uint8_t>()> recordBytes;
    // Makes a decoded record the current one and stores it; false with *why when it did not.
    std::function<bool(std::span<const uint8_t> bytes, std::string* why)> applyRecord;
};

// What this machine keeps of the cloud, shared by the game and the --cloud-save/--cloud-load
// tools: the request of a save from the store, and what a save or a load leaves in the store.
std::string CloudSeenWhere(const engine::CloudBackend& cloud);
CloudSaveRequest MakeCloudSaveRequest(const engine::PreferenceStore* store,
                                      std::vector<uint8_t> recordBytes, std::string_view seenWhere,
                                      bool replaceNewer);
void RememberCloudSave(engine::PreferenceStore& store, int revision, const std::string& version,
                       std::string_view seenWhere);
void RememberCloudLoad(engine::PreferenceStore& store, const CloudSaveCandidate& from,
                       std::string_view seenWhere);

enum class CloudOperation { check, save, load };
std::string_view CloudOperationName(CloudOperation op);  // "check", "save", "load"

struct CloudOutcome {
    CloudOperation op = CloudOperation::check;
    engine::CloudStatus status = engine::CloudStatus::failed;
    std::string reason;  // why it failed, for the log and the panel's detail line
    CloudCheck check;    // a check's saves
    std::optional<CloudSaveCandidate> cloudCopy;  // a save's conflict: the copy in the cloud
    std::string backupName;                       // a save kept the replaced copy under it
    CloudSaveCandidate loaded;                    // a load's copy
    int revision = 0;
    double playTime = 0;
    std::vector<uint8_t> bytes;  // a load's save as read, until it is applied
    bool ok() const { return status == engine::CloudStatus::ok; }
};

class GameSaveManager : public engine::Service {
public:
    using Done = std::function<void(const CloudOutcome&)>;

    GameSaveManager(engine::Host& host, engine::CloudService& cloud, CloudSaveHooks hooks);

    // The next AutomaticallySaveOrLoad writes (true) or reads (false).
    bool isGoingToSave = false;
    const std::string fileSaveName = "save_game";

    // The cloud answered the last request (a folder that exists, an account that let us in).
    bool isUserAuthenticated() const { return authenticated_; }
    // A request is under way; a second one waits for it.
    bool isBusy() const { return busy_; }
    // "folder" or "webdav", and where; empty when no cloud is set up.
    std::string_view kind() const;
    std::string where() const;
    // Why there is no cloud, when there is none.
    const std::string& unavailableReason() const { return unavailable_; }
    // Switches the cloud (the panel's folder); null with the reason when there is none.
    void UseCloud(std::shared_ptr<engine::CloudBackend> backend, std::string reason = {});

    // What the cloud holds.
    void Check(Done done);
    // Saves when isGoingToSave, else loads the best copy. A save asks (a conflict outcome with
    // the cloud's copy) before it replaces a copy this machine has not seen or one with more
    // play time; `replaceNewer` is the player's answer.
    void AutomaticallySaveOrLoad(Done done, bool replaceNewer = false);
    // Loads one save the picker showed.
    void LoadSelectedInUISaveFromCloud(const std::string& name, Done done);

    // The picker's title for a player.
    static std::string PickerTitle(std::string_view playerName);

private:
    void Start(CloudOperation op, engine::CloudService& cloud, Done done,
               std::function<CloudOutcome(engine::CloudBackend&)> work);
    void Finished(CloudOutcome outcome, const Done& done);
    void Loaded(CloudOutcome& outcome);
    std::string SeenWhere() const;

    engine::Host& host_;
    engine::CloudService& cloud_;
    CloudSaveHooks hooks_;
    bool authenticated_ = false;
    bool busy_ = false;
    std::string unavailable_;
};

}  // namespace Brawlmere
