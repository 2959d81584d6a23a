// A multiple-use local server with a Qt event loop.

#include "remotetestobject.h"

#include "com/remote/localserver.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    com::LocalServer server(argc, argv);
    server.addClass<vltest::RemoteTestObject>(QString::fromLatin1(vltest::kProgIdRemote), vltest::kClsidRemote);
    return server.run();
}
