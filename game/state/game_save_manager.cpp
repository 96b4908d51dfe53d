/*
 * Runs checks, saves and loads of the cloud save through the cloud service and keeps the
 * preference store in step with what came back. Each operation copies what it needs into a work
 * function and gives it to Start; the outcome returns through Finished, which sets the flags,
 * logs, traces and calls the caller's handler last. The store closes the loop: a successful save
 * or load leaves there what it learned of the cloud, and the next save request is built from it.
 */
#include "game/state/game_save_manager.hpp"

#include <unistd.h>

#include <chrono>
#include <ctime>
#include <memory>

#include "engine/core/host.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/cloud_service.hpp"
#include "engine/platform/preference_store.hpp"
#include "game/state/save_data_byte_form.hpp"
#include "game/trace/trace.hpp"

namespace Brawlmere {
namespace {

using engine::CloudStatus;

std::string MachineName() {
    char name[256] = {};
    // The buffer starts zeroed and its last byte is never offered to gethostname, so a name cut at
    // 255 bytes still ends in a zero.
    if (gethostname(name, sizeof name - 1) != 0 || !name[0]) return "unknown";
    return name;
}

// The time now in UTC, as `format` gives it.
std::string UtcNow(const char* format) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    // The formatted text must stay under 64 bytes, as strftime's result is not checked. The two
    // formats used here need 20 and 15 characters.
    char text[64] = {};
    std::strftime(text, sizeof text, format, &utc);
    return text;
}

}  // namespace

// Joins kind and place into one key, such as "folder /saves/cloud", so the same path on another
// kind of cloud does not match.
std::string CloudSeenWhere(const engine::CloudBackend& cloud) {
    return std::string(cloud.kind()) + " " + cloud.where();
}

CloudSaveRequest MakeCloudSaveRequest(const engine::PreferenceStore* store,
                                      std::vector<uint8_t> recordBytes, std::string_view seenWhere,
                                      bool replaceNewer) {
    CloudSaveRequest request;
    request.bytes = std::move(recordBytes);
    request.playTimeSeconds = store ? store->GetFloat(kPlayTimeKey) : 0.0f;
    request.revision = store ? store->GetInt(kCloudRevisionKey) : 0;
    // A seen version means something only on the cloud it came from. After a switch to another
    // cloud the stored place differs and seenVersion stays empty, so the request does not claim to
    // have seen that cloud's copy.
    if (store && store->GetString(kCloudSeenWhereKey) == seenWhere)
        request.seenVersion = store->GetString(kCloudSeenVersionKey);
    request.machine = MachineName();
    request.savedAt = UtcNow("%Y-%m-%dT%H:%M:%SZ");
    request.backupStamp = UtcNow("%Y%m%d-%H%M%S");
    request.replaceNewer = replaceNewer;
    return request;
}

// Stores the place together with the version, because MakeCloudSaveRequest uses the version only
// when the place matches. Meant for a save that succeeded; after a conflict the old values must
// stay, or the next save would count the unseen copy as seen.
void RememberCloudSave(engine::PreferenceStore& store, int revision, const std::string& version,
                       std::string_view seenWhere) {
    store.SetInt(kCloudRevisionKey, revision);
    store.SetString(kCloudSeenVersionKey, version);
    store.SetString(kCloudSeenWhereKey, seenWhere);
    store.Flush();
}

void RememberCloudLoad(engine::PreferenceStore& store, const CloudSaveCandidate& from,
                       std::string_view seenWhere) {
    // The loaded progress carries its play time, so this machine's next save compares fairly.
    if (from.metadata) {
        store.SetFloat(kPlayTimeKey, static_cast<float>(from.metadata->playTimeSeconds));
        store.SetInt(kCloudRevisionKey, from.metadata->revision);
    }
    // The seen version always refers to the save itself. Loading a backup or a conflict copy
    // therefore leaves it alone, and a main save that changed meanwhile still differs from what
    // this machine last saw.
    if (from.isMain) {
        store.SetString(kCloudSeenVersionKey, from.version);
        store.SetString(kCloudSeenWhereKey, seenWhere);
    }
    store.Flush();
}

std::string_view CloudOperationName(CloudOperation op) {
    switch (op) {
        case CloudOperation::check:
            return "check";
        case CloudOperation::save:
            return "save";
        case CloudOperation::load:
            return "load";
    }
    return "check";
}

GameSaveManager::GameSaveManager(engine::Host& host, engine::CloudService& cloud,
                                 CloudSaveHooks hooks)
    : host_(host), cloud_(cloud), hooks_(std::move(hooks)) {
    if (!cloud_.backend()) unavailable_ = "no cloud is set up";
}

std::string_view GameSaveManager::kind() const {
    return cloud_.backend() ? cloud_.backend()->kind() : std::string_view();
}

std::string GameSaveManager::where() const {
    return cloud_.backend() ? cloud_.backend()->where() : std::string();
}

void GameSaveManager::UseCloud(std::shared_ptr<engine::CloudBackend> backend, std::string reason) {
    cloud_.Use(std::move(backend));
    // The backend was moved away above, so the service is asked whether there is one. With a
    // backend the reason is dropped, which keeps unavailableReason() empty while a cloud is set
    // up.
    unavailable_ = cloud_.backend() ? std::string() : std::move(reason);
    // Nothing is known of the new cloud until a request to it finishes.
    authenticated_ = false;
}

std::string GameSaveManager::SeenWhere() const {
    return cloud_.backend() ? CloudSeenWhere(*cloud_.backend()) : std::string();
}

std::string GameSaveManager::PickerTitle(std::string_view playerName) {
    return std::string(playerName) + "'s Brawlmere Saved Progress";
}

// Hands `work` to the service's thread and brings its outcome back to Finished. The work function
// gets only the backend and its own captures, so it must not touch the manager; the function it
// returns does that on the main thread. The second handler answers when there is no backend, and
// ends in Finished too, so busy_ is cleared and `done` is called either way.
void GameSaveManager::Start(CloudOperation op, engine::CloudService& cloud, Done done,
                            std::function<CloudOutcome(engine::CloudBackend&)> work) {
    busy_ = true;
    auto self = this;
    // Shared because the outcome is filled by one lambda and read by another that outlives it.
    auto result = std::make_shared<CloudOutcome>();
    cloud.Run(
        [work = std::move(work), result, self, done](engine::CloudBackend& backend) {
            *result = work(backend);
            return [self, result, done] { self->Finished(std::move(*result), done); };
        },
        [self, op, done] {
            if constexpr (engine::log::kDevelopment)
                engine::log::Dev(op == CloudOperation::load ? "LoadFromCloud: Not authenticated!"
                                                            : "SaveToCloud: Not authenticated!");
            // Built by hand, since no work ran to fill it. The status unreachable also makes
            // Finished clear authenticated_.
            CloudOutcome none;
            none.op = op;
            none.status = CloudStatus::unreachable;
            none.reason = self->unavailable_.empty() ? "no cloud is set up" : self->unavailable_;
            self->Finished(std::move(none), done);
        });
}

void GameSaveManager::Check(Done done) {
    const std::string fileName = fileSaveName;
    Start(CloudOperation::check, cloud_, std::move(done), [fileName](engine::CloudBackend& cloud) {
        CloudOutcome outcome;
        outcome.op = CloudOperation::check;
        outcome.check = CheckCloud(cloud, fileName);
        outcome.status = outcome.check.status;
        outcome.reason = outcome.check.error;
        // Without a main save, or without metadata belonging to it, revision and play time stay 0
        // while the status can still be ok.
        if (const CloudSaveCandidate* main = outcome.check.main(); main && main->metadata) {
            outcome.revision = main->metadata->revision;
            outcome.playTime = main->metadata->playTimeSeconds;
        }
        return outcome;
    });
}

void GameSaveManager::AutomaticallySaveOrLoad(Done done, bool replaceNewer) {
    if (!isGoingToSave) {
        engine::log::Info("Loading progress from the cloud... filename: ", fileSaveName);
        LoadSelectedInUISaveFromCloud({}, std::move(done));
        return;
    }
    engine::log::Info("Saving progress to the cloud... filename: ", fileSaveName);
    // The request is completed here, before the work is handed over, because the store and the
    // record hook belong to the main thread. The save writes the record as it was at this moment,
    // whatever changes while the request waits.
    CloudSaveRequest request =
        MakeCloudSaveRequest(host_.GetService<engine::PreferenceStore>(),
                             hooks_.recordBytes ? hooks_.recordBytes() : std::vector<uint8_t>(),
                             SeenWhere(), replaceNewer);
    const std::string fileName = fileSaveName;
    Start(CloudOperation::save, cloud_, std::move(done),
          [fileName, request = std::move(request)](engine::CloudBackend& cloud) {
              CloudOutcome outcome;
              outcome.op = CloudOperation::save;
              CloudSaveResult saved = SaveToCloud(cloud, fileName, request);
              outcome.status = saved.status;
              outcome.reason = saved.error;
              outcome.cloudCopy = std::move(saved.cloudCopy);
              outcome.backupName = saved.backupName;
              outcome.revision = saved.revision;
              outcome.playTime = request.playTimeSeconds;
              // The version travels in the loaded copy's slot.
              outcome.loaded.version = saved.version;
              return outcome;
          });
}

// An empty name, as AutomaticallySaveOrLoad passes, lets the job choose the best copy. The name is
// copied into the work function because the caller's string may be gone when it runs.
void GameSaveManager::LoadSelectedInUISaveFromCloud(const std::string& name, Done done) {
    if (!name.empty()) engine::log::Info("Loading game progress from the cloud.");
    const std::string fileName = fileSaveName;
    Start(CloudOperation::load, cloud_, std::move(done),
          [fileName, name](engine::CloudBackend& cloud) {
              CloudOutcome outcome;
              outcome.op = CloudOperation::load;
              CloudLoadResult loaded = LoadFromCloud(cloud, fileName, name);
              outcome.status = loaded.status;
              outcome.reason = loaded.error;
              outcome.loaded = loaded.from;
              outcome.bytes = std::move(loaded.bytes);
              return outcome;
          });
}

// Second half of a load, on the main thread: makes the downloaded bytes the current record, then
// remembers where they came from. The order matters, as a refused record turns the outcome into
// failed and returns before the store is touched, so play time and revision keep describing the
// progress still in use.
void GameSaveManager::Loaded(CloudOutcome& outcome) {
    engine::log::Warning("There was some data!");
    std::string why;
    if (!hooks_.applyRecord || !hooks_.applyRecord(outcome.bytes, &why)) {
        outcome.status = CloudStatus::failed;
        outcome.reason = why.empty() ? "the loaded save could not be stored" : why;
        return;
    }
    outcome.bytes.clear();
    auto* store = host_.GetService<engine::PreferenceStore>();
    const CloudSaveCandidate& from = outcome.loaded;
    // A copy without metadata reports 0 for both, though RememberCloudLoad leaves the stored
    // values unchanged.
    outcome.revision = from.metadata ? from.metadata->revision : 0;
    outcome.playTime = from.metadata ? from.metadata->playTimeSeconds : 0.0;
    if (store) RememberCloudLoad(*store, from, SeenWhere());
}

// Every request ends here. The flags are set first so that `done`, called last, sees the manager
// idle and may start another request.
void GameSaveManager::Finished(CloudOutcome outcome, const Done& done) {
    busy_ = false;
    // Any other status, even notFound or conflict, means that the cloud answered.
    authenticated_ =
        outcome.status != CloudStatus::unreachable && outcome.status != CloudStatus::denied;
    std::string_view status = engine::CloudStatusName(outcome.status);
    switch (outcome.op) {
        case CloudOperation::check:
            if (!outcome.ok()) {
                engine::log::Warning("Error opening game: ", status, " (", outcome.reason, ")");
            } else {
                engine::log::Info("SaveGameLoaded, success=", status);
                engine::log::Info(outcome.check.main() ? "There's some data." : "There's no data.");
            }
            break;
        case CloudOperation::save:
            if (outcome.ok()) {
                engine::log::Info("Game ", fileSaveName, " revision ", outcome.revision,
                                  " written");
                if (auto* store = host_.GetService<engine::PreferenceStore>())
                    RememberCloudSave(*store, outcome.revision, outcome.loaded.version,
                                      SeenWhere());
                // A save can succeed and still carry a reason. It is logged here because the trace
                // below gets an empty reason for an ok outcome.
                if (!outcome.reason.empty()) engine::log::Warning(outcome.reason);
            } else {
                engine::log::Warning("Error saving game: ", status, " (", outcome.reason, ")");
            }
            break;
        case CloudOperation::load:
            if (outcome.ok()) Loaded(outcome);
            engine::log::Info("SaveGameLoaded, success=", engine::CloudStatusName(outcome.status));
            if (outcome.status == CloudStatus::notFound)
                engine::log::Warning("Data is empty, there is no previously saved game!");
            else if (!outcome.ok())
                engine::log::Warning("Error reading game: ", status, " (", outcome.reason, ")");
            break;
    }
    // Read again because Loaded may have turned an ok load into a failed one.
    status = engine::CloudStatusName(outcome.status);
    if (auto* trace = Trace::Of(host_))
        trace->Cloud(CloudOperationName(outcome.op), status,
                     outcome.ok() ? std::string_view() : std::string_view(outcome.reason),
                     outcome.revision, outcome.playTime);
    if (done) done(outcome);
}

}  // namespace Brawlmere
