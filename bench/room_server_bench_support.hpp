#pragma once
// What the room server's benches share: the clock, percentiles, a process's CPU time from /proc,
// the kernel's UDP overflow count, and the server (or any program) run as a process of its own.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace bench {

inline double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

inline double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    const size_t at =
        std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at),
                     values.end());
    return values[at];
}

inline double CpuSeconds(pid_t pid) {
    std::string path = "/proc/";
    path += std::to_string(pid);
    path += "/stat";
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return 0.0;
    std::istringstream fields(text.substr(close + 2));
    std::string skip;
    for (int i = 0; i < 11; ++i) fields >> skip;  // state .. cmajflt
    double utime = 0, stime = 0;
    fields >> utime >> stime;
    return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The kernel's count of UDP datagrams dropped for a full receive buffer, machine-wide.
inline uint64_t UdpReceiveOverflows() {
    std::ifstream in("/proc/net/snmp");
    std::string names, values;
    while (std::getline(in, names) && std::getline(in, values)) {
        if (names.rfind("Udp:", 0) != 0) continue;
        std::istringstream n(names), v(values);
        std::string name, value;
        while (n >> name && v >> value)
            if (name == "RcvbufErrors") return std::stoull(value);
    }
    return 0;
}

// A program the bench starts and stops (SIGTERM) by its pid.
inline pid_t Spawn(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, args[0].c_str(), nullptr, nullptr, argv.data(), environ) != 0) pid = -1;
    return pid;
}

inline void Stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

// A directory of its own under the system's temporary one, removed at the end.
inline std::filesystem::path BenchDirectory(const char* what) {
    static int made = 0;
    std::string name = "brawlmere-";
    name += what;
    name += '-';
    name += std::to_string(getpid());
    name += '-';
    name += std::to_string(made++);
    const auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(dir);
    return dir;
}

// brawlmere-server on a free port with the per-address limits lifted (every client of a bench
// comes from 127.0.0.1); `extra` goes on its command line.
struct Server {
    pid_t pid = -1;
    int port = 0;
    std::filesystem::path dir;
    explicit Server(const std::vector<std::string>& extra = {}) {
        dir = BenchDirectory("server");
        std::filesystem::create_directories(dir);
        const std::string portFile = (dir / "port").string();
        std::filesystem::remove(portFile);
        const char* other = std::getenv("BRAWLMERE_LOAD_SERVER");
        std::vector<std::string> args{other && *other ? other : BRAWLMERE_SERVER_PATH,
                                      "--port",
                                      "0",
                                      "--port-file",
                                      portFile,
                                      "--max-peers",
                                      "4095",
                                      "--max-peers-per-address",
                                      "4095",
                                      "--max-connects-per-address",
                                      "1000000"};
        args.insert(args.end(), extra.begin(), extra.end());
        pid = Spawn(args);
        for (int i = 0; i < 1000 && port == 0; ++i) {
            std::ifstream in(portFile);
            if (!(in >> port)) port = 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    ~Server() {
        bench::Stop(pid);
        std::filesystem::remove_all(dir);
    }
};

}  // namespace bench
