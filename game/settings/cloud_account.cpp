/*
 * Decides which cloud the game saves to, then builds the backend for it. ResolveCloudAccount
 * yields either a WebDAV account or a folder, and MakeCloudBackend turns that into an object or a
 * reason why not.
 */
#include "game/settings/cloud_account.hpp"

#include <system_error>

#include "engine/platform/folder_cloud.hpp"
#include "engine/platform/preference_store.hpp"
#include "game/settings/game_settings.hpp"

namespace Brawlmere {

CloudAccount ResolveCloudAccount(const GameSettings& settings, const engine::PreferenceStore* store,
                                 const std::optional<std::filesystem::path>& cloudDir) {
    CloudAccount account;
    const std::string chosen = store ? store->GetString(kCloudFolderKey) : std::string();
    // A folder given for the run wins even when it is empty; the choice then ends as no folder
    // instead of falling through to the next source.
    if (cloudDir) {
        account.folder = *cloudDir;
    } else if (!chosen.empty()) {
        account.folder = chosen;
    } else if (settings.cloudService == "webdav") {
        account.webdav = true;
        account.account = {settings.webdavUrl, settings.webdavUser, settings.webdavPassword,
                           settings.cloudTimeoutSeconds};
    } else {
        account.folder = settings.cloudFolder;
    }
    // An empty folder must stay empty, since MakeCloudBackend takes that as none chosen. If the
    // absolute path cannot be had, the path stays as given.
    if (!account.folder.empty()) {
        std::error_code ec;
        const auto absolute = std::filesystem::absolute(account.folder, ec);
        if (!ec) account.folder = absolute.lexically_normal();
    }
    return account;
}

std::shared_ptr<engine::CloudBackend> MakeCloudBackend(
    const CloudAccount& account, std::string* why, std::shared_ptr<const std::atomic<bool>> stop) {
    if (account.webdav) return engine::WebDavCloud::Open(account.account, why, std::move(stop));
    if (account.folder.empty()) {
        if (why) *why = "no cloud folder is chosen";
        return nullptr;
    }
    return std::make_shared<engine::FolderCloud>(account.folder);
}

}  // namespace Brawlmere
