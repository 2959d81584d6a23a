#pragma once

// The client side of local servers: createObject reaches a class registered
// with LocalServer32 through activateLocalServer.

#include "com/dispatchable.h"
#include "com/registration.h"

#include <chrono>

namespace com::remote {

// Connects to the running server that offers the class, or starts the
// registered program (its command line: the program, then its arguments, e.g.
// "-Embedding") and waits until it is ready; asks it for a new object and
// returns the proxy. A program that cannot be started, ends or does not get
// ready in the time limit raises error 429 (the reason, CO_E_SERVER_EXEC_FAILURE
// and what failed, is logged on "vl.com.remote"). What the class's factory
// raises in the server passes through.
Ptr<Dispatchable> activateLocalServer(const ClassRegistration& registration);

// How long a started server may take to get ready (default 30 s).
void setServerStartTimeout(std::chrono::milliseconds limit);
std::chrono::milliseconds serverStartTimeout();

}  // namespace com::remote
