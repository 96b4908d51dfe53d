#pragma once
// The server's own record: one JSON object a line (connects, joins, leaves, refusals and drops
// with the limit that dropped them, the periodic status), and the counters of every drop that
// the status line shows.
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>

namespace brawlmere_server {

// Builds one line: Field() calls in order, then Write.
class TraceLine {
public:
    TraceLine(std::string_view event, double t);
    TraceLine& Field(std::string_view key, std::string_view value);
    TraceLine& Field(std::string_view key, const char* value) {
        return Field(key, std::string_view(value));
    }
    TraceLine& Field(std::string_view key, uint64_t value);
    TraceLine& Field(std::string_view key, int value) {
        return Field(key, static_cast<uint64_t>(value < 0 ? 0 : value));
    }
    TraceLine& Field(std::string_view key, bool value);
    std::string Finish() { return text_ + "}\n"; }

private:
    TraceLine& Key(std::string_view key);
    std::string text_;
};

class ServerTrace {
public:
    ServerTrace() = default;
    ~ServerTrace();
    ServerTrace(const ServerTrace&) = delete;
    ServerTrace& operator=(const ServerTrace&) = delete;

    bool Open(const std::string& path);  // false (and no trace) when the file cannot be made
    void Write(TraceLine line);

    // A drop by the named limit: counted always, traced with the peer.
    void Drop(double t, std::string_view limit, uint32_t peer);
    const std::map<std::string, uint64_t, std::less<>>& drops() const { return drops_; }
    std::string DropSummary() const;  // "limit=count ..." or "none"

private:
    std::FILE* file_ = nullptr;
    std::map<std::string, uint64_t, std::less<>> drops_;
};

// A JSON string literal of any bytes: invalid UTF-8 comes out as \ufffd, never raw.
std::string JsonString(std::string_view text);

}  // namespace brawlmere_server
