#pragma once
// Polls a condition until it holds or the time is up.
#include <chrono>
#include <functional>
#include <thread>

namespace test {

// True once `done` holds, false when `limit` passed first.
inline bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit,
                      std::chrono::milliseconds step = std::chrono::milliseconds(20)) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(step);
    }
    return true;
}

}  // namespace test
