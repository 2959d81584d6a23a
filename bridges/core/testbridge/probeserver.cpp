// The local server of VlTestBridge.RemoteProbe: probes in a process of their
// own, for the natives' calls on objects of another process.

#include "probe.h"

#include "com/remote/localserver.h"

int main(int argc, char** argv) {
    com::LocalServer server(argc, argv);
    server.addClass<bridgetest::Probe>(QStringLiteral("VlTestBridge.RemoteProbe"), bridgetest::kClsidRemoteProbe);
    return server.run();
}
