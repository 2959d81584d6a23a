/*
 * Declares the library's COM module with its two classes, tying each name to a C++ class and class
 * ID.
 */
#include "classids.h"
#include "connector.h"
#include "yllogondlg.h"

#include "com/module.h"

using namespace plexorintegration;

COM_MODULE(PlexorIntegration,
           COM_CLASS("PlexorIntegration.Connector", Connector, kClsidConnector, "PlexorIntegration.Connector"),
           COM_CLASS("PlexorIntegration.YLLogonDlg", YLLogonDlg, kClsidYLLogonDlg, "PlexorIntegration.YLLogonDlg"));
