/*
 * Removes one project and the rows that hang on it, in a single transaction committed after the
 * last statement. The work goes from dependent rows to the rows they depend on, and the project's
 * own row goes at the end. Many statements find their rows through a subquery on a link table, so
 * a step deletes its link rows after the statements that read them. Types, attributes and user
 * groups can be shared; they go only when nothing that remains links them.
 */
#include "repository/database/deleteproject.h"

#include "repository/database/database.h"

#include <QStringList>

namespace repository {
namespace {

// Reads the first column of the whole result into memory, so the caller can delete the rows the
// query read and still walk the keys.
std::vector<int32_t> keys(Database& db, const QString& sql, int32_t key) {
    const ResultSet rows = db.run(sql, {key});
    std::vector<int32_t> out;
    for (qsizetype r = 0; r < rows.rowCount(); ++r)
        out.push_back(rows.at(r, 0).toInt());
    return out;
}

}  // namespace

void deleteProject(Database& db, int32_t k) {
    Transaction transaction(db);
    // Binds the project key to a single marker, so a statement in these lists must hold exactly
    // one "?". Statements with two markers or none call db.run directly.
    auto each = [&](const QStringList& statements) {
        for (const QString& sql : statements)
            db.run(sql, {QVariant(k)});
    };

    // 1. Requirements of the project and what hangs on them.
    const QString reqs = QStringLiteral("(SELECT REQUIREMENTID FROM VLPROJECTREQUIREMENTS WHERE PROJECTID = ?)");
    // Each statement evaluates the subquery anew. If the VLPROJECTREQUIREMENTS rows went first, it
    // would come back empty and the rows below would stay behind.
    each({
        QStringLiteral("DELETE FROM VLUSERDEFINEDFIELDVALUES WHERE REQUIREMENTID IN ") + reqs,
        QStringLiteral("DELETE FROM VLUSERDEFINEDLISTVALUES WHERE REQUIREMENTID IN ") + reqs,
        QStringLiteral("DELETE FROM VLOVERFLOWTEXT WHERE OVERFLOWID IN ") + reqs,
        QStringLiteral("DELETE FROM VLOVERFLOWVALUES WHERE OVERFLOWREQUIREMENTID IN ") + reqs,
        QStringLiteral("DELETE FROM VLOVERFLOWHISTORY WHERE OVERFLOWTYPE = 1 AND OVERFLOWID IN ") + reqs,
        QStringLiteral("DELETE FROM VLREQUIREMENTHISTORY WHERE ID IN ") + reqs,
        QStringLiteral("DELETE FROM VLRESOURCES WHERE REQUIREMENTID IN ") + reqs,
        QStringLiteral("DELETE FROM VLDISCUSSIONREQUIREMENTS WHERE REQUIREMENTID IN ") + reqs,
        QStringLiteral("DELETE FROM VLPACKAGEELEMENTS WHERE REQUIREMENTID IN ") + reqs,
    });
    // QString::arg puts the subquery in both places of %1, which makes two markers and needs the
    // key twice. An end of a relationship counts only when its external project is 0: a TOID of 7
    // with EXTERNALPROJECTTOID 3 does not match, even if this project has a requirement 7.
    db.run(QStringLiteral("DELETE FROM VLTORELATIONSHIPS WHERE (EXTERNALPROJECTID = 0 AND REQUIREMENTID IN %1) "
                          "OR (EXTERNALPROJECTTOID = 0 AND TOID IN %1)")
               .arg(reqs),
           {k, k});
    each({
        QStringLiteral("DELETE FROM VLREQUIREMENTS WHERE ID IN ") + reqs,
        QStringLiteral("DELETE FROM VLPROJECTREQUIREMENTS WHERE PROJECTID = ?"),
    });

    // 2. Documents.
    const QString docs = QStringLiteral("(SELECT DOCUMENTID FROM VLPROJECTDOCUMENTS WHERE PROJECTID = ?)");
    // OVERFLOWTYPE tells the owners in VLOVERFLOWHISTORY apart: 1 for requirements, 2 for
    // documents, 3 for the project. Without that test, deleting document 7 would also take the
    // history of requirement 7.
    each({
        QStringLiteral("DELETE FROM VLDOCUMENTHISTORY WHERE ID IN ") + docs,
        QStringLiteral("DELETE FROM VLOVERFLOWHISTORY WHERE OVERFLOWTYPE = 2 AND OVERFLOWID IN ") + docs,
        QStringLiteral("DELETE FROM VLPACKAGEELEMENTS WHERE DOCUMENTID IN ") + docs,
        QStringLiteral("DELETE FROM VLCALDERITEMS WHERE DOCUMENTID IN ") + docs,
        QStringLiteral("DELETE FROM VLDOCUMENTS WHERE ID IN ") + docs,
        QStringLiteral("DELETE FROM VLPROJECTDOCUMENTS WHERE PROJECTID = ?"),
    });

    // 3. Discussions of the project's threads.
    const QString discussions = QStringLiteral(
        "(SELECT ID FROM VLDISCUSSIONS WHERE ROOTID IN (SELECT DISCUSSIONID FROM VLPROJECTDISCUSSIONS WHERE PROJECTID = ?))");
    // The subquery reads both VLDISCUSSIONS and VLPROJECTDISCUSSIONS, so these two are emptied
    // last and in this order. VLDISCUSSIONREQUIREMENTS was cleared by requirement in step 1;
    // clearing it by discussion also takes links to requirements of other projects.
    each({
        QStringLiteral("DELETE FROM VLDISCUSSIONGROUPS WHERE DISCUSSIONID IN ") + discussions,
        QStringLiteral("DELETE FROM VLDISCUSSIONUSERS WHERE DISCUSSIONID IN ") + discussions,
        QStringLiteral("DELETE FROM VLDISCUSSIONSREAD WHERE DISCUSSIONID IN ") + discussions,
        QStringLiteral("DELETE FROM VLDISCUSSIONREQUIREMENTS WHERE DISCUSSIONID IN ") + discussions,
        QStringLiteral("DELETE FROM VLDISCUSSIONS WHERE ROOTID IN (SELECT DISCUSSIONID FROM VLPROJECTDISCUSSIONS WHERE PROJECTID = ?)"),
        QStringLiteral("DELETE FROM VLPROJECTDISCUSSIONS WHERE PROJECTID = ?"),
    });

    // 4. Saved views and query definitions.
    each({
        QStringLiteral("DELETE FROM VLPACKAGEELEMENTS WHERE VIEWID IN (SELECT ID FROM VLVIEWS WHERE PROJECTID = ?)"),
        QStringLiteral("DELETE FROM VLVIEWS WHERE PROJECTID = ?"),
        QStringLiteral("DELETE FROM VLQUERYCRITERIA WHERE QUERYID IN (SELECT ID FROM VLQUERYDEFINITIONS WHERE PROJECTID = ?)"),
        QStringLiteral("DELETE FROM VLQUERYDEFINITIONS WHERE PROJECTID = ?"),
    });

    // 5. Packages.
    const QString packages = QStringLiteral("(SELECT ID FROM VLPACKAGES WHERE PROJECTID = ?)");
    each({
        QStringLiteral("DELETE FROM VLPACKAGEUSERS WHERE PACKAGEID IN ") + packages,
        QStringLiteral("DELETE FROM VLPACKAGEELEMENTS WHERE PACKAGEID IN ") + packages,
        QStringLiteral("DELETE FROM VLPACKAGES WHERE PROJECTID = ?"),
    });

    // 6. Permissions and external-project links; external projects no link uses any more.
    each({
        QStringLiteral("DELETE FROM VLREQUIREMENTTYPEUSERS WHERE PROJECTID = ?"),
        QStringLiteral("DELETE FROM VLUSERDEFINEDFIELDUSERS WHERE PROJECTID = ?"),
        QStringLiteral("DELETE FROM VLUSERDEFINEDLISTITEMUSERS WHERE PROJECTID = ?"),
        QStringLiteral("DELETE FROM VLDOCUMENTTYPEUSERS WHERE PROJECTID = ?"),
        QStringLiteral("DELETE FROM VLPROJECTEXTERNALPROJECTS WHERE PROJECTID = ?"),
    });
    // Must follow the deletion of this project's links, which would otherwise still keep its
    // external projects. It takes no key and looks at the whole table.
    db.run(QStringLiteral("DELETE FROM VLEXTERNALPROJECTS WHERE ID NOT IN (SELECT EXTERNALPROJECTID FROM VLPROJECTEXTERNALPROJECTS)"));

    // 7. Requirement and document types no other project links, and attributes no remaining
    //    type uses.
    const std::vector<int32_t> reqTypes = keys(db, QStringLiteral("SELECT REQUIREMENTTYPEID FROM VLPROJECTREQUIREMENTTYPES WHERE PROJECTID = ?"), k);
    const std::vector<int32_t> docTypes = keys(db, QStringLiteral("SELECT DOCUMENTTYPEID FROM VLPROJECTDOCUMENTTYPES WHERE PROJECTID = ?"), k);
    // The type keys are already in memory, so the links can go. They must go before the counts
    // below: a count above 0 then means that another project links the type.
    each({
        QStringLiteral("DELETE FROM VLPROJECTREQUIREMENTTYPES WHERE PROJECTID = ?"),
        QStringLiteral("DELETE FROM VLPROJECTDOCUMENTTYPES WHERE PROJECTID = ?"),
    });
    std::vector<int32_t> candidateAttributes;
    for (int32_t type : reqTypes) {
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM VLPROJECTREQUIREMENTTYPES WHERE REQUIREMENTTYPEID = ?"), {type}).toInt() > 0)
            continue;
        // The attribute keys are collected before the loop below deletes the
        // VLREQUIREMENTTYPEFIELDS rows they come from.
        for (int32_t field : keys(db, QStringLiteral("SELECT USERDEFINEDFIELDID FROM VLREQUIREMENTTYPEFIELDS WHERE REQUIREMENTTYPEID = ?"), type))
            candidateAttributes.push_back(field);
        for (const char* sql : {"DELETE FROM VLREQUIREMENTTYPESTYLES WHERE REQUIREMENTTYPEID = ?",
                                "DELETE FROM VLREQUIREMENTTYPEFIELDS WHERE REQUIREMENTTYPEID = ?",
                                "DELETE FROM VLREQUIREMENTTYPES WHERE ID = ?"})
            db.run(QString::fromLatin1(sql), {type});
    }
    for (int32_t type : docTypes) {
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM VLPROJECTDOCUMENTTYPES WHERE DOCUMENTTYPEID = ?"), {type}).toInt() > 0)
            continue;
        db.run(QStringLiteral("DELETE FROM VLDOCUMENTTYPETEMPLATES WHERE DOCUMENTTYPEID = ?"), {type});
        db.run(QStringLiteral("DELETE FROM VLDOCUMENTTYPES WHERE ID = ?"), {type});
    }
    // Runs after all types are handled, since an attribute may belong to two types that both go:
    // its count reaches 0 only when both have lost their field rows. Such an attribute is in the
    // list twice, and the second pass finds nothing left to delete or drop.
    for (int32_t field : candidateAttributes) {
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM VLREQUIREMENTTYPEFIELDS WHERE USERDEFINEDFIELDID = ?"), {field}).toInt() > 0)
            continue;
        db.run(QStringLiteral("DELETE FROM VLUSERDEFINEDLISTITEMS WHERE FIELDID = ?"), {field});
        // View names are built from a whole number only.
        db.run(QStringLiteral("DROP VIEW IF EXISTS VLATTRVALUESVIEW_%1").arg(field));
        db.run(QStringLiteral("DROP VIEW IF EXISTS VLATTRVALUESSORTVIEW_%1").arg(field));
        db.run(QStringLiteral("DELETE FROM VLUSERDEFINEDFIELDS WHERE ID = ?"), {field});
    }

    // 8. Groups only this project names, with their users; the project's group rows.
    const QString ownGroups = QStringLiteral(
        "(SELECT USERGROUPID FROM VLPROJECTUSERS WHERE PROJECTID = ? AND USERGROUPID NOT IN "
        "(SELECT USERGROUPID FROM VLPROJECTUSERS WHERE PROJECTID <> ?))");
    // Users go before their groups, and both before VLPROJECTUSERS, which the subquery reads. If
    // projects 1 and 2 both name group 4, deleting project 1 leaves the group and its users and
    // takes only the link row.
    db.run(QStringLiteral("DELETE FROM VLUSERS WHERE GROUPID IN ") + ownGroups, {k, k});
    db.run(QStringLiteral("DELETE FROM VLUSERGROUPS WHERE ID IN ") + ownGroups, {k, k});
    each({QStringLiteral("DELETE FROM VLPROJECTUSERS WHERE PROJECTID = ?")});

    // 9. The project's history and row.
    each({
        QStringLiteral("DELETE FROM VLOVERFLOWHISTORY WHERE OVERFLOWTYPE = 3 AND OVERFLOWID = ?"),
        QStringLiteral("DELETE FROM VLPROJECTHISTORY WHERE ID = ?"),
        QStringLiteral("DELETE FROM VLPROJECTS WHERE ID = ?"),
    });
    // Reached only when no statement threw.
    transaction.commit();
}

}  // namespace repository
