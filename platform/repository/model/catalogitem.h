#pragma once

#include "repository/model/modelobject.h"

#include <QString>

namespace repository {

// One project of a user's catalogue (HKCU Software\Sefton\Veltra\4.0\Catalog\<key>).
struct CatalogEntry {
    int32_t key = 0;
    QString name;
    QString fullPath;
    QString projectKey;  // the project's GUID
};

// Veltra40.CatalogItem: a project of the user's catalogue. FileDirectory (ending with the
// separator) followed by Filename is FullPath.
class CatalogItem final : public ModelObject<CatalogItem> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.CatalogItem";
    static constexpr int32_t kClassId = 24;

    explicit CatalogItem(CatalogEntry entry) : m_entry(std::move(entry)) {}

    int32_t key() const { return m_entry.key; }
    QString name() const { return m_entry.name; }
    QString fullPath() const { return m_entry.fullPath; }
    QString projectKey() const { return m_entry.projectKey; }
    QString fileDirectory() const;
    QString filename() const;

    static const com::DispatchTable& dispatchTable();

private:
    CatalogEntry m_entry;
};

}  // namespace repository
