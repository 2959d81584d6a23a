#pragma once

#include "repository/model/modelobject.h"
#include "repository/model/project.h"

#include <vector>

namespace repository {

class Project;

struct PackageRow {
    int32_t key = 0;
    int32_t parentKey = 0;  // 0 = the root package
    QString name;
    QString description;
    QString guid;
};

// Veltra40.Package, Veltra40.RootPackage and Veltra40.iPackage in one class: a package of a
// project (the root package has no parent).
class Package final : public ModelObject<Package> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.Package";
    static constexpr int32_t kClassId = 17;

    // Every package of the project, one statement.
    static std::vector<PackageRow> loadRows(Project& project);

    Package(com::Ptr<Project> project, PackageRow row) : m_project(std::move(project)), m_row(std::move(row)) {}

    int32_t key() const { return m_row.key; }
    QString name() const { return m_row.name; }
    QString guid() const { return m_row.guid; }
    QString description() const { return m_row.description; }
    bool isRootPackage() const { return m_row.parentKey == 0; }
    com::Ptr<Project> project() const { return m_project; }
    // RootPackage::InternalPackage: the package behind the root package (this object).
    com::Ptr<Package> internalPackage() { return com::Ptr<Package>(this); }
    // A 1-D array from 0: the root's key, then the keys down to this package.
    com::SafeArray getHierarchyKeys() const;
    // Names from the root down joined by "\".
    QString getHierarchyPathName() const;
    // AddElement(element, 5, 8): moves the requirement into this package, at once. Refusals
    // (0x800403E8): no right to repackage the requirement or to add to the package, a
    // read-only project, an unsaved requirement, another project's requirement.
    void addElement(const com::Variant& element, int32_t lookupKind, int32_t elementKind);
    bool isPermitted(int32_t elementKind, int32_t access) const;

    static const com::DispatchTable& dispatchTable();

private:
    std::vector<PackageRow> pathFromRoot() const;

    com::Ptr<Project> m_project;
    PackageRow m_row;
};

}  // namespace repository
