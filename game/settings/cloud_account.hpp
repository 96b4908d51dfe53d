#pragma once
// Which cloud the cloud save uses: --cloud-dir for the run, else a folder the player chose in the
// cloud panel (kept in the preference store), else what settings.json names (a folder, or a
// WebDAV account).
#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/cloud_storage.hpp"
#include "engine/platform/webdav_cloud.hpp"

namespace engine {
class PreferenceStore;
}

namespace Brawlmere {

class GameSettings;

// The folder the player chose in the cloud panel.
inline constexpr const char* kCloudFolderKey = "Cloud Folder";

struct CloudAccount {
    bool webdav = false;
    std::filesystem::path folder;  // the folder backend's folder (empty: none chosen)
    engine::WebDavAccount account;
};

CloudAccount ResolveCloudAccount(const GameSettings& settings, const engine::PreferenceStore* store,
                                 const std::optional<std::filesystem::path>& cloudDir);

// The backend of an account; null with *why when it cannot be used.
std::shared_ptr<engine::CloudBackend> MakeCloudBackend(
    const CloudAccount& account, std::string* why,
    std::shared_ptr<const std::atomic<bool>> stop = {});

}  // namespace Brawlmere
