/*
 * Registers two creatable classes with the COM local server, giving for each its ProgID, CLSID and
 * description; multi-use instancing lets one running broker process serve the requests of several
 * clients.
 */
#include "brokerclasses.h"

#include "baredialog.h"
#include "guiservice.h"

#include "vlguiservices/classids.h"

#include "com/remote/localserver.h"

namespace vlguiservices {

void addBrokerClasses(com::LocalServer& server) {
    server.addClass<GUIService>(QString::fromUtf16(kProgIdGUIService), kClsidGUIService, com::Instancing::MultiUse,
                                QStringLiteral("Dialog broker"));
    server.addClass<BareDialog>(QString::fromUtf16(kProgIdDialog), kClsidDialog, com::Instancing::MultiUse,
                                QStringLiteral("Interface Only that must be implemented by sub-GUI components"));
}

}  // namespace vlguiservices
