/*
 * Registers Connector with the COM module under its program id and class id.
 */
#include "connector.h"
#include "connectorclassids.h"

#include "com/module.h"

using namespace plexorconnector;

COM_MODULE(PlexorConnector,
           COM_CLASS("PlexorConnector.Connector", Connector, kClsidConnector, "PlexorConnector.Connector"));
