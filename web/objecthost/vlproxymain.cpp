// VlProxy: the object host. COM starts one process per connector a client
// creates; it serves that connector and ends with it.

#include "connector.h"

#include "com/remote/localserver.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    com::LocalServer server(argc, argv);
    server.addClass<vlproxy::Connector>(QString::fromLatin1(vlproxy::Connector::kProgId), vlproxy::Connector::kClsid,
                                        com::Instancing::SingleUse);
    return server.run();
}
