/*
 * Turns the argument list into a ServerOptions in one left-to-right pass, and holds the usage
 * text. It starts from the struct's defaults and overwrites a field for each flag it meets, so a
 * flag given twice keeps its last value. The first bad argument ends the pass with nullopt and a
 * message in `error`, and the options read so far are discarded.
 */
#include "server/server_options.hpp"

#include <charconv>

#include "server/room_directory.hpp"

namespace brawlmere_server {

// The defaults quoted here (port 7777, 15 and 30 seconds, the 20 s window) are plain text:
// changing one in the headers means changing it here too.
const char* const kServerUsage =
    "usage: brawlmere-server [--bind ADDRESS] [--port N] [--port-file FILE] [--region TOKEN]\n"
    "                        [--trace FILE] [--max-peers N] [--max-peers-per-address N]\n"
    "                        [--max-connects-per-address N] [--seat-hold S] [--rejoin-window S]\n"
    "                        [--net-faults SPEC] [--redis HOST:PORT --public-address HOST:PORT]\n"
    "  --bind      the address to listen on (default 127.0.0.1; 0.0.0.0 for every interface)\n"
    "  --port      the UDP port (default 7777; 0 picks a free one)\n"
    "  --port-file writes the port listened on to FILE once it is open\n"
    "  --region    the region token the server tells its clients (default none)\n"
    "  --trace     writes one JSON line per connect, join, leave, refusal and drop to FILE\n"
    "  --max-peers, --max-peers-per-address, --max-connects-per-address (per 20 s)\n"
    "              raise or lower the connection limits\n"
    "  --seat-hold, --rejoin-window  seconds a dropped player's seat is held (default 15) and it\n"
    "              may come back into its room (default 30)\n"
    "  --redis     joins the region's cluster: the servers sharing a Redis share their rooms\n"
    "  --public-address  the HOST:PORT clients reach this server on (with --redis)\n"
    "  --net-faults loss=P,latency=MS,jitter=MS,dup=P,seed=N  spoils arriving datagrams (tests)\n";

namespace {

// Accepts only a whole decimal number within [low, high]. from_chars stops at the first character
// that is not a digit, so `p == end` is what refuses "80x"; empty text and overflow give an error
// code. `out` may hold an out-of-range value after a failure, such as 70000 for a port, so callers
// read it only after true.
bool ParseCount(const std::string& text, long low, long high, long& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && out >= low && out <= high;
}

}  // namespace

std::optional<ServerOptions> ParseServerOptions(const std::vector<std::string>& args,
                                                std::string& error) {
    ServerOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--help" || flag == "-h") {
            options.help = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            // Names are not checked yet, so a last argument starting with "--" is told it lacks a
            // value even when no such flag exists; anything else is called unknown.
            error = flag.rfind("--", 0) == 0 ? flag + " needs a value" : "unknown argument " + flag;
            return std::nullopt;
        }
        const std::string& value = args[++i];
        long n = 0;
        if (flag == "--bind") {
            options.bind = value;
        } else if (flag == "--port") {
            // The comma operator sets `error` first, then makes nullopt the value returned;
            // several branches below use the same form.
            if (!ParseCount(value, 0, 65535, n)) return error = "bad --port " + value, std::nullopt;
            options.port = static_cast<int>(n);
        } else if (flag == "--port-file") {
            options.portFile = value;
        } else if (flag == "--region") {
            if (value.size() > engine::protocol::kMaxRegionBytes)
                return error = "--region is too long", std::nullopt;
            options.region = value;
        } else if (flag == "--trace") {
            options.trace = value;
        } else if (flag == "--max-peers") {
            if (!ParseCount(value, 1, 4095, n))
                return error = "bad --max-peers " + value, std::nullopt;
            options.limits.maxPeers = static_cast<size_t>(n);
        } else if (flag == "--max-peers-per-address") {
            if (!ParseCount(value, 1, 4095, n))
                return error = "bad --max-peers-per-address " + value, std::nullopt;
            options.limits.maxPeersPerAddress = static_cast<size_t>(n);
        } else if (flag == "--max-connects-per-address") {
            if (!ParseCount(value, 1, 1000000, n))
                return error = "bad --max-connects-per-address " + value, std::nullopt;
            options.limits.maxConnectsPerWindow = static_cast<size_t>(n);
        } else if (flag == "--redis" || flag == "--public-address") {
            // A public port of 0 stands for the one the server listens on.
            const bool portZero = flag == "--public-address" && value.ends_with(":0") &&
                                  IsServerAddress(value.substr(0, value.size() - 1) + "1");
            // For a public address ending in ":0" the check above ran with the 0 swapped for a 1:
            // HOST:0 is tested as HOST:1, so the host part is still verified. `value` itself is
            // stored with its 0.
            if (!IsServerAddress(value) && !portZero)
                return error = flag + " wants HOST:PORT, not " + value, std::nullopt;
            (flag == "--redis" ? options.redis : options.publicAddress) = value;
        } else if (flag == "--net-faults") {
            std::string why;
            options.netFaults = engine::ParseNetFaults(value, why);
            if (!options.netFaults) return error = "--net-faults: " + why, std::nullopt;
        } else if (flag == "--seat-hold" || flag == "--rejoin-window") {
            // Whole seconds up to an hour; 0 is allowed, and "1.5" is refused because parsing
            // stops at the dot.
            if (!ParseCount(value, 0, 3600, n))
                return error = "bad " + flag + " " + value, std::nullopt;
            (flag == "--seat-hold" ? options.limits.seatHoldSeconds
                                   : options.limits.rejoinWindowSeconds) = static_cast<double>(n);
        } else {
            error = "unknown argument " + flag;
            return std::nullopt;
        }
    }
    // Checked after the loop so that the two flags may come in either order; it fails when exactly
    // one was given.
    if (options.redis.empty() != options.publicAddress.empty()) {
        error = "--redis and --public-address go together";
        return std::nullopt;
    }
    return options;
}

}  // namespace brawlmere_server
