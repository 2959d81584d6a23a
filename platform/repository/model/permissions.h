#pragma once

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/modelobject.h"
#include "repository/model/permission.h"

#include <utility>
#include <vector>

namespace repository {

class Application;
class Project;

// Veltra40.Permissions: a user group's rights on the objects of one kind, one entry per
// object key. Nothing saves the list: Add(key, permissions) puts an entry in this object
// (IsModified), Revert drops the added ones.
class Permissions final : public ModelObject<Permissions, IPermissions> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.Permissions";
    static constexpr int32_t kClassId = 21;

    using Entry = std::pair<int32_t, int32_t>;  // object key, rights

    Permissions(com::Ptr<Project> project, int32_t groupKey, QString typeName, std::vector<Entry> entries)
        : m_project(std::move(project)), m_groupKey(groupKey), m_typeName(std::move(typeName)), m_entries(std::move(entries)),
          m_stored(m_entries.size()) {}

    int32_t groupKey() const { return m_groupKey; }
    int32_t count() const { return int32_t(m_entries.size()); }
    // Item(x, k): k 1 object key, 2 position from 1; Nothing when absent.
    com::Ptr<Permission> item(const com::Variant& value, int32_t kind) const;
    void revert() { m_entries.resize(m_stored); }
    com::Variant enumerator() const;
    com::SafeArray newEnum() const;
    com::Ptr<Permission> add(int32_t key, int32_t permissions);
    com::Ptr<Application> application() const;
    bool isModified() const { return m_entries.size() != m_stored; }
    com::Ptr<Project> project() const { return m_project; }

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<Permission> make(const Entry& entry) const;
    std::vector<com::Variant> entries() const;

    com::Ptr<Project> m_project;
    int32_t m_groupKey;
    QString m_typeName;
    std::vector<Entry> m_entries;
    size_t m_stored;
};

}  // namespace repository
