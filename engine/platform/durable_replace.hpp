#pragma once
// Replacing a file so that a crash or a full disk at any moment leaves either the old file or the
// new one, never a mix: the text goes to a temporary file beside the target, is synced, renamed
// over the target, and the directory is synced so the rename itself survives a power cut. Every
// file the game writes for the player goes through here.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Writes `text` as `file`. The directory must exist. False with *error when it failed; the old
// file is then untouched (unless only the final directory sync failed: the new file is in place
// but may not survive a power cut) and no temporary file is left behind.
bool DurableReplace(const std::filesystem::path& file, std::string_view text, std::string* error);

// The same for a file a writer already made beside the target (a picture or a recording written
// by a library): synced, renamed over `file`, the directory synced. On failure `written` is removed
// and the old file is untouched.
bool DurableMove(const std::filesystem::path& written, const std::filesystem::path& file,
                 std::string* error);

// Syncs a directory so that a file created or renamed in it survives a power cut. Where the
// system has no directory sync, that counts as done.
bool SyncDirectory(const std::filesystem::path& directory, std::string* error);

// Removes the temporary files a killed DurableReplace of `file` left beside it; how many went.
// Only names of the exact temporary form are touched.
std::size_t RemoveStaleTemporaries(const std::filesystem::path& file);

}  // namespace engine
