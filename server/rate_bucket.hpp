#pragma once
// A token bucket: `rate` a second sustained, up to `burst` at once.
#include <algorithm>

namespace brawlmere_server {

class RateBucket {
public:
    RateBucket(double rate, double burst) : rate_(rate), burst_(burst), tokens_(burst) {}

    // Takes `cost` tokens at time `now` (seconds); false when the bucket cannot pay.
    bool Take(double now, double cost) {
        tokens_ = std::min(burst_, tokens_ + (now - last_) * rate_);
        last_ = now;
        if (tokens_ < cost) return false;
        tokens_ -= cost;
        return true;
    }
    void Start(double now) { last_ = now; }

private:
    double rate_;
    double burst_;
    double tokens_;
    double last_ = 0.0;
};

}  // namespace brawlmere_server
