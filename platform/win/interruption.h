#pragma once

#include <QObject>

#include <functional>

namespace win {

// Ctrl-C, a closed terminal and a logout (SIGINT, SIGHUP, SIGTERM) as a request to stop at the
// next point where the program's work is whole, as its Cancel stops it. catchInterruptions()
// installs the handlers, once per process; they only record the request and wake the event
// loops that watch for it, so the program ends on its own paths (locks released, transactions
// rolled back or committed).
void catchInterruptions();

// The signal that asked the program to stop, 0 while none did.
int interruptionSignal();
inline bool interruptRequested() { return interruptionSignal() != 0; }

// The exit code of a program that stopped on a request: 128 + the signal, as a shell reports it.
int interruptedExitCode();

// Calls `stop` in `context`'s thread once a request comes (soon, when one came already), as
// the window's Cancel; nothing after `context` has gone. Catches interruptions.
void onInterruption(QObject* context, std::function<void()> stop);

}  // namespace win
