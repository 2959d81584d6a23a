#pragma once

#include "repository/model/application.h"
#include "repository/model/bridgedinterfaces.h"
#include "repository/model/modelobject.h"

#include <QString>

namespace repository {

// One project of a user's catalogue (HKCU Software\Sefton\Veltra\4.0\Catalog\<key>).
struct CatalogEntry {
    int32_t key = 0;
    QString name;
    QString fullPath;
    QString projectKey;  // the project's GUID
    QString version;
    QString lastOpened;
};

// Veltra40.CatalogItem: a project of the user's catalogue. FileDirectory (ending with the
// separator) followed by Filename is FullPath.
class CatalogItem final : public ModelObject<CatalogItem, ICatalogItem> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.CatalogItem";
    static constexpr int32_t kClassId = 24;

    explicit CatalogItem(CatalogEntry entry, com::Ptr<Application> application = {})
        : m_entry(std::move(entry)), m_application(std::move(application)) {}

    int32_t key() const { return m_entry.key; }
    QString name() const { return m_entry.name; }
    QString fullPath() const { return m_entry.fullPath; }
    QString projectKey() const { return m_entry.projectKey; }
    QString fileDirectory() const;
    QString filename() const;

    // The members the bridges reach (catalogitemedits.cpp). The lets change the object; Save
    // writes the entry to its registry key, Update does so with the current time as
    // LastOpenedDateTime. ProjectKey2 is 0 (the entry holds the project's GUID only).
    com::Ptr<Application> application() const { return m_application; }
    int32_t projectKey2() const { return 0; }
    void setFilename(const QString& filename);
    void setFileDirectory(const QString& directory);
    void setName(const QString& name) { m_entry.name = name; }
    QString version() const { return m_entry.version; }
    void setVersion(const QString& version) { m_entry.version = version; }
    QString registryKey() const;
    QString lastOpenedDateTime() const { return m_entry.lastOpened; }
    void save();
    void update();

    static const com::DispatchTable& dispatchTable();

private:
    CatalogEntry m_entry;
    com::Ptr<Application> m_application;
};

}  // namespace repository
