#pragma once

// A layer of libldap's socket buffer, below its TLS layer, that waits for the socket in poll when
// a read or write would block: libldap retries a TLS handshake on a non-blocking socket at once,
// so without it a silent server keeps a processor busy for the whole time-out.

typedef struct sockbuf Sockbuf;

namespace seftldap {

// Adds the layer to `socket` (a connection's socket buffer, before TLS starts on it); false when
// libldap refuses it.
bool addWaitingLayer(Sockbuf* socket, int descriptor);

}  // namespace seftldap
