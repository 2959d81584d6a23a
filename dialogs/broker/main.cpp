// VlGUIServices: the dialog broker, a local server started by COM when a
// client first creates VlGUIServices.GUIService. Components it creates load
// into this process; it ends when no client holds any of its objects and no
// window of it is open.

#include "brokerclasses.h"

#include "com/remote/localserver.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    com::LocalServer server(argc, argv);
    vlguiservices::addBrokerClasses(server);
    return server.run();
}
