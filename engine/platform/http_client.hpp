#pragma once
// One-shot HTTP GETs (and file: reads) on a worker thread, so a request never holds up a frame.
// The result is handed to the main thread through the host's work queue and the callback runs
// there, at the start of a frame. Every request is bounded: http, https and file URLs only, a
// total time limit and a body size limit. Shutdown aborts whatever is still running.
//
// Get, Cancel and Shutdown belong to the main thread; only the transfers run elsewhere.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>

#include "engine/core/service.hpp"

namespace engine {

class WorkQueue;

struct HttpRequest {
    std::string url;
    double timeoutSeconds = 10.0;            // the whole transfer, connection included
    std::size_t maxBodyBytes = 64u * 1024u;  // a longer body fails the request
};

struct HttpResponse {
    bool ok = false;        // the whole body arrived with a success status (2xx, or a file read)
    long status = 0;        // the HTTP status; 0 for file URLs and transfers that never got one
    std::string body;       // empty unless ok
    std::string error;      // why it failed, for the log
    bool tooLarge = false;  // failed because the body was over maxBodyBytes
};

class HttpClient : public Service {
public:
    using RequestId = uint64_t;
    using Callback = std::function<void(const HttpResponse&)>;

    // Results are posted to this queue; it must outlive the client (the host's mainThread does).
    explicit HttpClient(WorkQueue& mainThread);
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Reproducible runs: Get waits until the transfer is over, so its callback runs when the next
    // frame begins however long the network or the worker thread took.
    bool waitsForResults = false;

    // Starts a GET. `done` runs once, on the main thread, unless the request is cancelled
    // first; a refused URL fails the same way, never from inside Get.
    RequestId Get(HttpRequest request, Callback done);
    // The callback will not run. Unknown or finished ids are ignored.
    void Cancel(RequestId id);
    // Requests whose callback has not run yet.
    std::size_t pending() const { return callbacks_->size(); }

    // Aborts every transfer and stops the worker; later requests fail at once. Idempotent.
    void Shutdown(Host&) override { Stop(); }
    void Stop();

    // Whether the client would fetch this URL; *why says what is wrong with it.
    static bool IsAllowedUrl(std::string_view url, std::string* why = nullptr);
    // file:///... for an absolute path, percent-encoded.
    static std::string FileUrl(const std::filesystem::path& absolutePath);

private:
    struct Transfer;
    struct Shared;
    using Callbacks = std::unordered_map<RequestId, Callback>;

    void Deliver(RequestId id, HttpResponse response);
    void EnsureWorker();

    WorkQueue& mainThread_;
    std::shared_ptr<Callbacks> callbacks_ = std::make_shared<Callbacks>();  // main thread only
    std::shared_ptr<Shared> shared_;
    std::thread worker_;
    RequestId lastId_ = 0;
    bool stopped_ = false;
};

}  // namespace engine
