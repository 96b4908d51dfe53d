/*
 * Turns the --net-faults text into a NetFaultSpec, cutting it at commas and each item at its first
 * equals sign. Keys left out keep their defaults, a repeated key overwrites the earlier value, and
 * the first bad item ends the parse with a message.
 */
#include "engine/net/net_fault_spec.hpp"

#include <charconv>

namespace engine {
namespace {

constexpr double kMaxLatencyMs = 10000.0;

bool ParseNumber(std::string_view text, double low, double high, double& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    // The number must use up the whole text, so "50ms" is refused at the m. An empty value fails
    // in from_chars, and a NaN fails the range test.
    return ec == std::errc() && p == end && out >= low && out <= high;
}

}  // namespace

std::optional<NetFaultSpec> ParseNetFaults(std::string_view text, std::string& error) {
    NetFaultSpec spec;
    // Empty text skips the loop and gives the default spec. A trailing comma, as in "loss=0.1,",
    // leaves one more empty item, which is refused as an unknown key.
    for (bool more = !text.empty(); more;) {
        const size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        more = comma != std::string_view::npos;
        text = more ? text.substr(comma + 1) : std::string_view{};
        const size_t equals = item.find('=');
        const std::string_view key = item.substr(0, equals);
        const std::string_view value =
            equals == std::string_view::npos ? std::string_view{} : item.substr(equals + 1);
        double n = 0.0;
        bool ok = false;
        if (key == "loss" || key == "dup") {
            ok = ParseNumber(value, 0.0, 1.0, n);
            (key == "loss" ? spec.loss : spec.duplicate) = n;
        } else if (key == "latency" || key == "jitter") {
            ok = ParseNumber(value, 0.0, kMaxLatencyMs, n);
            (key == "latency" ? spec.latencyMs : spec.jitterMs) = static_cast<int>(n);
        } else if (key == "seed") {
            ok = ParseNumber(value, 0.0, 4294967295.0, n);
            spec.seed = static_cast<uint32_t>(n);
        } else {
            error = "unknown network fault \"" + std::string(key) +
                    "\" (loss, dup, latency, jitter, seed)";
            return std::nullopt;
        }
        if (!ok) {
            error = "bad network fault \"" + std::string(item) +
                    "\" (loss and dup 0 to 1, latency and jitter 0 to 10000 ms)";
            return std::nullopt;
        }
    }
    return spec;
}

}  // namespace engine
