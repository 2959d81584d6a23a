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

    // Every package of the project, one statement; with `key` > 0 that package only, and with
    // `withChildren` also the packages right below it.
    static std::vector<PackageRow> loadRows(Project& project, int32_t key = 0, bool withChildren = false);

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
    // IsCreatePermitted(elementKind, 0): the right to create elements of the kind in the package.
    bool isCreatePermitted(int32_t elementKind, const com::Variant& reserved) const;

    // Contents (element kinds of packagetree.h). KeyList(kind): the keys of the package's
    // direct elements of one kind in a 2-D array, key j at (0, j); (0, 0) Empty when none.
    com::SafeArray keyList(int32_t elementKind) const;
    // CountWithChildren(kindBits, includeDescendants): the number of direct elements of the
    // kinds, or of every element below the package.
    int32_t countWithChildren(int32_t kindBits, const com::Variant& includeDescendants) const;
    // Item(position, 3, kind): the position-th direct element of the kind (from 1); Nothing
    // past the end.
    com::Variant item(const com::Variant& position, int32_t lookupKind, int32_t elementKind);
    // FindPackageElements(kindBits, pattern, 0, 0, 0): every element of the kinds below the
    // package (sub-packages at any depth, the elements of the package and of those) whose name
    // the pattern matches (packagetree.h), in a 2-D array [field][element] with (0, 0) Empty
    // when none. Fields: 0 key, 1 kind as text, 2 a document's name or a view's type, 3 the
    // name or a document's offline state, 4 the holding package's name, 5 a view's visibility.
    com::SafeArray findPackageElements(int32_t kindBits, const QString& pattern, const com::Variant& reserved1,
                                       const com::Variant& reserved2, const com::Variant& reserved3) const;

    static const com::DispatchTable& dispatchTable();

private:
    std::vector<PackageRow> pathFromRoot() const;

    com::Ptr<Project> m_project;
    PackageRow m_row;
};

}  // namespace repository
