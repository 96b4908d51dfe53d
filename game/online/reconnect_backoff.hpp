#pragma once
// How long to wait before the next try after a lost connection: 1 s, doubling to at most 30 s,
// back to 1 s once a connection holds.
#include <algorithm>

namespace Brawlmere {

class ReconnectBackoff {
public:
    static constexpr double kFirstDelaySeconds = 1.0;
    static constexpr double kLongestDelaySeconds = 30.0;

    // The delay before the next attempt; each call counts one attempt.
    double Next() {
        const double delay = std::min(kLongestDelaySeconds, next_);
        next_ = std::min(kLongestDelaySeconds, next_ * 2.0);
        ++attempts_;
        return delay;
    }
    void Reset() {
        next_ = kFirstDelaySeconds;
        attempts_ = 0;
    }
    int attempts() const { return attempts_; }

private:
    double next_ = kFirstDelaySeconds;
    int attempts_ = 0;
};

}  // namespace Brawlmere
