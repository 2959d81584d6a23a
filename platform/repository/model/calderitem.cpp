/*
 * Writes a document's model links to VLCALDERITEMS and publishes CalderItem's members by name.
 * store serves both save and CalderItems::add, which pass their own class and member names for the
 * errors it raises.
 */
#include "repository/model/calderitem.h"

#include "repository/database/database.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/rights.h"

namespace repository {

void CalderItem::store(Project& project, const CalderItemRow& row, const char* className, const char* member) {
    project.requireWritable(className, member);
    if (row.itemKey.trimmed().isEmpty())
        raiseModelError(modelerr::NotFound, className, member, QStringLiteral("A model item needs a key."));
    Database& db = project.database();
    // The lookup and the write share one transaction, and noteWrite follows the commit, so a write
    // that raises is not noted.
    Transaction transaction(db);
    // Keys match without regard to case, and the update uses the stored spelling: saving "abc"
    // when "ABC" exists changes that row instead of adding a second one.
    const QVariant existing = db.scalar(QStringLiteral("SELECT ITEMKEY FROM VLCALDERITEMS WHERE DOCUMENTID = ? AND UPPER(ITEMKEY) = UPPER(?)"),
                                        {row.documentKey, row.itemKey});
    if (existing.isValid())
        db.run(QStringLiteral("UPDATE VLCALDERITEMS SET CTLUNITFILE = ?, ITEMKIND = ? WHERE DOCUMENTID = ? AND ITEMKEY = ?"),
               {row.ctlUnitFile, row.itemKind, row.documentKey, existing});
    else
        db.run(QStringLiteral("INSERT INTO VLCALDERITEMS (DOCUMENTID, ITEMKEY, CTLUNITFILE, ITEMKIND) VALUES (?, ?, ?, ?)"),
               {row.documentKey, row.itemKey, row.ctlUnitFile, row.itemKind});
    transaction.commit();
    project.noteWrite();
}

void CalderItem::save() {
    store(*m_project, m_row, "CalderItem", "Save");
    // Reached only when store did not raise; after a failed save isModified stays true and revert
    // still has the old values.
    m_stored = m_row;
}

// In the order of the bridged interface's slots; the members no slot names follow.
const com::DispatchTable& CalderItem::dispatchTable() {
    static const auto table = modelTable<CalderItem>()
        .get("Project", &CalderItem::project)
        .get("Application", &CalderItem::application)
        .method("IsModified", &CalderItem::isModified)
        .get("CtlUnitFile", &CalderItem::ctlUnitFile)
        .let("CtlUnitFile", &CalderItem::setCtlUnitFile)
        .get("ItemKey", &CalderItem::itemKey, com::kDispIdValue)
        .get("ItemType", &CalderItem::itemType)
        .method("Revert", &CalderItem::revert)
        .method("Save", &CalderItem::save);
    return table;
}

}  // namespace repository
