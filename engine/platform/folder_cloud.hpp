#pragma once
// The cloud as a folder the player names: a folder a syncing tool keeps in step with their other
// machines, a network share, a USB stick. Files are written by DurableReplace, so a crash or a
// full disk leaves the old file or the new one; a file's version is a digest of its bytes.
#include <filesystem>

#include "engine/platform/cloud_storage.hpp"

namespace engine {

class FolderCloud : public CloudBackend {
public:
    explicit FolderCloud(std::filesystem::path folder);

    std::string_view kind() const override { return "folder"; }
    std::string where() const override { return folder_.string(); }
    const std::filesystem::path& folder() const { return folder_; }

    CloudListing List() override;
    CloudFile Read(std::string_view name, std::size_t maxBytes) override;
    CloudWrite Write(std::string_view name, std::span<const uint8_t> bytes,
                     std::string_view expectedVersion) override;

    // The version FolderCloud gives these bytes.
    static std::string VersionOf(std::span<const uint8_t> bytes);

private:
    std::filesystem::path folder_;
};

}  // namespace engine
