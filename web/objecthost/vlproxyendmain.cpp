// VlProxyEnd: started by the host at its end on Windows NT 4.0; once the host
// has gone it switches the system debugger's crash notification back on. It
// shows nothing and ignores every failure.

#include "debuggernotification.h"

#include <chrono>
#include <thread>

int main() {
    std::this_thread::sleep_for(std::chrono::milliseconds(10000));
    if (vlproxy::canReadVisualNotification())
        vlproxy::setVisualNotification(1);
    return 0;
}
