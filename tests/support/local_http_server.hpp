#pragma once
// A tiny HTTP server for tests: 127.0.0.1 only, an ephemeral port, one canned reply to every
// request. It lives at most `lifetimeSeconds` and stops with the object, whatever it is doing.
#include <atomic>
#include <string>
#include <thread>

namespace test {

class LocalHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
        double delaySeconds = 0.0;   // waits this long before answering (a slow server)
        bool announceLength = true;  // false: no Content-Length, the body ends with the connection
    };

    explicit LocalHttpServer(Reply reply, double lifetimeSeconds = 30.0);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    bool running() const { return port_ != 0; }
    int port() const { return port_; }
    std::string url(const std::string& path = "/remote_settings.json") const;
    // Requests answered (or, for a slow reply, begun) so far.
    int requests() const { return requests_; }

private:
    void Serve(double lifetimeSeconds);
    void Answer(int client);

    Reply reply_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

}  // namespace test
