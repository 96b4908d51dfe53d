/*
 * Serves one connection at a time on a background thread, which the constructor starts once the
 * socket is listening. Serve accepts a client, Answer reads the request head and sends the canned
 * reply, and Serve closes the connection. The destructor sets stop_, which the loops recheck, then
 * joins the thread and closes the listener.
 */
#include "support/local_http_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace test {
namespace {

using Clock = std::chrono::steady_clock;
// Longest single poll or sleep; the waiting loops look at stop_ and their deadline again after
// each slice.
constexpr int kSliceMilliseconds = 20;

const char* Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        default:
            return "Status";
    }
}

}  // namespace

LocalHttpServer::LocalHttpServer(Reply reply, double lifetimeSeconds) : reply_(std::move(reply)) {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname below writes the chosen one back into
    // address.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 8) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(listener_);
        // Keeps the destructor from closing the descriptor a second time; port_ is still 0, so
        // running() stays false.
        listener_ = -1;
        return;
    }
    port_ = ntohs(address.sin_port);
    // Started last, because Serve uses listener_ as soon as it runs.
    thread_ = std::thread([this, lifetimeSeconds] { Serve(lifetimeSeconds); });
}

LocalHttpServer::~LocalHttpServer() {
    stop_ = true;
    // Join before closing: until Serve returns, it may still poll or accept on listener_. After a
    // failed setup there is no thread to join.
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) close(listener_);
}

std::string LocalHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LocalHttpServer::Serve(double lifetimeSeconds) {
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(lifetimeSeconds));
    while (!stop_ && Clock::now() < end) {
        pollfd waiting{listener_, POLLIN, 0};
        if (poll(&waiting, 1, kSliceMilliseconds) <= 0) continue;
        const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        Answer(client);
        close(client);
    }
}

void LocalHttpServer::Answer(int client) {
    // Read the request head (bounded), then wait out the delay in slices so a stop is prompt.
    std::string head;
    char buffer[1024];
    const auto readUntil = Clock::now() + std::chrono::seconds(2);
    // The search covers all of head, so a blank line split across two reads is still found.
    // Reaching the size or time bound also ends the loop, and the reply is then sent anyway.
    while (!stop_ && head.find("\r\n\r\n") == std::string::npos && head.size() < 16384 &&
           Clock::now() < readUntil) {
        pollfd readable{client, POLLIN, 0};
        if (poll(&readable, 1, kSliceMilliseconds) <= 0) continue;
        const ssize_t n = recv(client, buffer, sizeof buffer, 0);
        // The client closed or failed before completing its head, so it gets no reply and isn't
        // counted.
        if (n <= 0) return;
        head.append(buffer, static_cast<size_t>(n));
    }
    ++requests_;
    const auto answerAt = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(reply_.delaySeconds));
    while (!stop_ && Clock::now() < answerAt)
        std::this_thread::sleep_for(std::chrono::milliseconds(kSliceMilliseconds));
    if (stop_) return;
    const std::string response =
        "HTTP/1.1 " + std::to_string(reply_.status) + " " + Reason(reply_.status) +
        "\r\nContent-Type: " + reply_.contentType +
        (reply_.announceLength ? "\r\nContent-Length: " + std::to_string(reply_.body.size())
                               : std::string()) +
        "\r\nConnection: close\r\n\r\n" + reply_.body;
    size_t sent = 0;
    // send may take only part of the response, so sent marks where the next call resumes. With
    // MSG_NOSIGNAL a client that hung up gives an error here instead of a SIGPIPE that would end
    // the test process.
    while (sent < response.size() && !stop_) {
        const ssize_t n =
            send(client, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

}  // namespace test
