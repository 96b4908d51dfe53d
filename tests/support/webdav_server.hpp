/*
 * Sets up a private WebDAV server in the constructor, which blocks until the server accepts
 * connections or the attempts run out. It first checks that the program and module exist, then
 * lays out the folders and user file, and then tries ports one at a time. Each attempt writes a
 * configuration, launches the process and probes its port. A port is recorded only after a probe
 * succeeds, so that one number also tells whether the server came up, and callers should check it
 * before using the address.
 */
#pragma once
// Debian's lighttpd with mod_webdav, run by a test: on 127.0.0.1 and a free port, serving a
// folder of the test's directory to one user with basic authentication, stopped by its pid.
// available() is false (and why() says so) when lighttpd or its WebDAV module is not installed.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "support/child_process.hpp"
#include "support/free_tcp_port.hpp"

namespace test {

class WebDavServer {
public:
    static constexpr const char* kProgram = "/usr/sbin/lighttpd";
    static constexpr const char* kModule = "/usr/lib/lighttpd/mod_webdav.so";
    static constexpr const char* kUser = "player";
    static constexpr const char* kPassword = "s3cret-token";

    explicit WebDavServer(const std::filesystem::path& directory) : directory_(directory) {
        namespace fs = std::filesystem;
        // With an error code passed in, a failed lookup counts as not installed instead of
        // throwing.
        std::error_code ec;
        if (!fs::exists(kProgram, ec) || !fs::exists(kModule, ec)) {
            why_ = "lighttpd with mod_webdav is not installed (scripts/setup.sh installs it)";
            return;
        }
        fs::create_directories(root(), ec);
        fs::create_directories(directory_ / "uploads", ec);
        // The temporary stream closes at the end of the statement, so the user file is complete
        // before lighttpd is launched.
        std::ofstream(directory_ / "users") << kUser << ":" << kPassword << "\n";
        // A port found free can be taken before lighttpd binds it, so each of up to five attempts
        // asks for a new one; the loop ends once Start sets port_.
        for (int attempt = 0; attempt < 5 && !port_; ++attempt) Start(FreeLoopbackTcpPort());
        if (!port_) why_ = "lighttpd did not start: see " + (directory_ / "lighttpd.log").string();
    }

    bool available() const { return port_ != 0; }
    const std::string& why() const { return why_; }
    int port() const { return port_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    // The folder the server serves.
    std::filesystem::path root() const { return directory_ / "dav"; }
    // Leaves port_ as it was, so url() still gives the same address afterwards.
    void Stop() { process_.reset(); }

private:
    // Only opens and closes a TCP connection; no HTTP request is sent, so the login plays no part.
    static bool Answers(int port) {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        close(fd);
        return ok;
    }

    void Start(int port) {
        if (!port) return;
        const auto config = directory_ / "lighttpd.conf";
        // Opening the file truncates it, so a retry replaces the previous attempt's configuration
        // and port.
        std::ofstream(config) << "server.document-root = \"" << root().string() << "\"\n"
                              << "server.port = " << port << "\n"
                              << "server.bind = \"127.0.0.1\"\n"
                              << "server.modules = (\"mod_webdav\", \"mod_auth\", "
                                 "\"mod_authn_file\")\n"
                              << "server.upload-dirs = (\"" << (directory_ / "uploads").string()
                              << "\")\n"
                              << "server.errorlog = \"" << (directory_ / "error.log").string()
                              << "\"\n"
                              << "webdav.activate = \"enable\"\n"
                              << "webdav.is-readonly = \"disable\"\n"
                              << "auth.backend = \"plain\"\n"
                              << "auth.backend.plain.userfile = \""
                              << (directory_ / "users").string() << "\"\n"
                              << "auth.require = (\"\" => (\"method\" => \"basic\", \"realm\" => "
                                 "\"cloud\", \"require\" => \"valid-user\"))\n";
        // -D keeps lighttpd in the foreground, so the child's pid is the server's own.
        process_ = std::make_unique<ChildProcess>(
            kProgram, std::vector<std::string>{"-D", "-f", config.string()},
            (directory_ / "lighttpd.log").string());
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // A child that exits early ends the wait before the five seconds are up.
        while (process_->running() && std::chrono::steady_clock::now() < until) {
            if (Answers(port)) {
                port_ = port;
                return;
            }
            process_->Wait(std::chrono::milliseconds(10));
        }
        // Drops the failed attempt's process; port_ is still 0, which lets the constructor try
        // again.
        process_.reset();
    }

    std::filesystem::path directory_;
    std::unique_ptr<ChildProcess> process_;
    // 0 until a server has answered.
    int port_ = 0;
    std::string why_;
};

}  // namespace test
