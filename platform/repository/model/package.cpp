/*
 * Lists, counts and searches the elements of a package, works out its path and rights, and moves
 * requirements into it; three tables then expose this to late-bound callers. A PackageNode works
 * from its project and its own row. Element lists come from a PackageTree, either kept by the
 * project or read for the call, while the path is rebuilt from VLPACKAGES each time. Element kinds
 * are bits: some methods take exactly one, others a mix, and a bad kind raises before any elements
 * are read. A move commits first and only then informs the project.
 */
#include "repository/model/package.h"

#include "repository/database/database.h"
#include "repository/model/document.h"
#include "repository/model/modelerrors.h"
#include "repository/model/packagetree.h"
#include "repository/model/project.h"
#include "repository/model/requirement.h"
#include "repository/model/rowvalues.h"
#include "repository/model/view.h"

#include <QStringList>

#include <algorithm>

namespace repository {

namespace {
constexpr int32_t kElementRequirement = elementkind::Requirement;
// Lookup kinds depend on the method: AddElement takes only an object, Item only a position.
constexpr int32_t kLookupObject = 5;
constexpr int32_t kLookupPosition = 3;
// Size of the first dimension of a FindPackageElements result: 0 key, 1 kind, 2 and 3 name and
// detail by kind, 4 name of the holding package, 5 visibility of a view.
constexpr int32_t kFindFields = 6;

// Zero and a combination of kinds both give false, so a value that passes can be used as a single
// kind, as in the switch of item().
bool isOneKind(int32_t kind) {
    return kind == elementkind::Package || kind == elementkind::Document || kind == elementkind::View ||
           kind == elementkind::Requirement;
}

// The direct elements of one kind of a package: from the project's package contents where it
// keeps them, else (and always for requirements: they are many) that package's, read afresh.
std::shared_ptr<const PackageTree> contentsOf(Project& project, int32_t packageKey, int32_t kind) {
    std::shared_ptr<const PackageTree> contents = kind == elementkind::Requirement ? nullptr : project.packageContents(kind);
    // The caller must hold the returned pointer for as long as it uses references from elementsOf;
    // a tree made here has no other owner.
    return contents ? contents : std::make_shared<const PackageTree>(project, kind, packageKey);
}

// Takes any mix of known kind bits. Zero, a negative number or a bit outside elementkind::All
// raises the lookup error under the calling member's name.
void requireKinds(int32_t kindBits, const char* member) {
    if (kindBits <= 0 || (kindBits & ~elementkind::All) != 0)
        raiseBadLookupKind("Package", member, kindBits);
}

}  // namespace

// A key of 0 or less reads all packages of the project. A positive key reads that package, and
// withChildren adds its direct children but nothing deeper. Rows come by ID, so a parent need not
// stand before its children.
std::vector<PackageRow> PackageNode::loadRows(Project& project, int32_t key, bool withChildren) {
    QString sql = QStringLiteral("SELECT ID, PARENTID, NAME, DESCRIPTION, VLGUID FROM VLPACKAGES WHERE PROJECTID = ?");
    std::vector<QVariant> params{project.key()};
    if (key > 0) {
        sql += withChildren ? QStringLiteral(" AND (ID = ? OR PARENTID = ?)") : QStringLiteral(" AND ID = ?");
        // The key is bound once for each placeholder: project 4 and package 7 with children give
        // the parameters 4, 7, 7.
        params.insert(params.end(), withChildren ? 2 : 1, key);
    }
    const ResultSet rows = project.database().run(sql + QStringLiteral(" ORDER BY ID"), params);
    std::vector<PackageRow> result;
    for (qsizetype i = 0; i < rows.rowCount(); ++i) {
        // The reader moves on one column with each call, so the calls below must keep the order of
        // the SELECT list.
        RowReader r(rows, i);
        PackageRow p;
        p.key = r.integer();
        p.parentKey = r.integer();
        p.name = r.storedText();
        p.description = r.storedText();
        p.guid = r.text();
        result.push_back(std::move(p));
    }
    return result;
}

// Climbs from this package to the top by parent key and then reverses the list, so the topmost
// package comes first and this one last. The starting row is the one this object holds, not the
// one just read.
std::vector<PackageRow> PackageNode::pathFromRoot() const {
    const std::vector<PackageRow> all = loadRows(*m_project);
    std::vector<PackageRow> path{m_row};
    int32_t parent = m_row.parentKey;
    // Parent key 0 marks the top. The size limit ends the climb if parent keys form a loop: with 3
    // packages read, the path stops at 4 entries at the latest. A parent that is not among the
    // project's packages ends the path early.
    while (parent != 0 && path.size() <= all.size()) {
        auto it = std::find_if(all.begin(), all.end(), [parent](const PackageRow& p) { return p.key == parent; });
        if (it == all.end())
            break;
        path.push_back(*it);
        parent = it->parentKey;
    }
    std::reverse(path.begin(), path.end());
    return path;
}

// For package 9 inside 5 inside 1 the array holds 1, 5, 9.
com::SafeArray PackageNode::getHierarchyKeys() const {
    std::vector<com::Variant> keys;
    for (const PackageRow& p : pathFromRoot())
        keys.emplace_back(p.key);
    return com::SafeArray::fromVector(std::move(keys));
}

// Uses the same order as getHierarchyKeys, so the n-th name belongs to the n-th key.
QString PackageNode::getHierarchyPathName() const {
    QStringList names;
    for (const PackageRow& p : pathFromRoot())
        names << p.name;
    return names.join(u'\\');
}

// Requirements in a package have rights of their own; for every other kind the right on the
// package itself decides.
bool PackageNode::isPermitted(int32_t elementKind, int32_t access) const {
    const Rights& rights = m_project->rights();
    const int32_t r = elementKind == kElementRequirement ? rights.packageRequirements(m_row.key) : rights.packageItself(m_row.key);
    return right::grants(r, access);
}

// Checks the kind first, because isPermitted would treat an unknown kind like a package. The
// second argument is ignored.
bool PackageNode::isCreatePermitted(int32_t elementKind, const com::Variant&) const {
    if (!isOneKind(elementKind))
        raiseBadLookupKind("Package", "IsCreatePermitted", elementKind);
    return isPermitted(elementKind, right::Create);
}

com::SafeArray PackageNode::keyList(int32_t elementKind) const {
    if (!isOneKind(elementKind))
        raiseBadLookupKind("Package", "KeyList", elementKind);
    const std::shared_ptr<const PackageTree> tree = contentsOf(*m_project, m_row.key, elementKind);
    const std::vector<PackageElement>& elements = tree->elementsOf(m_row.key, elementKind);
    // The result has two dimensions, the first with a single index: 3 elements give 0 to 0 by 0 to
    // 2. An empty package gives 0 to 0 by 0 to 0 with its one cell unfilled, so a caller has to
    // look at the cell, not at the bounds, to see that there is nothing.
    com::SafeArray keys(com::VarType::Variant, {com::Bounds{0, 0}, com::Bounds{0, std::max(int32_t(elements.size()), 1) - 1}});
    for (size_t j = 0; j < elements.size(); ++j)
        keys.put({0, int32_t(j)}, com::Variant(elements[j].key));
    return keys;
}

int32_t PackageNode::countWithChildren(int32_t kindBits, const com::Variant& includeDescendants) const {
    requireKinds(kindBits, "CountWithChildren");
    // An omitted argument counts as False, and the test for it comes first so that toBool is not
    // called on a missing value.
    const bool below = !includeDescendants.isMissing() && includeDescendants.toBool();
    // With descendants the tree must cover the whole project, asked for by key 0, because subtree
    // works on the loaded packages. Without them this package's elements are enough.
    const PackageTree tree(*m_project, kindBits, below ? 0 : m_row.key);
    const std::vector<int32_t> packages = below ? tree.subtree(m_row.key) : std::vector<int32_t>{m_row.key};
    int32_t count = 0;
    // The inner loop shifts one bit at a time from Package to Requirement and counts the kinds
    // that were asked for. It relies on Package being the lowest kind bit and Requirement the
    // highest.
    for (const int32_t package : packages)
        for (int32_t kind = elementkind::Package; kind <= elementkind::Requirement; kind <<= 1)
            if (kindBits & kind)
                count += int32_t(tree.elementsOf(package, kind).size());
    return count;
}

com::Variant PackageNode::item(const com::Variant& position, int32_t lookupKind, int32_t elementKind) {
    if (lookupKind != kLookupPosition)
        raiseBadLookupKind("Package", "Item", lookupKind);
    if (!isOneKind(elementKind))
        raiseBadLookupKind("Package", "Item", elementKind);
    const std::shared_ptr<const PackageTree> tree = contentsOf(*m_project, m_row.key, elementKind);
    const std::vector<PackageElement>& elements = tree->elementsOf(m_row.key, elementKind);
    // Positions run from 1 to the number of elements, so position 1 reads index 0. A position
    // outside that range gives an empty object, not an error.
    const int32_t i = position.toLong();
    if (i < 1 || i > int32_t(elements.size()))
        return com::Variant(com::Ptr<com::Dispatchable>());
    const int32_t key = elements[size_t(i - 1)].key;
    switch (elementKind) {
    case elementkind::Package:
        return subPackage(*tree->package(key));
    case elementkind::Document:
        return com::Variant(m_project->document(key, 1));
    case elementkind::View:
        return com::Variant(m_project->view(key, 1));
    default:
        return com::Variant(m_project->getRequirement(key, 1, 2));
    }
}

com::SafeArray PackageNode::findPackageElements(int32_t kindBits, const QString& pattern, const com::Variant&,
                                            const com::Variant&, const com::Variant&) const {
    requireKinds(kindBits, "FindPackageElements");
    // Loaded for the whole project, since the search goes through the subtree. The tree must
    // outlive found, whose pointers lead into its element lists.
    const PackageTree tree(*m_project, kindBits);
    const NamePattern names(pattern);
    const std::vector<int32_t> packages = tree.subtree(m_row.key);
    std::vector<const PackageElement*> found;
    // Kind is the outer loop, so hits come grouped by kind in bit order, and within a kind in the
    // order of the packages in the subtree.
    for (int32_t kind = elementkind::Package; kind <= elementkind::Requirement; kind <<= 1)
        if (kindBits & kind)
            for (const int32_t package : packages)
                for (const PackageElement& e : tree.elementsOf(package, kind))
                    if (names.matches(e.name))
                        found.push_back(&e);
    // Fields form the first dimension and hits the second: 4 hits give 0 to 5 by 0 to 3. With no
    // hit one column remains, its cells unfilled.
    com::SafeArray result(com::VarType::Variant,
                          {com::Bounds{0, kFindFields - 1}, com::Bounds{0, std::max(int32_t(found.size()), 1) - 1}});
    for (size_t j = 0; j < found.size(); ++j) {
        const PackageElement& e = *found[j];
        const auto put = [&](int32_t field, com::Variant value) { result.put({field, int32_t(j)}, std::move(value)); };
        put(0, com::Variant(e.key));
        // The kind is stored as text, while the key stays a number.
        put(1, com::Variant(QString::number(e.kind)));
        // A holder the tree does not know leaves the name empty.
        const PackageRow* holder = tree.package(e.packageKey);
        put(4, com::Variant(holder ? holder->name : QString()));
        // A document has its name in field 2 and its detail in field 3, a view the other way
        // round. Packages and requirements fill only field 3. Fields not set here stay unfilled.
        switch (e.kind) {
        case elementkind::Document:
            put(2, com::Variant(e.name));
            put(3, com::Variant(e.detail));
            break;
        case elementkind::View:
            put(2, com::Variant(e.detail));
            put(3, com::Variant(e.name));
            put(5, com::Variant(e.visibility));
            break;
        default:
            put(3, com::Variant(e.name));
        }
    }
    return result;
}

// Makes every check before the first write, so a refused call leaves the database unchanged.
void PackageNode::addElement(const com::Variant& element, int32_t lookupKind, int32_t elementKind) {
    if (lookupKind != kLookupObject)
        raiseBadLookupKind("Package", "AddElement", lookupKind);
    if (elementKind != kElementRequirement)
        raiseBadLookupKind("Package", "AddElement", elementKind);
    m_project->requireWritable("Package", "AddElement");
    const com::Ptr<Requirement> requirement = element.toObject().query<Requirement>();
    // raiseModelError does not return, so each call of refuse ends the method, and the lines after
    // a check can rely on it.
    const auto refuse = [](const QString& why) { raiseModelError(modelerr::WriteRefused, "Package", "AddElement", why); };
    // The test for an empty pointer has to come first: an object that is not a Requirement must be
    // refused before project() is called on it.
    if (!requirement || requirement->project() != m_project)
        refuse(QStringLiteral("Only a requirement of this project can be added to the package."));
    if (requirement->isNew())
        refuse(QStringLiteral("The requirement must be saved before it is added to a package."));
    // A move needs two rights: one on the requirement itself to change its package, and Create for
    // requirements in the target package.
    if (!requirement->isPermittedFor(3, rightitem::NameTypePackage) ||
        !right::grants(m_project->rights().packageRequirements(m_row.key), right::Create))
        refuse(QStringLiteral("You may not move %1 into the package %2.").arg(requirement->tag(), m_row.name));
    Database& db = m_project->database();
    // Taken before the transaction and handed to noteRequirementSaved at the end, so it is the
    // generation from before this write; read after noteWrite it could be a different one.
    const uint64_t generation = m_project->writeGeneration();
    // Joins the delete and the insert, so that a failing insert does not leave the requirement
    // without a package.
    Transaction transaction(db);
    // Deletes by requirement alone, whichever package held it. The requirement thus ends with
    // exactly one row, also when it was already in this package.
    db.run(QStringLiteral("DELETE FROM VLPACKAGEELEMENTS WHERE REQUIREMENTID = ?"), {requirement->key()});
    db.run(QStringLiteral("INSERT INTO VLPACKAGEELEMENTS (PACKAGEID, REQUIREMENTID) VALUES (?, ?)"), {m_row.key, requirement->key()});
    transaction.commit();
    // Follows the commit, so a write that failed is not reported to the project.
    m_project->noteWrite();
    // Refreshed before its record is passed on, so that the project gets the state after the move.
    // If the refresh finds the requirement deleted, the record is not passed on.
    requirement->refresh(weight::VersionData);
    if (!requirement->isDeleted())
        m_project->noteRequirementSaved(requirement->sharedRecord(), generation);
}

// In the order of the bridged interface's slots, then what late-bound callers use on any package.
const com::DispatchTable& Package::dispatchTable() {
    using C = Package;
    // Built on the first call and shared by all objects of the class. Members with both get and
    // let can be written. Name carries kDispIdValue, which makes it the default member, and
    // GetCurrentElement and ItemCurrent run the same method.
    static const auto table = modelTable<C>()
        .get("Application", &C::application)
        .get("Project", &C::project)
        .get("PackageKey", &C::packageKey)
        .method("AddElement", &C::addElement)
        .get("Count", &C::count)
        .get("CountWithChildren", &C::countWithChildren)
        .get("ViewCount", &C::viewCount)
        .method("CreatePackage", &C::createPackage)
        .get("CurrentPosition", &C::currentPosition)
        .let("CurrentPosition", &C::setCurrentPosition)
        .method("DeletePackage", &C::deletePackage)
        .get("Description", &C::description)
        .let("Description", &C::setDescription)
        .method("GetCurrentElement", &C::itemCurrent)
        .method("GetHierarchyKeys", &C::getHierarchyKeys)
        .method("KeyList", &C::keyList)
        .method("GetHierarchyPathName", &C::getHierarchyPathName)
        .get("GUID", &C::guid)
        .method("IsBOF", &C::isBOF)
        .method("IsEOF", &C::isEOF)
        .get("HasChildren", &C::hasChildren)
        .get("Item", &C::item)
        .get("ItemCurrent", &C::itemCurrent)
        .get("Key", &C::key)
        .method("LoadElements", &C::loadElements)
        .method("MoveFirst", &C::moveFirst)
        .method("MoveLast", &C::moveLast)
        .method("MovePrevious", &C::movePrevious)
        .method("MoveNext", &C::moveNext)
        .get("Name", &C::name, com::kDispIdValue)
        .let("Name", &C::setName)
        .method("Refresh", &C::refresh)
        .get("Weight", &C::weight)
        .get("ElementType", &C::elementType)
        .get("Package", &C::parentPackage)
        .get("PermissionsTableField", &C::permissionsTableField)
        .get("isRootPackage", &C::isRootPackage)
        .method("GetAbsolutePermission", &C::getAbsolutePermission)
        .method("GetPermission", &C::getPermission)
        .method("GetAbsolutePermissions", &C::getAbsolutePermissions)
        .method("GetPermissions", &C::getPermissions)
        .method("UpdatePermission", &C::updatePermission)
        .method("GetPermissionRecursive", &C::getPermissionRecursive)
        .method("IsPermitted", &C::isPermitted)
        .method("IsCreatePermitted", &C::isCreatePermitted)
        .method("IsMoveFromPermitted", &C::isMoveFromPermitted)
        .method("IsMoveToPermitted", &C::isMoveToPermitted)
        .method("IsMovePermitted", &C::isMovePermitted)
        .method("AddElement2", &C::addElement2)
        .get("InternalPackage", &C::internalPackage)
        .method("FindPackageElements", &C::findPackageElements);
    return table;
}

// In the order of the bridged interface's slots; the members late-bound callers use on any
// package after them.
const com::DispatchTable& RootPackage::dispatchTable() {
    using C = RootPackage;
    // Name and Description have no let here and DeletePackage is absent, so through this table the
    // root can be neither renamed nor deleted. CountWithChildren is entered as a property and as a
    // method, and InternalPackage under two names, each pair leading to one function.
    static const auto table = modelTable<C>()
        .get("Application", &C::application)
        .method("AddElement", &C::addElement)
        .get("Count", &C::count)
        .get("CountWithChildren", &C::countWithChildren)
        .get("ViewCount", &C::viewCount)
        .method("CreatePackage", &C::createPackage)
        .get("CurrentPosition", &C::currentPosition)
        .let("CurrentPosition", &C::setCurrentPosition)
        .get("Project", &C::project)
        .get("Description", &C::description)
        .method("GetCurrentElement", &C::itemCurrent)
        .method("GetHierarchyPathName", &C::getHierarchyPathName)
        .method("GetHierarchyKeys", &C::getHierarchyKeys)
        .method("KeyList", &C::keyList)
        .get("GUID", &C::guid)
        .method("IsBOF", &C::isBOF)
        .method("IsEOF", &C::isEOF)
        .get("HasChildren", &C::hasChildren)
        .get("Item", &C::item)
        .get("ItemCurrent", &C::itemCurrent)
        .get("Key", &C::key)
        .method("LoadElements", &C::loadElements)
        .method("MoveFirst", &C::moveFirst)
        .method("MoveLast", &C::moveLast)
        .method("MovePrevious", &C::movePrevious)
        .method("MoveNext", &C::moveNext)
        .get("Name", &C::name, com::kDispIdValue)
        .method("Refresh", &C::refresh)
        .get("Weight", &C::weight)
        .method("FindPackageElements", &C::findPackageElements)
        .get("HasChildrenByKey", &C::hasChildrenByKey)
        .method("GetPermission", &C::getPermission)
        .method("GetPermissions", &C::getPermissions)
        .method("UpdatePermission", &C::updatePermission)
        .method("IsPermitted", &C::isPermitted)
        .method("IsCreatePermitted", &C::isCreatePermitted)
        .method("IsMoveFromPermitted", &C::isMoveFromPermitted)
        .method("IsMoveToPermitted", &C::isMoveToPermitted)
        .get("InternalPackage_", &C::internalPackage)
        .method("AddElement2", &C::addElement2)
        .get("InternalPackage", &C::internalPackage)
        .get("isRootPackage", &C::isRootPackage)
        .method("CountWithChildren", &C::countWithChildren);
    return table;
}

// In the order of the bridged interface's slots, then what late-bound callers use on any package.
const com::DispatchTable& ElementPackage::dispatchTable() {
    using C = ElementPackage;
    // Name and Description can be written and the package deleted, as in Package's table, but the
    // GetPermission family, the IsMove members and AddElement2 are not offered. CountWithChildren
    // answers both as a property and as a method.
    static const auto table = modelTable<C>()
        .method("IsBOF", &C::isBOF)
        .method("IsEOF", &C::isEOF)
        .get("HasChildren", &C::hasChildren)
        .get("ItemCurrent", &C::itemCurrent)
        .method("MoveFirst", &C::moveFirst)
        .method("MoveLast", &C::moveLast)
        .method("MoveNext", &C::moveNext)
        .method("MovePrevious", &C::movePrevious)
        .get("Item", &C::item)
        .method("CreatePackage", &C::createPackage)
        .get("CurrentPosition", &C::currentPosition)
        .let("CurrentPosition", &C::setCurrentPosition)
        .get("Count", &C::count)
        .get("CountWithChildren", &C::countWithChildren)
        .get("ViewCount", &C::viewCount)
        .method("AddElement", &C::addElement)
        .method("DeletePackage", &C::deletePackage)
        .method("GetCurrentElement", &C::itemCurrent)
        .method("GetHierarchyPathName", &C::getHierarchyPathName)
        .method("GetHierarchyKeys", &C::getHierarchyKeys)
        .method("KeyList", &C::keyList)
        .get("Weight", &C::weight)
        .method("Refresh", &C::refresh)
        .get("Description", &C::description)
        .let("Description", &C::setDescription)
        .get("Key", &C::key)
        .get("GUID", &C::guid)
        .get("Name", &C::name, com::kDispIdValue)
        .let("Name", &C::setName)
        .method("LoadElements", &C::loadElements)
        .get("Application", &C::application)
        .get("Project", &C::project)
        .get("InternalPackage", &C::internalPackage)
        .get("isRootPackage", &C::isRootPackage)
        .method("IsPermitted", &C::isPermitted)
        .method("IsCreatePermitted", &C::isCreatePermitted)
        .method("FindPackageElements", &C::findPackageElements)
        .method("CountWithChildren", &C::countWithChildren);
    return table;
}

}  // namespace repository
