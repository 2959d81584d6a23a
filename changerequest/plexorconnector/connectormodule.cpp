/*
 * Ties the connector to its own library: it finds the library's folder, takes the resource texts
 * from there and raises the connector's errors under their full procedure names.
 */
#include "connectormodule.h"

#include "resourcemodule.h"

#include "com/error.h"
#include "com/module.h"

#include <QFileInfo>

namespace plexorconnector {

com::Ptr<com::Dispatchable> ConnectorModule::resource() {
    // Created on the first call, so the library path is looked up once for it.
    static common::ResourceModule module(QFileInfo(libraryPath()).absolutePath(), QStringLiteral("PlexorConnectorRes.dll"),
                                         QStringLiteral("PlexorConnector"));
    return module.get();
}

QString ConnectorModule::libraryPath() {
    // Its address lies inside this library, which lets the lookup find this file and not the host
    // program's.
    static const char anchor = 0;
    return com::module::libraryPath(&anchor);
}

QString procedureName(const char* procedure) {
    return QStringLiteral("PlexorConnector.Connector.") + QLatin1String(procedure);
}

void raiseOwn(const char* procedure, int32_t kind, int32_t id) {
    Error error;
    error.assemble(ConnectorModule::resource(), procedureName(procedure), kind, id, QString(), QString(), QString(), true);
    error.raise();
    // Hands on the number, source and description as the assembled error holds them after raise().
    throw com::Error(error.number(), error.source(), error.description());
}

QString text(int32_t id) { return common::resourceText(ConnectorModule::resource(), id); }

}  // namespace plexorconnector
