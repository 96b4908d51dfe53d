/*
 * Runs HttpClient against a local server, file URLs and URLs it must refuse. Get only starts a
 * request; the response travels through the WorkQueue and its callback runs inside Drain, so each
 * test has to drain the queue to see an answer. A request that is cancelled, or whose client is
 * stopped or destroyed first, must not call back. The queue is declared before the client in these
 * tests, so it outlives it.
 */
#include "engine/platform/http_client.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <thread>

#include "engine/core/work_queue.hpp"
#include "support/local_http_server.hpp"
#include "support/temp_directory.hpp"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Drains the queue as a frame loop would until the callback ran or the time is up.
std::optional<HttpResponse> Fetch(HttpClient& client, engine::WorkQueue& queue, HttpRequest request,
                                  double maxSeconds = 10.0) {
    std::optional<HttpResponse> result;
    client.Get(std::move(request), [&](const HttpResponse& r) { result = r; });
    const auto start = Clock::now();
    // The callback runs in Drain on this thread, so result needs no lock. If the time runs out
    // first, the function returns nullopt, which the tests treat as no answer at all.
    while (!result && SecondsSince(start) < maxSeconds) {
        queue.Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return result;
}

// errorHas is looked at only when ok is false. Status 0 stands for a request that ended before a
// status arrived.
struct ServerCase {
    const char* name;
    test::LocalHttpServer::Reply reply;
    double timeoutSeconds;
    bool ok;
    long status;
    const char* errorHas;
    bool tooLarge;
};

std::ostream& operator<<(std::ostream& out, const ServerCase& c) {
    return out << c.name;
}

class HttpServerReply : public testing::TestWithParam<ServerCase> {};

TEST_P(HttpServerReply, EndsAsTheServerAnswered) {
    const ServerCase& c = GetParam();
    test::LocalHttpServer server(c.reply);
    ASSERT_TRUE(server.running());
    engine::WorkQueue queue;
    HttpClient client(queue);
    const auto start = Clock::now();
    // The request carries the URL, the time limit and a body limit of 64 * 1024 = 65536 bytes.
    const auto response = Fetch(client, queue, {server.url(), c.timeoutSeconds, 64 * 1024});
    ASSERT_TRUE(response.has_value()) << "no answer at all";
    EXPECT_EQ(response->ok, c.ok) << response->error;
    EXPECT_EQ(response->status, c.status);
    EXPECT_EQ(response->tooLarge, c.tooLarge);
    if (c.ok) {
        EXPECT_EQ(response->body, c.reply.body);
        EXPECT_TRUE(response->error.empty());
    } else {
        // A failed response brings no body, even if the server sent one, such as the nope of the
        // 404 case.
        EXPECT_TRUE(response->body.empty());
        EXPECT_NE(response->error.find(c.errorHas), std::string::npos) << response->error;
    }
    // A slow server is given up on at the time limit, not when it finally answers.
    EXPECT_LT(SecondsSince(start), c.timeoutSeconds + 2.0);
    EXPECT_EQ(client.pending(), 0u);
}

// The body limit is inclusive: 65536 bytes pass and 65537 fail. The oversized cases still report
// status 200, so ok and not the status tells success from failure. The text imed out matches
// whichever case the first letter has.
INSTANTIATE_TEST_SUITE_P(
    HttpClient, HttpServerReply,
    testing::Values(
        ServerCase{"Ok", {200, R"({"seconds_before_ad": 30})"}, 10.0, true, 200, "", false},
        ServerCase{"EmptyBody", {200, ""}, 10.0, true, 200, "", false},
        ServerCase{
            "BodyAtTheLimit", {200, std::string(64 * 1024, 'x')}, 10.0, true, 200, "", false},
        ServerCase{"BodyOverTheLimit",
                   {200, std::string(64 * 1024 + 1, 'x')},
                   10.0,
                   false,
                   200,
                   "larger than 64 KiB",
                   true},
        ServerCase{"UnannouncedBodyOverTheLimit",
                   {200, std::string(200 * 1024, 'x'), "text/plain", 0.0, false},
                   10.0,
                   false,
                   200,
                   "larger than 64 KiB",
                   true},
        ServerCase{"ServerError", {500, "{}"}, 10.0, false, 500, "HTTP status 500", false},
        ServerCase{"NotFound", {404, "nope"}, 10.0, false, 404, "HTTP status 404", false},
        ServerCase{
            "TooSlow", {200, "{}", "application/json", 20.0}, 0.3, false, 0, "imed out", false}),
    [](const testing::TestParamInfo<ServerCase>& info) { return std::string(info.param.name); });

TEST(HttpClient, ReadsFileUrlsAndReportsMissingFiles) {
    test::TempDirectory dir;
    const auto file = dir / "a folder with spaces" / "remote settings.json";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << R"({"online_only": true})";
    engine::WorkQueue queue;
    HttpClient client(queue);

    // Spaces have to be escaped in the URL and turned back into the real path when it is read.
    const std::string url = HttpClient::FileUrl(file);
    EXPECT_EQ(url.find(' '), std::string::npos) << url;
    auto response = Fetch(client, queue, {url});
    ASSERT_TRUE(response.has_value());
    EXPECT_TRUE(response->ok) << response->error;
    EXPECT_EQ(response->body, R"({"online_only": true})");

    response = Fetch(client, queue, {HttpClient::FileUrl(dir / "missing.json")});
    ASSERT_TRUE(response.has_value());
    EXPECT_FALSE(response->ok);
    EXPECT_FALSE(response->error.empty());
}

TEST(HttpClient, RefusedUrlsFailOnTheMainThreadLaterNeverInsideGet) {
    engine::WorkQueue queue;
    HttpClient client(queue);
    for (const char* url :
         {"", "ftp://127.0.0.1/x", "file://otherhost/etc/passwd", "gopher://a",
          "http://user:pw@127.0.0.1/", "https://exa mple.com/", "javascript:alert(1)"}) {
        bool called = false;
        HttpResponse seen;
        client.Get({url}, [&](const HttpResponse& r) {
            called = true;
            seen = r;
        });
        // The callback must not run inside Get, so callers can finish their own setup first. One
        // Drain straight after is enough, which means the refusal is already queued when Get
        // returns.
        EXPECT_FALSE(called) << url;
        queue.Drain();
        EXPECT_TRUE(called) << url;
        EXPECT_FALSE(seen.ok) << url;
        EXPECT_NE(seen.error.find("refused"), std::string::npos) << url << ": " << seen.error;
    }
    // A time limit that would mean "forever" to libcurl is refused too.
    bool called = false;
    client.Get({"http://127.0.0.1:1/", 0.0}, [&](const HttpResponse& r) { called = !r.ok; });
    queue.Drain();
    EXPECT_TRUE(called);
}

// The server replies after 0.2 s, so draining for 0.6 s gives a late result ample time to show up.
// The pending count drops at once, not when the transfer ends.
TEST(HttpClient, ACancelledRequestNeverCallsBack) {
    test::LocalHttpServer server({200, "{}", "application/json", 0.2});
    engine::WorkQueue queue;
    HttpClient client(queue);
    bool called = false;
    const auto id = client.Get({server.url(), 5.0}, [&](const HttpResponse&) { called = true; });
    client.Cancel(id);
    EXPECT_EQ(client.pending(), 0u);
    const auto start = Clock::now();
    while (SecondsSince(start) < 0.6) {
        queue.Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(called);
    // The client goes on serving others.
    const auto response = Fetch(client, queue, {server.url(), 5.0});
    ASSERT_TRUE(response.has_value());
    EXPECT_TRUE(response->ok) << response->error;
}

// Neither the server's 20 s delay nor the 30 s limit can end this request within a second, so only
// an abort passes.
TEST(HttpClient, StopAbortsARunningRequestAtOnce) {
    test::LocalHttpServer server({200, "{}", "application/json", 20.0});
    engine::WorkQueue queue;
    HttpClient client(queue);
    bool called = false;
    auto start = Clock::now();
    client.Get({server.url(), 30.0}, [&](const HttpResponse&) { called = true; });
    EXPECT_LT(SecondsSince(start), 0.5) << "Get must not wait for the transfer";
    // Let the transfer reach the server before stopping.
    while (server.requests() == 0 && SecondsSince(start) < 5.0)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    start = Clock::now();
    client.Stop();
    EXPECT_LT(SecondsSince(start), 1.0);
    queue.Drain();
    EXPECT_FALSE(called);
    // Requests after the stop fail instead of starting a worker again.
    client.Get({server.url()}, [&](const HttpResponse& r) { called = !r.ok; });
    // called is still false here, so it turns true only if the failure reaches the callback with
    // ok false.
    queue.Drain();
    EXPECT_TRUE(called);
}

// The client dies after the worker had time to post but before the queue is drained, so a finished
// result can still be waiting when its owner is gone.
TEST(HttpClient, ResultsPostedAfterTheClientIsGoneAreDropped) {
    test::TempDirectory dir;
    std::ofstream(dir / "a.json") << "{}";
    engine::WorkQueue queue;
    bool called = false;
    {
        HttpClient client(queue);
        client.Get({HttpClient::FileUrl(dir / "a.json")},
                   [&](const HttpResponse&) { called = true; });
        // Wait for the worker to post, without draining.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    queue.Drain();
    EXPECT_FALSE(called);
}

}  // namespace
