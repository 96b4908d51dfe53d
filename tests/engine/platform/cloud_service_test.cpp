// The cloud's worker thread: a slow server holds up no frame, and results come back on the main
// thread's queue.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/work_queue.hpp"
#include "engine/platform/cloud_service.hpp"
#include "engine/platform/webdav_cloud.hpp"
#include "support/local_http_server.hpp"

namespace {

using engine::CloudStatus;

TEST(CloudService, ASlowServerNeverHoldsUpTheMainThread) {
    // The answer takes 5 seconds and the client below waits 0.5, so the request ends by its time
    // limit and the 207 plays no part in the result.
    test::LocalHttpServer slow({.status = 207, .body = "", .delaySeconds = 5.0});
    ASSERT_TRUE(slow.running());
    engine::WorkQueue mainThread;
    engine::CloudService service(mainThread);
    std::string why;
    // The service's stop flag goes into the backend, so the service has to exist first.
    service.Use(
        engine::WebDavCloud::Open({slow.url("/dav/"), "u", "p", 0.5}, &why, service.stopFlag()));
    ASSERT_TRUE(service.backend()) << why;
    std::optional<CloudStatus> result;
    // The outer function runs on the worker thread; the one it returns is queued and runs inside
    // Drain. So result is touched on the main thread alone and needs no lock, while status is
    // captured by value because it is a local of the finished job.
    service.Run(
        [&](engine::CloudBackend& cloud) -> engine::CloudService::Continuation {
            const CloudStatus status = cloud.List().status;
            return [&result, status] { result = status; };
        },
        [] {});
    // Run returned at once; the frames go on while the server says nothing.
    EXPECT_EQ(service.pending(), 1);
    // Bounds the loop, so a result that never arrives fails the test instead of hanging it.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int frames = 0;
    while (!result && std::chrono::steady_clock::now() < until) {
        mainThread.Drain();
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, CloudStatus::unreachable);  // the settings' time limit ran out
    // With 5 ms a turn, a 0.5 second wait leaves room for about 100 frames. A Drain that blocked
    // on the request would leave only a few.
    EXPECT_GT(frames, 10);
}

TEST(CloudService, WithoutACloudTheFallbackRunsOnTheMainThread) {
    engine::WorkQueue mainThread;
    engine::CloudService service(mainThread);
    bool ran = false, fallback = false;
    // Use was not called, so there is no backend to pass to the job, and the fallback is queued in
    // its place.
    service.Run(
        [&](engine::CloudBackend&) -> engine::CloudService::Continuation {
            ran = true;
            return {};
        },
        [&] { fallback = true; });
    EXPECT_FALSE(fallback);  // never from inside Run
    mainThread.Drain();
    EXPECT_TRUE(fallback);
    EXPECT_FALSE(ran);
}

TEST(CloudService, StoppingAbortsATransferUnderWay) {
    // The server answers after 20 seconds and the client's limit is 60, so only an abort can end
    // the transfer within the 10 seconds allowed below.
    test::LocalHttpServer slow({.status = 207, .body = "", .delaySeconds = 20.0});
    engine::WorkQueue mainThread;
    auto service = std::make_unique<engine::CloudService>(mainThread);
    std::string why;
    service->Use(
        engine::WebDavCloud::Open({slow.url("/dav/"), "u", "p", 60}, &why, service->stopFlag()));
    service->Run(
        [](engine::CloudBackend& cloud) -> engine::CloudService::Continuation {
            cloud.List();
            return {};
        },
        [] {});
    while (slow.requests() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The clock starts once the server has seen the request, so the time measured is that of
    // stopping a transfer and not an idle worker.
    const auto start = std::chrono::steady_clock::now();
    service.reset();  // the quit path
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

}  // namespace
