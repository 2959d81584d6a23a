// A single-use local server without Qt event loop. With -ExitAtStart it ends
// before it is ready, as a server that cannot start.

#include "remotetestobject.h"

#include "com/remote/localserver.h"

#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-ExitAtStart") == 0)
            return 3;
    com::LocalServer server(argc, argv);
    server.addClass<vltest::RemoteTestObject>(QString::fromLatin1(vltest::kProgIdHost), vltest::kClsidHost,
                                              com::Instancing::SingleUse);
    return server.run();
}
