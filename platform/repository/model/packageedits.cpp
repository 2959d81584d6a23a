/*
 * Implements the package members that change stored data, along with the child tests, the element
 * cursor and the group rights. Edits check their arguments, the writable project and the caller's
 * rights before touching the database, and call noteWrite once the statements are through. Those
 * that run several statements wrap them in a transaction. The object works on its own copy of the
 * package row, which storing a new name or description and refreshing replace. The cursor keeps
 * just a kind and a position, so its bounds come from a new count at each use.
 */
#include "repository/database/database.h"
#include "repository/model/application.h"
#include "repository/model/modelerrors.h"
#include "repository/model/package.h"
#include "repository/model/packagetree.h"
#include "repository/model/project.h"
#include "repository/project/newproject.h"

#include <algorithm>

namespace repository {

namespace {
constexpr const char* kClass = "Package";

// The column of VLPACKAGEUSERS holding a group's rights for an element kind.
QString rightsColumn(int32_t elementKind, const char* member) {
    // The result is inserted into SQL text as a column name, which cannot be a bound parameter, so
    // it must stay one of these fixed literals. Any other kind raises before a statement is built.
    if (elementKind == elementkind::Package)
        return QStringLiteral("PACKAGEACCESSRIGHTS");
    if (elementKind == elementkind::Requirement)
        return QStringLiteral("REQUIREMENTACCESSRIGHTS");
    raiseBadLookupKind(kClass, member, elementKind);
}
}  // namespace

// Makes a new object from the current row on each call. It is not virtual: Package and RootPackage
// hide it with versions of their own.
com::Ptr<Package> PackageNode::internalPackage() const { return com::makeObject<Package>(m_project, m_row); }

com::Ptr<Package> RootPackage::internalPackage() {
    // The qualified call reaches the base version, which builds the object; an unqualified one
    // would call this method again.
    if (!m_internal)
        m_internal = PackageNode::internalPackage();
    return m_internal;
}

com::Ptr<Application> PackageNode::application() const { return m_project->application(); }

// Counts sub-packages only: a package holding just documents or requirements answers false.
bool PackageNode::hasChildren() const { return count(elementkind::Package) > 0; }

QString PackageNode::hasChildrenByKey(QString& key) const {
    bool number = false;
    const int32_t k = key.toInt(&number);
    // One load serves both tests, as it brings the package and the packages right below it. With
    // key "12" and rows 12 and 30, where 30 has parent 12, the first test finds 12 and the second
    // finds 30, giving "True".
    const std::vector<PackageRow> rows = loadRows(*m_project, number ? k : -1, true);
    if (!number || std::none_of(rows.begin(), rows.end(), [k](const PackageRow& r) { return r.key == k; }))
        raiseModelError(com::kErrInvalidProcedureCall, kClass, "HasChildrenByKey",
                        QStringLiteral("The project has no package of key %1.").arg(key));
    const bool children = std::any_of(rows.begin(), rows.end(), [k](const PackageRow& r) { return r.parentKey == k; });
    return children ? QStringLiteral("True") : QStringLiteral("False");
}

com::Variant PackageNode::subPackage(PackageRow row) const {
    return com::Variant(com::makeObject<Package>(m_project, std::move(row)));
}

// Keeps callers on the interface they hold: createPackage calls this virtual method, so a package
// created from an ElementPackage is an ElementPackage too.
com::Variant ElementPackage::subPackage(PackageRow row) const {
    return com::Variant(com::makeObject<ElementPackage>(project(), std::move(row)));
}

com::Variant PackageNode::createPackage(const QString& name, const QString& description, int32_t) {
    // Trimming serves the test alone; a name with surrounding blanks is stored as given.
    if (name.trimmed().isEmpty())
        raiseModelError(com::kErrInvalidProcedureCall, kClass, "CreatePackage", QStringLiteral("A package needs a name."));
    m_project->requireWritable(kClass, "CreatePackage");
    if (!isPermitted(elementkind::Package, right::Create))
        raiseModelError(modelerr::WriteRefused, kClass, "CreatePackage",
                        QStringLiteral("You may not create packages in %1.").arg(m_row.name));
    Database& db = m_project->database();
    Transaction transaction(db);
    // The new row takes this package's key as its parent, and the same row then fills both the
    // INSERT and the returned object.
    PackageRow row{db.nextKey(QStringLiteral("Package")), m_row.key, name, description, newGuid()};
    db.run(QStringLiteral("INSERT INTO VLPACKAGES (ID, PROJECTID, PARENTID, NAME, DESCRIPTION, VLGUID) VALUES (?, ?, ?, ?, ?, ?)"),
           {row.key, m_project->key(), row.parentKey, row.name, row.description, row.guid});
    transaction.commit();
    m_project->noteWrite();
    return subPackage(std::move(row));
}

// Writes both columns whichever one changed, so callers pass a full copy of the current row with
// one field altered.
void PackageNode::storeRow(const char* member, const PackageRow& changed) {
    m_project->requireWritable(kClass, member);
    if (!isPermitted(elementkind::Package, right::Write))
        raiseModelError(modelerr::WriteRefused, kClass, member, QStringLiteral("You may not change the package %1.").arg(m_row.name));
    m_project->database().run(QStringLiteral("UPDATE VLPACKAGES SET NAME = ?, DESCRIPTION = ? WHERE ID = ?"),
                              {changed.name, changed.description, m_row.key});
    m_project->noteWrite();
    // Assigned last, so that a refusal raised above leaves the object with its former name and
    // description.
    m_row = changed;
}

void PackageNode::setName(const QString& name) {
    if (name.trimmed().isEmpty())
        raiseModelError(com::kErrInvalidProcedureCall, kClass, "Name", QStringLiteral("A package needs a name."));
    PackageRow changed = m_row;
    changed.name = name;
    storeRow("Name", changed);
}

void PackageNode::setDescription(const QString& description) {
    PackageRow changed = m_row;
    changed.description = description;
    storeRow("Description", changed);
}

void PackageNode::deletePackage() {
    if (isRootPackage())
        raiseModelError(com::kErrInvalidProcedureCall, kClass, "DeletePackage", QStringLiteral("The root package cannot be deleted."));
    m_project->requireWritable(kClass, "DeletePackage");
    if (!isPermitted(elementkind::Package, right::Delete))
        raiseModelError(modelerr::WriteRefused, kClass, "DeletePackage",
                        QStringLiteral("You may not delete the package %1.").arg(m_row.name));
    // Counts direct contents of all kinds, which is enough: anything deeper lies in a sub-package
    // that is itself counted.
    if (countWithChildren(elementkind::All, com::Variant(false)) > 0)
        raiseModelError(modelerr::WriteRefused, kClass, "DeletePackage",
                        QStringLiteral("The package %1 still holds packages or elements.").arg(m_row.name));
    Database& db = m_project->database();
    Transaction transaction(db);
    // The rights rows go in the same transaction as the package, so none stay behind naming a
    // deleted key.
    db.run(QStringLiteral("DELETE FROM VLPACKAGEUSERS WHERE PACKAGEID = ?"), {m_row.key});
    db.run(QStringLiteral("DELETE FROM VLPACKAGES WHERE ID = ?"), {m_row.key});
    transaction.commit();
    m_project->noteWrite();
}

void PackageNode::loadElements(int32_t elementKind) {
    // Checked before anything is assigned, so a refused kind leaves the cursor where it was.
    if (elementKind != elementkind::Package && elementKind != elementkind::Document &&
        elementKind != elementkind::View && elementKind != elementkind::Requirement)
        raiseBadLookupKind(kClass, "LoadElements", elementKind);
    m_cursorKind = elementKind;
    // The position only has meaning within one kind's elements, so changing the kind must also
    // reset it.
    m_cursor.moveFirst();
}

void PackageNode::setCurrentPosition(int32_t position) {
    m_cursor.setPosition(position, cursorCount(), QStringLiteral("Veltra40.Package.CurrentPosition"));
}

com::Variant PackageNode::itemCurrent() {
    const std::optional<int32_t> index = m_cursor.current(cursorCount());
    if (!index)
        return com::Variant(com::Ptr<com::Dispatchable>());
    // The cursor's index starts at 0 and item counts from 1: on the first element, index 0 asks
    // for position 1. The 3 selects lookup by position.
    return item(com::Variant(*index + 1), 3, m_cursorKind);
}

// Both arguments are ignored. The whole row is replaced, parent key included, while the cursor
// keeps its kind and position.
void PackageNode::refresh(int32_t, bool) {
    const std::vector<PackageRow> rows = loadRows(*m_project, m_row.key);
    if (rows.empty())
        raiseModelError(com::kErrInvalidProcedureCall, kClass, "Refresh",
                        QStringLiteral("The package %1 no longer exists.").arg(m_row.name));
    m_row = rows.front();
}

int32_t PackageNode::getPermission(int32_t groupKey, int32_t elementKind) const {
    const QString column = rightsColumn(elementKind, "GetPermission");
    const ResultSet rows = m_project->database().run(
        QStringLiteral("SELECT %1 FROM VLPACKAGEUSERS WHERE PACKAGEID = ? AND USERGROUPID = ?").arg(column), {m_row.key, groupKey});
    // A missing row and a NULL column both read as full rights, so a group is limited only by a
    // value stored for it.
    return rows.rowCount() > 0 && !!rows.at(0, 0).isValid() ? rows.at(0, 0).toInt() : right::All;
}

com::SafeArray PackageNode::getPermissions(int32_t groupKey) const {
    return com::SafeArray::fromVector({com::Variant(getPermission(groupKey, elementkind::Package)),
                                       com::Variant(getPermission(groupKey, elementkind::Requirement))});
}

com::Variant PackageNode::updatePermission(int32_t groupKey, int32_t elementKind, int32_t rights) {
    const QString column = rightsColumn(elementKind, "UpdatePermission");
    if (rights < 0 || rights > right::All)
        raiseModelError(com::kErrInvalidProcedureCall, kClass, "UpdatePermission",
                        QStringLiteral("%1 are no rights.").arg(rights));
    m_project->requireWritable(kClass, "UpdatePermission");
    if (!m_project->isCurrentUserAdmin())
        raiseModelError(modelerr::WriteRefused, kClass, "UpdatePermission",
                        QStringLiteral("Only an administrator may change the rights on a package."));
    // Read ahead of the write, since this is the value returned to the caller.
    const int32_t before = getPermission(groupKey, elementKind);
    Database& db = m_project->database();
    Transaction transaction(db);
    const ResultSet held = db.run(QStringLiteral("SELECT COUNT(*) FROM VLPACKAGEUSERS WHERE PACKAGEID = ? AND USERGROUPID = ?"),
                                  {m_row.key, groupKey});
    // A group's rights for both kinds share one row, so an existing row gets only the column of
    // this kind changed.
    if (held.at(0, 0).toInt() > 0)
        db.run(QStringLiteral("UPDATE VLPACKAGEUSERS SET %1 = ? WHERE PACKAGEID = ? AND USERGROUPID = ?").arg(column),
               {rights, m_row.key, groupKey});
    else
        db.run(QStringLiteral("INSERT INTO VLPACKAGEUSERS (PACKAGEID, USERGROUPID, PACKAGEACCESSRIGHTS, REQUIREMENTACCESSRIGHTS) "
                              "VALUES (?, ?, ?, ?)"),
               {m_row.key, groupKey, elementKind == elementkind::Package ? rights : right::All,
                elementKind == elementkind::Requirement ? rights : right::All});
    transaction.commit();
    m_project->noteWrite();
    // Comes after the commit, so the reload finds the new rights already stored.
    m_project->reloadRights();
    return com::Variant(before);
}

}  // namespace repository
