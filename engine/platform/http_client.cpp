/*
 * Fetches URLs with libcurl on one worker thread and reports each result on the main thread. Get
 * registers the callback under a new id, checks the request and puts a Transfer in the shared
 * inbox; the worker configures it, drives it through the multi handle and posts the response. The
 * callback registry is touched only by the main thread, so erasing an entry there is enough to
 * silence a request. The inbox, the cancel list, the stop flag and the unposted count pass between
 * the threads under one mutex. Stop joins the worker before it frees the multi handle.
 */
#include "engine/platform/http_client.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/core/work_queue.hpp"
#include "engine/platform/file_url.hpp"
#include "engine/platform/url_opener.hpp"

namespace engine {
namespace {

constexpr std::size_t kMaxUrlLength = 8192;
constexpr double kLongestTimeoutSeconds = 600.0;
constexpr long kMaxRedirects = 5;
// How long the worker sleeps when nothing happens; a new request or Stop wakes it at once.
constexpr int kIdlePollMilliseconds = 1000;

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (Lower(text[i]) != Lower(prefix[i])) return false;
    return true;
}

bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool Fail(std::string* why, std::string message) {
    if (why) *why = std::move(message);
    return false;
}

bool IsFileUrl(std::string_view url) {
    return StartsWithIgnoringCase(url, "file:");
}

// A local file URL: file:///path or file://localhost/path, no spaces or control characters.
bool IsAllowedFileUrl(std::string_view url, std::string* why) {
    std::string_view path;
    if (StartsWithIgnoringCase(url, "file:///")) {
        path = url.substr(7);
    } else if (StartsWithIgnoringCase(url, "file://localhost/")) {
        path = url.substr(16);
    } else {
        return Fail(why, "a file URL must be file:///absolute/path");
    }
    for (std::size_t i = 0; i < path.size(); ++i) {
        // Refuses the space and control characters (up to 0x20), and DEL and all non-ASCII bytes
        // (from 0x7F). The unsigned cast matters, as a signed char would make bytes from 0x80
        // negative.
        const auto byte = static_cast<unsigned char>(path[i]);
        if (byte <= 0x20 || byte >= 0x7F || path[i] == '\\')
            return Fail(why, "the file URL holds a character that must be percent-encoded");
        if (path[i] == '%' && (i + 2 >= path.size() || !IsHex(path[i + 1]) || !IsHex(path[i + 2])))
            return Fail(why, "a % in the file URL is not followed by two hex digits");
    }
    return true;
}

void InitializeCurlOnce() {
    static std::once_flag once;
    // The flag is static, so several clients in one process still initialize libcurl once.
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            log::Error("HTTP: libcurl could not be initialized; requests will fail");
    });
}

HttpResponse Failure(std::string error) {
    HttpResponse response;
    response.error = std::move(error);
    return response;
}

std::string SizeText(std::size_t bytes) {
    // Whole multiples of 1024 read as KiB: 65536 gives 64 KiB, while 1500 stays 1500 bytes.
    if (bytes % 1024 == 0) return std::to_string(bytes / 1024) + " KiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace

// One request with its libcurl handle, made on the main thread and then owned by the worker. The
// handle keeps pointers to this object and to its error buffer, so a Transfer must stay at one
// address; it is passed around by unique_ptr for that reason.
struct HttpClient::Transfer {
    RequestId id = 0;
    HttpRequest request;
    CURL* easy = nullptr;
    std::string body;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
    }

    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto& t = *static_cast<Transfer*>(user);
        const size_t n = size * count;
        // Compares with the room left instead of adding, so nothing can overflow, and the min
        // keeps the subtraction from going below zero. With a limit of 100 and 90 held, a chunk of
        // 20 exceeds the 10 left and aborts, while a chunk of 10 fits.
        if (n > t.request.maxBodyBytes - std::min(t.body.size(), t.request.maxBodyBytes)) {
            t.tooLarge = true;
            return 0;  // anything but n aborts the transfer
        }
        t.body.append(data, n);
        return n;
    }

    // False with the reason when the handle cannot be set up.
    bool Configure(std::string* why) {
        easy = curl_easy_init();
        if (!easy) return Fail(why, "libcurl could not make a transfer");
        // Rounded up and capped: 0.0001 s becomes 1 ms and 1000 s becomes 600,000 ms. Zero must
        // not reach libcurl, which takes it as no time limit.
        const auto timeoutMs = static_cast<long>(
            std::ceil(std::min(request.timeoutSeconds, kLongestTimeoutSeconds) * 1000.0));
        // The first refused option clears ok and the later ones are then not attempted. Redirects
        // are held to http and https, so a server cannot send the client on to a local file.
        bool ok = true;
        auto set = [&](CURLoption option, auto value) {
            ok = ok && curl_easy_setopt(easy, option, value) == CURLE_OK;
        };
        set(CURLOPT_URL, request.url.c_str());
        set(CURLOPT_PROTOCOLS_STR, "http,https,file");
        set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        set(CURLOPT_FOLLOWLOCATION, 1L);
        set(CURLOPT_MAXREDIRS, kMaxRedirects);
        set(CURLOPT_TIMEOUT_MS, std::max(timeoutMs, 1L));
        set(CURLOPT_NOSIGNAL, 1L);         // no SIGALRM for timeouts on a worker thread
        set(CURLOPT_ACCEPT_ENCODING, "");  // any encoding; the size limit applies decoded
        set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
        set(CURLOPT_WRITEFUNCTION, &Transfer::Write);
        set(CURLOPT_WRITEDATA, this);
        set(CURLOPT_ERRORBUFFER, errorText);
        set(CURLOPT_PRIVATE, this);
        if (!ok) return Fail(why, "libcurl refused the request's options");
        return true;
    }

    HttpResponse Finish(CURLcode result) {
        HttpResponse response;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
        // Tested before the general error, because an abort from Write reaches here as a plain
        // write error. The second condition covers a size libcurl itself found to be over the
        // limit.
        if (tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            response.error = "the response is larger than " + SizeText(request.maxBodyBytes);
            response.tooLarge = true;
        } else if (result != CURLE_OK) {
            // The buffer holds the more detailed message but may be empty, in which case the
            // generic text for the code is used.
            response.error = errorText[0] ? errorText : curl_easy_strerror(result);
        } else if (!IsFileUrl(request.url) && (response.status < 200 || response.status >= 300)) {
            // A completed exchange with a status such as 404 is still an error, and its body is
            // not handed on. File URLs have no HTTP status and skip this test.
            response.error = "HTTP status " + std::to_string(response.status);
        } else {
            response.ok = true;
            response.body = std::move(body);
        }
        return response;
    }
};

// State common to the client and its worker, each holding a shared_ptr to it. The mutex guards
// everything but multi, which is set before the thread starts and freed after it has ended.
struct HttpClient::Shared {
    std::mutex mutex;
    // Transfers handed to the worker whose result is not posted yet, for waitsForResults.
    int unposted = 0;
    std::condition_variable posted;
    std::vector<std::unique_ptr<Transfer>> incoming;
    std::vector<RequestId> cancelled;
    bool stop = false;
    CURLM* multi = nullptr;

    void Wake() {
        // Of the multi functions, this is the one libcurl allows from another thread while the
        // worker polls.
        if (multi) curl_multi_wakeup(multi);
    }
};

namespace {

// Hands a result to the main thread; the callback runs there if it is still registered.
template <typename Callbacks>
void PostResult(WorkQueue& queue, const std::weak_ptr<Callbacks>& callbacks, uint64_t id,
                HttpResponse response) {
    queue.Post([callbacks, id, response = std::move(response)] {
        // The queued task holds only a weak reference, so a result that outlives the client is
        // dropped here.
        const auto registry = callbacks.lock();
        if (!registry) return;
        const auto it = registry->find(id);
        if (it == registry->end()) return;  // cancelled meanwhile
        // Taken out of the registry before it is called, so the callback can start or cancel
        // requests without disturbing the entry in use.
        auto done = std::move(it->second);
        registry->erase(it);
        if (done) done(response);
    });
}

}  // namespace

HttpClient::HttpClient(WorkQueue& mainThread) : mainThread_(mainThread) {}

HttpClient::~HttpClient() {
    Stop();
}

void HttpClient::EnsureWorker() {
    // Only the first valid request starts the thread, and a stopped client never gets a new one.
    if (worker_.joinable() || stopped_) return;
    InitializeCurlOnce();
    shared_ = std::make_shared<Shared>();
    shared_->multi = curl_multi_init();
    // shared_ stays set with a null multi, which Get checks to deliver a failure. With no thread
    // running, the next Get tries again from the start.
    if (!shared_->multi) {
        log::Error("HTTP: libcurl could not start; requests will fail");
        return;
    }
    // The queue is captured by reference and must outlive the thread, which Stop guarantees only
    // if it runs while the queue still exists. The callbacks are captured weakly and just passed
    // along; the worker never looks inside them.
    worker_ = std::thread(
        [shared = shared_, &queue = mainThread_, callbacks = std::weak_ptr<Callbacks>(callbacks_)] {
            std::unordered_map<RequestId, std::unique_ptr<Transfer>> active;
            auto remove = [&](auto it) {
                // The easy handle must leave the multi handle before erasing the entry destroys
                // the Transfer and cleans the handle up.
                curl_multi_remove_handle(shared->multi, it->second->easy);
                return active.erase(it);
            };
            // Called after the result is posted, so a count of zero means every result is already
            // in the main thread's queue.
            auto settled = [&] {
                {
                    std::lock_guard lock(shared->mutex);
                    --shared->unposted;
                }
                shared->posted.notify_all();
            };
            for (;;) {
                std::vector<std::unique_ptr<Transfer>> added;
                std::vector<RequestId> cancelled;
                {
                    std::lock_guard lock(shared->mutex);
                    if (shared->stop) break;
                    // Swapping empties the inbox in one short step, and the slow libcurl work
                    // below runs without the lock.
                    added.swap(shared->incoming);
                    cancelled.swap(shared->cancelled);
                }
                for (auto& transfer : added) {
                    std::string why;
                    if (!transfer->Configure(&why) ||
                        curl_multi_add_handle(shared->multi, transfer->easy) != CURLM_OK) {
                        PostResult(queue, callbacks, transfer->id,
                                   Failure(why.empty() ? "libcurl refused the transfer" : why));
                        settled();
                        continue;
                    }
                    // Read before the move, since the pointer is empty afterwards.
                    const RequestId id = transfer->id;
                    active.emplace(id, std::move(transfer));
                }
                // Runs after the additions, so a request made and cancelled within one round is
                // already in active. An id that has finished is not found, and its count was
                // lowered then.
                for (RequestId id : cancelled)
                    if (auto it = active.find(id); it != active.end()) {
                        remove(it);
                        settled();
                    }

                int running = 0;
                curl_multi_perform(shared->multi, &running);
                int left = 0;
                while (CURLMsg* message = curl_multi_info_read(shared->multi, &left)) {
                    if (message->msg != CURLMSG_DONE) continue;
                    Transfer* transfer = nullptr;
                    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
                    if (!transfer) continue;
                    // Copied now because the message is no longer valid once its handle is removed
                    // from the multi handle.
                    const CURLcode result = message->data.result;
                    const auto it = active.find(transfer->id);
                    if (it == active.end()) continue;
                    PostResult(queue, callbacks, transfer->id, transfer->Finish(result));
                    remove(it);
                    settled();
                }
                // Returns on network activity, on a wake-up or after a second. A wake-up sent
                // before the call still ends it at once, so a request added since the swap does
                // not wait.
                curl_multi_poll(shared->multi, nullptr, 0, kIdlePollMilliseconds, nullptr);
            }
            // Transfers cut off by Stop post nothing, but their handles must still come off before
            // Stop frees the multi handle.
            for (auto it = active.begin(); it != active.end();) it = remove(it);
        });
}

HttpClient::RequestId HttpClient::Get(HttpRequest request, Callback done) {
    // The callback is registered before any check, so a refused request reports through the same
    // queue as a finished one and never from inside Get.
    const RequestId id = ++lastId_;
    (*callbacks_)[id] = std::move(done);
    std::string why;
    if (!IsAllowedUrl(request.url, &why)) {
        Deliver(id, Failure("refused the URL: " + why));
        return id;
    }
    // NaN compares false with everything and would pass the second test, so it needs the first.
    if (!std::isfinite(request.timeoutSeconds) || request.timeoutSeconds <= 0.0) {
        Deliver(id, Failure("the time limit must be a positive number of seconds"));
        return id;
    }
    EnsureWorker();
    if (stopped_ || !shared_ || !shared_->multi) {
        Deliver(id, Failure("the HTTP client is not running"));
        return id;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->request = std::move(request);
    {
        std::lock_guard lock(shared_->mutex);
        shared_->incoming.push_back(std::move(transfer));
        // Raised under the same lock as the push, so the worker cannot settle a transfer that is
        // not yet counted.
        ++shared_->unposted;
    }
    shared_->Wake();
    if (waitsForResults) {
        // The result then reaches the main thread's queue before the next frame drains it.
        std::unique_lock lock(shared_->mutex);
        shared_->posted.wait(lock, [&] { return shared_->unposted == 0 || shared_->stop; });
    }
    return id;
}

void HttpClient::Deliver(RequestId id, HttpResponse response) {
    PostResult(mainThread_, std::weak_ptr<Callbacks>(callbacks_), id, std::move(response));
}

void HttpClient::Cancel(RequestId id) {
    // Nothing erased means the id is unknown, delivered or already cancelled, and the worker need
    // not hear of it.
    if (callbacks_->erase(id) == 0 || !shared_) return;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->cancelled.push_back(id);
    }
    shared_->Wake();
}

void HttpClient::Stop() {
    if (stopped_) return;
    stopped_ = true;
    // Results already waiting in the main thread's queue then find no callback and do nothing.
    callbacks_->clear();
    if (!shared_) return;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->stop = true;
    }
    shared_->posted.notify_all();
    shared_->Wake();
    // The worker uses the multi handle until it exits, so the cleanup below has to wait for this
    // join.
    if (worker_.joinable()) worker_.join();
    shared_->incoming.clear();
    if (shared_->multi) curl_multi_cleanup(shared_->multi);
    shared_->multi = nullptr;
}

bool HttpClient::IsAllowedUrl(std::string_view url, std::string* why) {
    if (url.empty()) return Fail(why, "the URL is empty");
    if (url.size() > kMaxUrlLength) return Fail(why, "the URL is longer than 8192 characters");
    // The scheme picks the rule: file URLs are checked here, web URLs by UrlOpener, and any other
    // scheme is refused.
    if (IsFileUrl(url)) return IsAllowedFileUrl(url, why);
    if (StartsWithIgnoringCase(url, "http:") || StartsWithIgnoringCase(url, "https:"))
        return UrlOpener::IsAllowed(url, why);
    return Fail(why, "only http, https and file URLs are fetched");
}

std::string HttpClient::FileUrl(const std::filesystem::path& absolutePath) {
    // The qualifier is needed: a bare FileUrl would name this member and recurse.
    return engine::FileUrl(absolutePath);
}

}  // namespace engine
