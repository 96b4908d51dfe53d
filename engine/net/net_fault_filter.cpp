/*
 * Simulates a bad network between an ENet host's socket and ENet's own handling. Attach installs
 * Intercept on the host, and OnDatagram then drops, passes or holds what arrives. Held datagrams
 * wait in held_ by due time until Pump sends them to the host's own socket, where OnDatagram sees
 * them again, knows them by their sender address and restores where they came from. Without
 * regular calls to Pump, held datagrams never arrive.
 */
#include "engine/net/net_fault_filter.hpp"

#include <chrono>
#include <cstring>

#include "engine/net/enet_host_registry.hpp"

namespace engine {
namespace {

// ENet's hook is a plain function that gets the host but no user pointer, so Intercept finds its
// filter by host here.
EnetHostRegistry<NetFaultFilter>& Filters() {
    static EnetHostRegistry<NetFaultFilter> filters;
    return filters;
}

// A handed-back datagram starts with the address it first came from.
constexpr size_t kWrapBytes = sizeof(enet_uint32) + sizeof(enet_uint16);

}  // namespace

NetFaultFilter::NetFaultFilter(const NetFaultSpec& spec) : spec_(spec), random_(spec.seed) {}

NetFaultFilter::~NetFaultFilter() {
    // host_ is set only once Attach has got its socket bound, so an unattached filter touches no
    // hook. The host must still exist here, because its intercept field is written.
    if (host_) {
        Filters().Remove(host_);
        host_->intercept = next_;
    }
    if (socket_ != ENET_SOCKET_NULL) enet_socket_destroy(socket_);
}

double NetFaultFilter::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool NetFaultFilter::Attach(ENetHost* host, ENetInterceptCallback next) {
    if (!host) return false;
    socket_ = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
    if (socket_ == ENET_SOCKET_NULL) return false;
    enet_address_set_host_ip(&self_, "127.0.0.1");
    // Port 0 lets the system pick a free one; enet_socket_get_address then puts the real port into
    // self_, which OnDatagram compares senders with.
    self_.port = 0;
    if (enet_socket_bind(socket_, &self_) != 0 || enet_socket_get_address(socket_, &self_) != 0)
        return false;
    host_ = host;
    next_ = next;
    Filters().Add(host, this);
    host->intercept = &NetFaultFilter::Intercept;
    return true;
}

int NetFaultFilter::Intercept(ENetHost* host, ENetEvent* event) {
    NetFaultFilter* filter = Filters().Find(host);
    return filter ? filter->OnDatagram(host, event) : 0;
}

int NetFaultFilter::OnDatagram(ENetHost* host, ENetEvent* event) {
    const ENetAddress& from = host->receivedAddress;
    if (from.host == self_.host && from.port == self_.port) {
        // One of ours coming back: it arrives now, from where it first came.
        if (host->receivedDataLength < kWrapBytes) return 1;
        std::memcpy(&host->receivedAddress.host, host->receivedData, sizeof(enet_uint32));
        std::memcpy(&host->receivedAddress.port, host->receivedData + sizeof(enet_uint32),
                    sizeof(enet_uint16));
        host->receivedData += kWrapBytes;
        host->receivedDataLength -= kWrapBytes;
        return next_ ? next_(host, event) : 0;
    }
    // Three draws for every datagram, whatever they decide, so the sequence never drifts.
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const bool lost = unit(random_) < spec_.loss;
    const bool twice = unit(random_) < spec_.duplicate;
    // With latency 50 and jitter 10, a draw of 0.5 gives 55 ms, so 0.055 seconds.
    const double delay = (spec_.latencyMs + spec_.jitterMs * unit(random_)) / 1000.0;
    if (lost) {
        ++dropped_;
        return 1;
    }
    // The extra copy is held even when the delay is 0: the original then passes on now and the
    // copy follows at a later Pump.
    if (twice) {
        ++duplicated_;
        Hold(*host, delay);
    }
    if (delay <= 0.0) return next_ ? next_(host, event) : 0;
    ++delayed_;
    Hold(*host, delay);
    return 1;
}

void NetFaultFilter::Hold(const ENetHost& host, double delaySeconds) {
    Held held;
    held.due = Now() + delaySeconds;
    held.order = order_++;
    held.from = host.receivedAddress;
    // Copied, because ENet reuses its receive buffer for the next datagram.
    held.bytes.assign(host.receivedData, host.receivedData + host.receivedDataLength);
    held_.push(std::move(held));
}

void NetFaultFilter::Pump() {
    if (held_.empty()) return;
    if (target_.port == 0) {
        // A client's socket is bound by its first send, so its port is learnt late.
        ENetAddress bound{};
        if (enet_socket_get_address(host_->socket, &bound) != 0 || bound.port == 0) return;
        target_ = bound;
        // A socket bound to every interface reports no address one can send to, so loopback is
        // used with its port.
        if (target_.host == ENET_HOST_ANY) enet_address_set_host_ip(&target_, "127.0.0.1");
    }
    const double now = Now();
    while (!held_.empty() && held_.top().due <= now) {
        const Held& held = held_.top();
        uint8_t wrap[kWrapBytes];
        std::memcpy(wrap, &held.from.host, sizeof(enet_uint32));
        std::memcpy(wrap + sizeof(enet_uint32), &held.from.port, sizeof(enet_uint16));
        ENetBuffer buffers[2];
        buffers[0].data = wrap;
        buffers[0].dataLength = kWrapBytes;
        buffers[1].data = const_cast<uint8_t*>(held.bytes.data());
        buffers[1].dataLength = held.bytes.size();
        enet_socket_send(socket_, &target_, buffers, 2);
        held_.pop();
    }
}

}  // namespace engine
