#pragma once
// The cloud as a folder on a WebDAV server (the file-sharing servers people host themselves
// speak it), over libcurl: PROPFIND lists the folder, GET reads a file with its ETag, PUT writes
// one with If-Match on the ETag read (If-None-Match: * for a new file), so a copy another machine
// wrote in between is refused, never replaced. https only, but http to this machine's loopback.
// The user name and password go to libcurl alone: never into a URL, a log line or an error.
#include <atomic>
#include <memory>
#include <string>

#include "engine/platform/cloud_storage.hpp"

namespace engine {

struct WebDavAccount {
    std::string url;  // the folder, e.g. https://cloud.example.org/remote.php/dav/files/me/Game/
    std::string user;
    std::string password;          // or an app token
    double timeoutSeconds = 20.0;  // each request in all, connection included
};

class WebDavCloud : public CloudBackend {
public:
    // Null with *why when the account cannot be used (a URL that is not https, or http away from
    // loopback, or with a user name or password inside it).
    static std::unique_ptr<WebDavCloud> Open(WebDavAccount account, std::string* why,
                                             std::shared_ptr<const std::atomic<bool>> stop = {});

    std::string_view kind() const override { return "webdav"; }
    std::string where() const override { return account_.url; }

    CloudListing List() override;
    CloudFile Read(std::string_view name, std::size_t maxBytes) override;
    CloudWrite Write(std::string_view name, std::span<const uint8_t> bytes,
                     std::string_view expectedVersion) override;

    // Whether a URL may carry the account; *why says what is wrong with it.
    static bool IsAllowedUrl(std::string_view url, std::string* why);

private:
    struct Request;
    struct Reply;
    WebDavCloud(WebDavAccount account, std::shared_ptr<const std::atomic<bool>> stop);
    Reply Perform(const Request& request) const;
    // The ETag of a file by PROPFIND (servers that send none with a GET).
    std::string EtagOf(std::string_view name, CloudStatus* status, std::string* error) const;

    WebDavAccount account_;
    std::shared_ptr<const std::atomic<bool>> stop_;
};

}  // namespace engine
