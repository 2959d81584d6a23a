#pragma once

#include "refresh/reader/dvdatabases.h"

#include "com/dispatch.h"
#include "com/guid.h"

namespace refresh::reader {

// The settings library's entry object: the database collection (made on
// first use and kept until Refresh) and single entries built through it.
class Application final : public com::AutomationObject<Application> {
public:
    static constexpr com::Guid kClsid = com::Guid::literal("{6E4B2A17-93C5-4D8E-B1F0-7A2C5D9E3F41}");

    // DVIRefresh.xml in the machine-wide settings folder (notification::settingsFolder()).
    Application();
    explicit Application(QString configFolder) : m_folder(std::move(configFolder)) {}
    ~Application() override;

    com::Ptr<DVDatabases> getDVDatabases();
    void refresh() { m_databases = nullptr; }
    // The entry of that database; one DVIRefresh.xml does not list yet gets an
    // element with the given logon in the held document.
    com::Ptr<DVDatabase> getDVDatabase(const QString& dbName, const QString& connectionName, const QString& userName,
                                       const QString& password);

    static const com::DispatchTable& dispatchTable();

private:
    QString m_folder;
    com::Ptr<DVDatabases> m_databases;
};

}  // namespace refresh::reader
