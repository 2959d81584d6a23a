// A single-use local server without Qt event loop. With -ExitAtStart it ends
// before it is ready, as a server that cannot start. With VL_COM_TEST_SQUAT_LIVENESS
// in the environment, a folder holding a file lies at its liveness socket's path
// before it starts, as another program of the user could put there.

#include "remotetestobject.h"

#include "com/remote/livenessresponder.h"
#include "com/remote/localserver.h"

#include <QDir>
#include <QFile>

#include <cstring>

#include <unistd.h>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-ExitAtStart") == 0)
            return 3;
    if (qEnvironmentVariableIsSet("VL_COM_TEST_SQUAT_LIVENESS")) {
        const QString squatted = com::remote::livenessSocketPath(::getpid());
        QDir().mkpath(squatted);
        QFile inside(squatted + QStringLiteral("/kept"));
        if (!inside.open(QIODevice::WriteOnly))
            return 4;
    }
    com::LocalServer server(argc, argv);
    server.addClass<vltest::RemoteTestObject>(QString::fromLatin1(vltest::kProgIdHost), vltest::kClsidHost,
                                              com::Instancing::SingleUse);
    return server.run();
}
