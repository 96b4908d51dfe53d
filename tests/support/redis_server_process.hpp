#pragma once
// redis-server run by a test: on 127.0.0.1 and a free port, nothing kept on disk, its files in
// the test's directory; stopped by its pid when the test ends. `Query` asks it what it holds.
#include <hiredis/hiredis.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/child_process.hpp"
#include "support/free_tcp_port.hpp"

namespace test {

class RedisServerProcess {
public:
    // Where Debian puts it; empty when it is not installed.
    static std::string Program() {
        for (const char* path : {"/usr/bin/redis-server", "/usr/local/bin/redis-server"})
            if (std::filesystem::exists(path)) return path;
        return {};
    }

    // `port` 0: a free one.
    explicit RedisServerProcess(const std::filesystem::path& directory, int port = 0)
        : directory_(directory), port_(port ? port : FreeLoopbackTcpPort()) {
        Start();
    }

    // Stops it by its pid (SIGTERM) and waits; Start brings it back on the same port, empty.
    void Stop() { process_.reset(); }
    void Start() {
        std::filesystem::create_directories(directory_);
        process_ = std::make_unique<ChildProcess>(
            Program(),
            std::vector<std::string>{"--port", std::to_string(port_), "--bind", "127.0.0.1",
                                     "--save", "", "--appendonly", "no", "--dir",
                                     directory_.string()},
            (directory_ / "redis.log").string());
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!Answers() && process_->running() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    int port() const { return port_; }
    pid_t pid() const { return process_ ? process_->pid() : -1; }
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
    bool Answers() const { return Query({"PING"}).has_value(); }

    // One command's answer: a string, an integer as text, or an array's strings joined by
    // newlines; nullopt for nil or when Redis does not answer.
    std::optional<std::string> Query(const std::vector<std::string>& command) const {
        redisContext* redis = redisConnectWithTimeout("127.0.0.1", port_, timeval{1, 0});
        if (!redis || redis->err) {
            if (redis) redisFree(redis);
            return std::nullopt;
        }
        std::vector<const char*> argv;
        std::vector<size_t> lengths;
        for (const std::string& part : command) {
            argv.push_back(part.data());
            lengths.push_back(part.size());
        }
        auto* reply = static_cast<redisReply*>(
            redisCommandArgv(redis, static_cast<int>(argv.size()), argv.data(), lengths.data()));
        std::optional<std::string> out;
        if (reply) {
            if (reply->type == REDIS_REPLY_STRING || reply->type == REDIS_REPLY_STATUS)
                out = std::string(reply->str, reply->len);
            else if (reply->type == REDIS_REPLY_INTEGER)
                out = std::to_string(reply->integer);
            else if (reply->type == REDIS_REPLY_ARRAY) {
                out = std::string();
                for (size_t i = 0; i < reply->elements; ++i)
                    if (reply->element[i]->type == REDIS_REPLY_STRING)
                        *out += std::string(reply->element[i]->str, reply->element[i]->len) + "\n";
            }
            freeReplyObject(reply);
        }
        redisFree(redis);
        return out;
    }

private:
    std::filesystem::path directory_;
    int port_ = 0;
    std::unique_ptr<ChildProcess> process_;
};

}  // namespace test
