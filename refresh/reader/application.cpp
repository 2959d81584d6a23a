#include "refresh/reader/application.h"

#include "notification/shared/programfolders.h"
#include "refresh/reader/readermodule.h"

namespace refresh::reader {

Application::Application() : m_folder(notification::settingsFolder()) {}

Application::~Application() {
    if (m_databases)
        m_databases->terminate();
}

com::Ptr<DVDatabases> Application::getDVDatabases() {
    if (!m_databases)
        m_databases = com::makeObject<DVDatabases>(m_folder);
    return m_databases;
}

com::Ptr<DVDatabase> Application::getDVDatabase(const QString& dbName, const QString& connectionName,
                                                const QString& userName, const QString& password) {
    return getDVDatabases()->buildDVDatabase(dbName, connectionName, userName, password);
}

const com::DispatchTable& Application::dispatchTable() {
    using A = Application;
    static const auto table = com::DispatchTable::of<A>(QStringLiteral("Application"))
                                  .method("getDVDatabases", &A::getDVDatabases)
                                  .method("Refresh", &A::refresh)
                                  .method("getDVDatabase", &A::getDVDatabase);
    return table;
}

}  // namespace refresh::reader
