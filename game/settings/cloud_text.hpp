#pragma once
// The cloud panel's words, in both languages.
#include <string_view>

namespace Brawlmere {

enum class CloudText {
    Title,
    Check,
    Save,
    Load,
    Pick,
    Close,
    UseFolder,
    FolderPlaceholder,
    Folder,  // "Folder: " before the path
    WebDav,  // "WebDAV: " before the address
    NoCloud,
    Working,
    HasSave,
    NoSave,
    Unreachable,
    Denied,
    Failed,
    NotASave,
    NothingSaved,
    Saved,
    ConflictQuestion,  // "{copy}" stands for the cloud copy's description
    Replace,
    Souls,         // "{n} souls"
    Unlocks,       // "{n} unlocked"
    PlayTime,      // "{h} h {m} min of play"
    SavedOn,       // "saved {when} on {machine}"
    Unreadable,    // a copy that does not decode
    Backup,        // "backup"
    ConflictCopy,  // "conflict copy"
    Loaded,
    RestartNow,
    Later,
    Count
};

std::string_view CloudTextOf(CloudText text, std::string_view language);

}  // namespace Brawlmere
