#pragma once

// Calls a server turns away because it is busy, and how a client answers them.

#include <chrono>
#include <functional>

namespace com {

// Server side: while rejectNow() returns true (a modal dialog of the server is open, or it is told
// to be busy), the calls that reach this process are answered RPC_E_SERVERCALL_RETRYLATER before
// their member runs. An empty function (the default) accepts every call.
void setIncomingCallRejection(std::function<bool()> rejectNow);
bool incomingCallRejected();

// Client side: how long a call that the server turns away is sent again before it fails with
// RPC_E_CALL_REJECTED (0x80010001); zero, the default, fails at once. The waiting thread serves
// the calls that reach it meanwhile. The run time's "busy server raises an error" option.
void setServerBusyTimeout(std::chrono::milliseconds timeout);
std::chrono::milliseconds serverBusyTimeout();

}  // namespace com
