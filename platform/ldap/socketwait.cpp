#include "ldap/socketwait.h"

#include <lber.h>

#include <cerrno>
#include <cstdint>

#include <poll.h>

namespace seftldap {

namespace {

// How long one read or write waits for the socket before it answers "would block": libldap then
// checks its own time-out and asks again, and a socket shut down at the deadline ends the wait.
constexpr int kWaitSliceMs = 100;

int descriptorOf(const Sockbuf_IO_Desc* layer) { return int(reinterpret_cast<intptr_t>(layer->sbiod_pvt)); }

// Runs `io` once more when it would block and the socket becomes ready within the slice.
template <class Io>
ber_slen_t waitingFor(const Sockbuf_IO_Desc* layer, short events, Io&& io) {
    const ber_slen_t n = io();
    if (n >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
        return n;
    pollfd ready{descriptorOf(layer), events, 0};
    if (::poll(&ready, 1, kWaitSliceMs) <= 0) {
        errno = EAGAIN;
        return -1;
    }
    return io();
}

int setup(Sockbuf_IO_Desc* layer, void* descriptor) {
    layer->sbiod_pvt = descriptor;
    return 0;
}

int control(Sockbuf_IO_Desc* layer, int option, void* argument) { return LBER_SBIOD_CTRL_NEXT(layer, option, argument); }

ber_slen_t readWaiting(Sockbuf_IO_Desc* layer, void* buffer, ber_len_t length) {
    return waitingFor(layer, POLLIN, [&] { return LBER_SBIOD_READ_NEXT(layer, buffer, length); });
}

ber_slen_t writeWaiting(Sockbuf_IO_Desc* layer, void* buffer, ber_len_t length) {
    return waitingFor(layer, POLLOUT, [&] { return LBER_SBIOD_WRITE_NEXT(layer, buffer, length); });
}

Sockbuf_IO waitingLayer{setup, nullptr, control, readWaiting, writeWaiting, nullptr};

}  // namespace

bool addWaitingLayer(Sockbuf* socket, int descriptor) {
    // At the transport level before TLS is added there: the TLS layer goes above it.
    return ber_sockbuf_add_io(socket, &waitingLayer, LBER_SBIOD_LEVEL_TRANSPORT,
                              reinterpret_cast<void*>(intptr_t(descriptor))) == 0;
}

}  // namespace seftldap
