#pragma once
// Runs cloud work off the main thread: one worker thread takes the jobs in the order given, runs
// each against the current backend and hands its continuation to the main thread through the
// host's work queue, where it runs at the start of a frame. A slow or dead server therefore never
// holds up a frame. Shutdown asks a running transfer to stop and waits for the worker.
//
// Use, Run and Shutdown belong to the main thread.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/service.hpp"
#include "engine/platform/cloud_storage.hpp"

namespace engine {

class WorkQueue;

class CloudService : public Service {
public:
    // What a job gives back: the part that runs on the main thread afterwards.
    using Continuation = std::function<void()>;
    using Job = std::function<Continuation(CloudBackend&)>;

    explicit CloudService(WorkQueue& mainThread);
    ~CloudService() override;
    CloudService(const CloudService&) = delete;
    CloudService& operator=(const CloudService&) = delete;

    // Reproducible runs: Run waits until the job is over, so its continuation runs when the next
    // frame begins however long the backend took.
    bool waitsForResults = false;

    // The backend later jobs use; jobs already given keep the one they were given with.
    void Use(std::shared_ptr<CloudBackend> backend);
    const std::shared_ptr<CloudBackend>& backend() const { return backend_; }

    // Queues `job`; its continuation runs on the main thread. Without a backend, or once shut
    // down, the job never runs and `orElse` runs on the main thread at the next frame instead.
    void Run(Job job, Continuation orElse);
    // Jobs given whose continuation has not been handed to the main thread yet.
    int pending() const;

    // Set while the service shuts down: a backend's transfer polls it and gives up.
    const std::atomic<bool>& stopping() const { return *stopping_; }
    std::shared_ptr<const std::atomic<bool>> stopFlag() const { return stopping_; }

    void Shutdown(Host&) override { Stop(); }
    void Stop();

private:
    struct Queued {
        std::shared_ptr<CloudBackend> backend;
        Job job;
    };
    void Work();

    WorkQueue& mainThread_;
    std::shared_ptr<CloudBackend> backend_;
    std::shared_ptr<std::atomic<bool>> stopping_ = std::make_shared<std::atomic<bool>>(false);
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Queued> queue_;
    int unposted_ = 0;
    bool stopped_ = false;
    std::thread worker_;
};

}  // namespace engine
