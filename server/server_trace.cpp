/*
 * Builds each record as text in memory and writes it out whole. A TraceLine opens the object in
 * its constructor, each Field appends a member through Key, and Finish closes it when Write hands
 * the line to the file. Without an open file Write does nothing, but Drop still counts, so
 * DropSummary works either way.
 */
#include "server/server_trace.hpp"

#include <cstdio>

#include "engine/net/protocol.hpp"

namespace brawlmere_server {

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    const bool valid = engine::protocol::IsUtf8WithoutControls(text);
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7f || (c >= 0x80 && !valid)) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c >= 0x80 ? 0xfffd : c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

TraceLine::TraceLine(std::string_view event, double t) {
    char head[64];
    std::snprintf(head, sizeof head, "{\"t\":%.3f,\"event\":", t);
    text_ = head;
    text_.append(JsonString(event));
}

// The leading comma is right for every field, since the constructor has already written "t" and
// "event".
TraceLine& TraceLine::Key(std::string_view key) {
    text_.push_back(',');
    text_.append(JsonString(key));
    text_.push_back(':');
    return *this;
}

TraceLine& TraceLine::Field(std::string_view key, std::string_view value) {
    Key(key).text_.append(JsonString(value));
    return *this;
}

TraceLine& TraceLine::Field(std::string_view key, uint64_t value) {
    Key(key).text_.append(std::to_string(value));
    return *this;
}

TraceLine& TraceLine::Field(std::string_view key, bool value) {
    Key(key).text_.append(value ? "true" : "false");
    return *this;
}

ServerTrace::~ServerTrace() {
    if (file_) std::fclose(file_);
}

bool ServerTrace::Open(const std::string& path) {
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}

void ServerTrace::Write(TraceLine line) {
    if (!file_) return;
    const std::string text = line.Finish();
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fflush(file_);  // read by tests and operators while the server runs
}

void ServerTrace::Drop(double t, std::string_view limit, uint32_t peer) {
    // std::less<> lets find take the string_view, so a string is built only on a limit's first
    // drop.
    auto it = drops_.find(limit);
    if (it == drops_.end()) it = drops_.emplace(std::string(limit), 0).first;
    ++it->second;
    Write(TraceLine("drop", t).Field("limit", limit).Field("peer", uint64_t{peer}));
}

std::string ServerTrace::DropSummary() const {
    std::string out;
    for (const auto& [limit, count] : drops_)
        out += (out.empty() ? "" : " ") + limit + "=" + std::to_string(count);
    return out.empty() ? "none" : out;
}

}  // namespace brawlmere_server
