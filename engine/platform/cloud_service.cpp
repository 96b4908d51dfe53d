/*
 * Moves each job through a mutex-guarded queue to a worker thread that the first job starts, and
 * brings its continuation back through the main thread's work queue. One condition variable serves
 * both directions: it wakes the worker for a new job or a stop, and a waiting Run once the
 * unposted count is zero. Stop is final, since later jobs go straight to their fallback.
 */
#include "engine/platform/cloud_service.hpp"

#include <utility>

#include "engine/core/work_queue.hpp"

namespace engine {

std::string_view CloudStatusName(CloudStatus status) {
    switch (status) {
        case CloudStatus::ok:
            return "ok";
        case CloudStatus::notFound:
            return "not_found";
        case CloudStatus::conflict:
            return "conflict";
        case CloudStatus::denied:
            return "denied";
        case CloudStatus::unreachable:
            return "unreachable";
        case CloudStatus::tooLarge:
            return "too_large";
        case CloudStatus::failed:
            return "failed";
    }
    return "failed";
}

bool CloudBackend::IsAllowedName(std::string_view name) {
    if (name.empty() || name.size() > 200 || name.front() == '.' || name.front() == ' ')
        return false;
    // Neither slash nor backslash is in the set, so a name cannot hold a path: a/b fails at its
    // second character.
    for (const char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-' || c == '(' ||
                           c == ')' || c == '+' || c == ' ';
        if (!plain) return false;
    }
    return name != "..";
}

CloudService::CloudService(WorkQueue& mainThread) : mainThread_(mainThread) {}

CloudService::~CloudService() {
    Stop();
}

void CloudService::Use(std::shared_ptr<CloudBackend> backend) {
    backend_ = std::move(backend);
}

void CloudService::Run(Job job, Continuation orElse) {
    // The fallback is posted rather than called, so it reaches the caller by the same route as a
    // finished job's continuation.
    if (stopped_ || !backend_) {
        mainThread_.Post(std::move(orElse));
        return;
    }
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({backend_, std::move(job)});
        ++unposted_;
    }
    if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
    changed_.notify_all();
    if (waitsForResults) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return unposted_ == 0 || stopped_; });
    }
}

int CloudService::pending() const {
    std::lock_guard lock(mutex_);
    return unposted_;
}

void CloudService::Work() {
    for (;;) {
        Queued next;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return stopped_ || !queue_.empty(); });
            if (stopped_) return;
            next = std::move(queue_.front());
            queue_.pop_front();
        }
        // The job runs with the mutex free, so Run can queue more and pending can answer during a
        // slow transfer.
        Continuation done = next.job(*next.backend);
        {
            std::lock_guard lock(mutex_);
            // Posted under the lock, so Stop never leaves a continuation half handed over.
            if (!stopped_ && done) mainThread_.Post(std::move(done));
            --unposted_;
        }
        changed_.notify_all();
    }
}

void CloudService::Stop() {
    {
        std::lock_guard lock(mutex_);
        if (stopped_) return;
        stopped_ = true;
        queue_.clear();
    }
    // Raised before the join, so a transfer that polls the flag can give up early; the join lasts
    // until the running job returns.
    stopping_->store(true);
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
}

}  // namespace engine
