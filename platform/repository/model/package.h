#pragma once

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/collectioncursor.h"
#include "repository/model/modelobject.h"
#include "repository/model/project.h"
#include "repository/model/rights.h"

#include <vector>

namespace repository {

class Application;
class ElementPackage;
class Package;
class Project;

struct PackageRow {
    int32_t key = 0;
    int32_t parentKey = 0;  // 0 = the root package
    QString name;
    QString description;
    QString guid;
};

// What Veltra40.Package, Veltra40.RootPackage and Veltra40.iPackage share: a package of a project
// (the root package has no parent). Each interface is its own class over this one, its dispatch
// table in that interface's member order.
class PackageNode {
public:
    // Every package of the project, one statement; with `key` > 0 that package only, and with
    // `withChildren` also the packages right below it.
    static std::vector<PackageRow> loadRows(Project& project, int32_t key = 0, bool withChildren = false);

    int32_t key() const { return m_row.key; }
    QString name() const { return m_row.name; }
    QString guid() const { return m_row.guid; }
    QString description() const { return m_row.description; }
    bool isRootPackage() const { return m_row.parentKey == 0; }
    com::Ptr<Project> project() const { return m_project; }
    // The package behind the root package (a Package of the same row).
    com::Ptr<Package> internalPackage() const;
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

    // The members the bridges reach (packageedits.cpp).
    com::Ptr<Application> application() const;
    // Count(kind) and ViewCount(kind): the number of direct elements of the kinds.
    int32_t count(int32_t kindBits) const { return countWithChildren(kindBits, com::Variant(false)); }
    int32_t viewCount(int32_t kindBits) const { return count(kindBits); }
    bool hasChildren() const;
    // HasChildrenByKey(key): "True" or "False" for the package of that key (a key the project
    // lacks raises 5); the argument is left as given.
    QString hasChildrenByKey(QString& key) const;
    int32_t weight() const { return 0; }
    // Name and Description are stored at once (the write right on the package and a writable
    // project are needed; an empty name raises 5).
    void setName(const QString& name);
    void setDescription(const QString& description);
    // DeletePackage: removes an empty package, at once. The root, a package that still holds
    // sub-packages or elements (nothing is lost) and one without the delete right are refused.
    void deletePackage();
    // CreatePackage(name, description, 0): a package below this one (of this one's class), stored at once (the
    // right to create packages here and a writable project are needed; an empty name raises 5).
    com::Variant createPackage(const QString& name, const QString& description, int32_t reserved);
    // The cursor walks the direct elements of the kind LoadElements(kind) named (sub-packages
    // until then): on the first at first, CurrentPosition from 1.
    void loadElements(int32_t elementKind);
    int32_t currentPosition() const { return m_cursor.position(); }
    void setCurrentPosition(int32_t position);
    bool isBOF() const { return m_cursor.isBOF(cursorCount()); }
    bool isEOF() const { return m_cursor.isEOF(cursorCount()); }
    void moveFirst() { m_cursor.moveFirst(); }
    void moveLast() { m_cursor.moveLast(cursorCount()); }
    void moveNext() { m_cursor.moveNext(cursorCount()); }
    void movePrevious() { m_cursor.movePrevious(); }
    // The element the cursor is on; Nothing at BOF or EOF.
    com::Variant itemCurrent();
    // Refresh(kind, all): reads the package's row again (a package deleted meanwhile raises 5).
    void refresh(int32_t kind, bool all);
    // AddElement2(element, lookup, kind, reserved): AddElement.
    void addElement2(const com::Variant& element, int32_t lookupKind, int32_t elementKind, bool reserved) {
        addElement(element, lookupKind, elementKind);
    }
    // A group's stored rights on the package itself (kind 1) or on the requirements it holds
    // (kind 8); 15 where the group has none. Another kind raises 5.
    int32_t getPermission(int32_t groupKey, int32_t elementKind) const;
    // Both as a 1-D array: [0] the package's, [1] its requirements'.
    com::SafeArray getPermissions(int32_t groupKey) const;
    // Stores a group's rights for kind 1 or 8 at once and answers the rights before; only an
    // administrator may (0x800403E8), rights outside 0..15 raise 5.
    com::Variant updatePermission(int32_t groupKey, int32_t elementKind, int32_t rights);
    // Moving an element of the kind out of (delete right) or into (create right) the package.
    bool isMoveFromPermitted(int32_t elementKind) const { return isPermitted(elementKind, right::Delete); }
    bool isMoveToPermitted(int32_t elementKind) const { return isPermitted(elementKind, right::Create); }


    // A package as an element of its parent (packagemembers.cpp): kind 1, the parent's key (0 for
    // the root) and the parent through the package interface (Nothing for the root).
    int32_t elementType() const;
    int32_t packageKey() const { return m_row.parentKey; }
    com::Ptr<ElementPackage> parentPackage() const;
    // PermissionsTableField(field): no table field is kept for a package; "" and the argument left as given.
    QString permissionsTableField(int32_t& field) const;
    // Rights are stored on each package and not inherited, so the absolute and recursive rights
    // of a group are its stored ones.
    int32_t getAbsolutePermission(int32_t groupKey, int32_t elementKind) const { return getPermission(groupKey, elementKind); }
    com::SafeArray getAbsolutePermissions(int32_t groupKey) const { return getPermissions(groupKey); }
    int32_t getPermissionRecursive(int32_t groupKey, int32_t elementKind) const { return getPermission(groupKey, elementKind); }
    // Moving the package itself: the delete right on it (it leaves its parent).
    bool isMovePermitted() const;

protected:
    PackageNode(com::Ptr<Project> project, PackageRow row) : m_project(std::move(project)), m_row(std::move(row)) {}
    virtual ~PackageNode() = default;
    // The object Item and CreatePackage hand out for a sub-package: a Package, or an iPackage
    // from an iPackage, so that callers walk the tree through the interface they hold.
    virtual com::Variant subPackage(PackageRow row) const;

private:
    std::vector<PackageRow> pathFromRoot() const;
    // Stores the row's name and description as `changed` has them, then keeps it.
    void storeRow(const char* member, const PackageRow& changed);
    int32_t cursorCount() const { return count(m_cursorKind); }

    com::Ptr<Project> m_project;
    PackageRow m_row;
    CollectionCursor m_cursor;
    int32_t m_cursorKind = 1;  // sub-packages
};

// Veltra40.Package: a package of a project as the model's C++ callers and the package
// interface see it.
class Package final : public PackageNode, public ModelObject<Package, IPackage> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.Package";
    static constexpr int32_t kClassId = 17;

    Package(com::Ptr<Project> project, PackageRow row) : PackageNode(std::move(project), std::move(row)) {}
    // The package behind a root package: this object.
    com::Ptr<Package> internalPackage() { return com::Ptr<Package>(this); }

    static const com::DispatchTable& dispatchTable();
};

// Veltra40.RootPackage: the project's root package (GetRootPackage).
class RootPackage final : public PackageNode, public ModelObject<RootPackage, IRootPackage> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.RootPackage";
    static constexpr int32_t kClassId = 17;

    RootPackage(com::Ptr<Project> project, PackageRow row) : PackageNode(std::move(project), std::move(row)) {}
    // The package behind the root: one Package object for this root, made on first use.
    com::Ptr<Package> internalPackage();

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<Package> m_internal;
};

// Veltra40.iPackage: the package an element reports (a requirement's or a document's Package).
class ElementPackage final : public PackageNode, public ModelObject<ElementPackage, IElementPackage> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.iPackage";
    static constexpr int32_t kClassId = 17;

    ElementPackage(com::Ptr<Project> project, PackageRow row) : PackageNode(std::move(project), std::move(row)) {}

    static const com::DispatchTable& dispatchTable();

protected:
    com::Variant subPackage(PackageRow row) const override;
};

}  // namespace repository
