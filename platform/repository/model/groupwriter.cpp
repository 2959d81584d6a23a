/*
 * Creates a user group together with its starting rights in one project. The checks run first and
 * raise before the transaction opens; then the group row, its project right and one row for each
 * document type, requirement type, attribute and list entry are inserted under one new key. The
 * project is told of the change only once everything is committed.
 */
#include "repository/model/groupwriter.h"

#include "com/error.h"
#include "com/guid.h"
#include "repository/database/database.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/typecatalog.h"
#include "repository/model/userdirectory.h"

#include <set>

namespace repository {

int32_t GroupWriter::add(const QString& name, const GroupRights& rights) {
    m_project.requireWritable("Groups", "Add");
    if (!m_project.isCurrentUserAdmin())
        raiseModelError(modelerr::WriteRefused, "Groups", "Add", QStringLiteral("Only an administrator may add user groups."));
    // Trimmed before the checks, so " QA " is stored as "QA" and collides with an existing "QA",
    // and a name of blanks alone is refused.
    const QString groupName = name.trimmed();
    if (groupName.isEmpty())
        throw com::Error(com::kErrInvalidProcedureCall, errorSource("Groups", "Add"), QStringLiteral("A group needs a name."));
    if (m_project.directory()->groupNamed(groupName))
        raiseModelError(modelerr::AlreadyExists, "Groups", "Add", QStringLiteral("The group %1 exists already.").arg(groupName));
    const auto catalog = m_project.catalog();
    const int32_t project = m_project.key();
    Database& db = m_project.database();
    Transaction transaction(db);
    // Taken inside the transaction; the rows below all refer to the group by this key.
    const int32_t key = db.nextKey(QStringLiteral("Group"));
    db.run(QStringLiteral("INSERT INTO VLUSERGROUPS (ID, NAME, VLGUID) VALUES (?, ?, ?)"), {key, groupName, com::Guid::create().toString()});
    db.run(QStringLiteral("INSERT INTO VLPROJECTUSERS (PROJECTID, USERGROUPID, ACCESSRIGHTS) VALUES (?, ?, ?)"), {project, key, rights.project});
    for (const DocTypeDef& t : catalog->docTypes())
        db.run(QStringLiteral("INSERT INTO VLDOCUMENTTYPEUSERS (PROJECTID, DOCUMENTTYPEID, USERGROUPID, ACCESSRIGHTS) VALUES (?, ?, ?, ?)"),
               {project, t.key, key, rights.docTypes});
    // A set, so that each attribute gets one row. Types with attributes 5, 7 and 7, 9 yield 5, 7
    // and 9, not a second row for 7.
    std::set<int32_t> attrs;
    for (const ReqTypeDef& t : catalog->reqTypes()) {
        // The one requirement type right fills four columns: the type itself, the text, the traces
        // and the name.
        db.run(QStringLiteral("INSERT INTO VLREQUIREMENTTYPEUSERS (PROJECTID, REQUIREMENTTYPEID, USERGROUPID, ACCESSRIGHTS, REQTEXTACCESSRIGHTS, "
                              "TRACEABILITYACCESSRIGHTS, REQNAMEACCESSRIGHTS) VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {project, t.key, key, rights.reqTypes, rights.reqTypes, rights.reqTypes, rights.reqTypes});
        attrs.insert(t.attrKeys.begin(), t.attrKeys.end());  // an attribute may serve several types
    }
    for (int32_t attrKey : attrs) {
        // The group's key comes before the field's here, unlike in the type tables above, so the
        // values must follow each statement's own column order.
        db.run(QStringLiteral("INSERT INTO VLUSERDEFINEDFIELDUSERS (PROJECTID, USERGROUPID, FIELDID, ACCESSRIGHTS) VALUES (?, ?, ?, ?)"),
               {project, key, attrKey, rights.attrs});
        if (const AttrDef* a = catalog->attr(attrKey))
            for (const ListItemDef& item : a->listItems)
                db.run(QStringLiteral("INSERT INTO VLUSERDEFINEDLISTITEMUSERS (PROJECTID, USERGROUPID, LISTITEMID, ACCESSRIGHTS) VALUES (?, ?, ?, ?)"),
                       {project, key, item.key, rights.listItems});
    }
    transaction.commit();
    // Must follow the commit, since Groups::add asks the project for its directory next and
    // expects to find the new row there.
    m_project.noteGroupsChanged();
    return key;
}

}  // namespace repository
