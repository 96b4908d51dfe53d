#pragma once
// brawlmere-server run by a test: on 127.0.0.1 and a free port (or the port of a server it
// stands in for), with its trace in the test's directory; stopped by its pid when the test ends.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/child_process.hpp"

namespace test {

class RoomServerProcess {
public:
    RoomServerProcess(const std::filesystem::path& directory, std::vector<std::string> extra = {},
                      int port = 0)
        : directory_(directory) {
        std::filesystem::create_directories(directory);
        std::vector<std::string> args{
            "--bind",      "127.0.0.1",         "--port",  std::to_string(port),
            "--port-file", portFile().string(), "--trace", tracePath().string()};
        args.insert(args.end(), extra.begin(), extra.end());
        process_ = std::make_unique<ChildProcess>(BRAWLMERE_SERVER_PATH, args,
                                                  (directory / "server.log").string());
        // The port file appears (whole: it is renamed into place) once the socket is bound.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (port_ == 0 && process_->running() && std::chrono::steady_clock::now() < until) {
            std::ifstream in(portFile());
            if (!(in >> port_)) port_ = 0;
            if (port_ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    int port() const { return port_; }
    ChildProcess& process() { return *process_; }
    std::filesystem::path tracePath() const { return directory_ / "server_trace.jsonl"; }
    std::filesystem::path logPath() const { return directory_ / "server.log"; }

private:
    std::filesystem::path portFile() const { return directory_ / "server.port"; }

    std::filesystem::path directory_;
    std::unique_ptr<ChildProcess> process_;
    int port_ = 0;
};

}  // namespace test
