// VlGUIServices: the dialog broker, a local server started by COM when a
// client first creates VlGUIServices.GUIService. Components it creates load
// into this process; it ends when no client holds any of its objects and no
// window of it is open.

#include "baredialog.h"
#include "guiservice.h"

#include "vlguiservices/classids.h"

#include "com/remote/localserver.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    com::LocalServer server(argc, argv);
    server.addClass<vlguiservices::GUIService>(QString::fromUtf16(vlguiservices::kProgIdGUIService),
                                               vlguiservices::kClsidGUIService, com::Instancing::MultiUse,
                                               QStringLiteral("Dialog broker"));
    server.addClass<vlguiservices::BareDialog>(QString::fromUtf16(vlguiservices::kProgIdDialog), vlguiservices::kClsidDialog,
                                               com::Instancing::MultiUse,
                                               QStringLiteral("Interface Only that must be implemented by sub-GUI components"));
    return server.run();
}
