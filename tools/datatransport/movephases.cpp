/*
 * Builds the SQL that picks one project's rows out of the source database and puts it into an
 * ordered list of phases. MovePhases first nests small subselects for the project key, then hands
 * them to helpers that wrap them into complete statements with marked table names. The query
 * definitions and the views have functions of their own, because their phase carries an operation
 * and no query. Nothing here runs a query or keeps state; the order of the returned list is part
 * of the result.
 */
#include "movephases.h"

#include "modprojectmove.h"

namespace datatransport {
namespace {

using modProjectMove::markedTable;
using Op = MovePhase::Operation;

// Tables go into the SQL in this marked form, in FROM as well as in front of a column, so both
// places spell the table alike. Column names stay plain.
QString T(const char* table) { return markedTable(QString::fromLatin1(table)); }

// The condition is the whole of the where clause, which is why a caller may pass an OR without
// parentheses. An AND appended here would bind to the last branch of such an OR alone.
QString allOf(const char* table, const QString& condition) {
    return QStringLiteral("Select ") + T(table) + QStringLiteral(".* FROM ") + T(table) + QStringLiteral(" where ") + condition;
}

// A source column that is missing from the list is not read, and the result keeps the order of the
// list. With ID and PROJECTID of VLVIEWS the text starts SELECT VLVIEWS.ID,VLVIEWS.PROJECTID, the
// table marked each time. The list needs at least one column, or nothing would stand between
// SELECT and FROM.
QString columnsOf(const char* table, const QStringList& columns, const QString& condition) {
    QStringList qualified;
    for (const QString& column : columns)
        qualified.append(T(table) + u'.' + column);
    return QStringLiteral("SELECT ") + qualified.join(u',') + QStringLiteral(" FROM ") + T(table) + QStringLiteral(" where ") + condition;
}

}  // namespace

// A definition belongs to the project when one of its views names it as QUERYID or as
// SECONDARYQUERYID. IN tests membership, so a definition shared by three views, or named in both
// columns, still comes back as one row where a join would repeat it.
QString QueryDefinitionsQuery(int32_t key) {
    // The fragment starts at FROM because the two subselects below put different columns in front
    // of it.
    const QString views = QStringLiteral("FROM %1 WHERE %1.PROJECTID = %2").arg(T("VLVIEWS")).arg(key);
    return allOf("VLQUERYDEFINITIONS", QStringLiteral("%1.ID IN (SELECT QUERYID %2) OR %1.ID IN (SELECT SECONDARYQUERYID %2)")
                                           .arg(T("VLQUERYDEFINITIONS"), views));
}

QString ViewsQuery(int32_t key) {
    // A column new to VLVIEWS reaches the result once it is added to this list.
    return columnsOf("VLVIEWS",
                     {QStringLiteral("ID"), QStringLiteral("PROJECTID"), QStringLiteral("REQUIREMENTTYPEID"), QStringLiteral("SECONDARYREQTYPEID"),
                      QStringLiteral("VIEWNAME"), QStringLiteral("VIEWDESCRIPTION"), QStringLiteral("VIEWTYPE"), QStringLiteral("VISIBILITY"),
                      QStringLiteral("QUERYID"), QStringLiteral("SECONDARYQUERYID"), QStringLiteral("VIEWUSERID"), QStringLiteral("VIEWDATETIME"),
                      QStringLiteral("VIEWREASON"), QStringLiteral("VLGUID"), QStringLiteral("PROPERTIES")},
                     T("VLVIEWS") + QStringLiteral(".PROJECTID = ") + QString::number(key));
}

std::vector<MovePhase> MovePhases(int32_t key) {
    const QString k = QString::number(key);
    const QString byProject = QStringLiteral("PROJECTID = ") + k;
    // Each subselect brings its own parentheses, as it is placed straight after IN. For key 5,
    // fields reads (SELECT USERDEFINEDFIELDID FROM VLREQUIREMENTTYPEFIELDS WHERE REQUIREMENTTYPEID
    // IN (SELECT REQUIREMENTTYPEID FROM VLPROJECTREQUIREMENTTYPES WHERE PROJECTID = 5)), with the
    // tables marked.
    const QString types = QStringLiteral("(SELECT REQUIREMENTTYPEID FROM %1 WHERE PROJECTID = %2)").arg(T("VLPROJECTREQUIREMENTTYPES"), k);
    const QString fields = QStringLiteral("(SELECT USERDEFINEDFIELDID FROM %1 WHERE REQUIREMENTTYPEID IN %2)").arg(T("VLREQUIREMENTTYPEFIELDS"), types);
    const QString documents = QStringLiteral("(SELECT DOCUMENTID FROM %1 WHERE PROJECTID = %2)").arg(T("VLPROJECTDOCUMENTS"), k);
    const QString requirements = QStringLiteral("(SELECT REQUIREMENTID FROM %1 WHERE PROJECTID = %2)").arg(T("VLPROJECTREQUIREMENTS"), k);
    const QString groups = QStringLiteral("(SELECT USERGROUPID FROM %1 WHERE PROJECTID = %2)").arg(T("VLPROJECTUSERS"), k);
    const QString roots = QStringLiteral("(SELECT DISCUSSIONID FROM %1 WHERE PROJECTID = %2)").arg(T("VLPROJECTDISCUSSIONS"), k);
    // All messages of the project's threads, replies included, where roots holds just the keys
    // listed in VLPROJECTDISCUSSIONS. VLDISCUSSIONSREAD is selected by this wider set; the groups,
    // users and requirements of a discussion are selected by roots.
    const QString discussions = QStringLiteral("(SELECT ID FROM %1 WHERE ROOTID IN %2)").arg(T("VLDISCUSSIONS"), roots);
    const QString packages = QStringLiteral("(SELECT ID FROM %1 WHERE PROJECTID = %2)").arg(T("VLPACKAGES"), k);
    const auto in = [](const char* table, const char* column, const QString& set) {
        return T(table) + u'.' + QLatin1String(column) + QStringLiteral(" IN ") + set;
    };
    // byProject begins with the bare column, so the table and the dot go in front:
    // VLPROJECTUSERS.PROJECTID = 5. It is captured by reference, which holds because the lambda
    // does not outlive this function.
    const auto of = [&](const char* table) { return T(table) + u'.' + byProject; };
    // Linked rows come before the rows that link them: VLUSERDEFINEDFIELDS before
    // VLREQUIREMENTTYPEFIELDS, the external projects before VLTORELATIONSHIPS, the packages before
    // VLPACKAGEELEMENTS. Keep that order when adding a table. A relationship is taken when either
    // end is a requirement of the project, and one with both ends inside it still comes back once.
    return {
        {5023, QStringLiteral("VLUSERGROUPS"), allOf("VLUSERGROUPS", in("VLUSERGROUPS", "ID", groups))},
        {5024, QStringLiteral("VLUSERS"), allOf("VLUSERS", in("VLUSERS", "GROUPID", groups))},
        {5025, QStringLiteral("VLPROJECTS"), allOf("VLPROJECTS", T("VLPROJECTS") + QStringLiteral(".ID = ") + k), Op::CopyThenProjectFlags},
        {0, QStringLiteral("VLPROJECTUSERS"), allOf("VLPROJECTUSERS", of("VLPROJECTUSERS"))},
        {0, QStringLiteral("VLPROJECTHISTORY"), allOf("VLPROJECTHISTORY", T("VLPROJECTHISTORY") + QStringLiteral(".ID = ") + k)},
        {5026, QStringLiteral("VLREQUIREMENTTYPES"), allOf("VLREQUIREMENTTYPES", in("VLREQUIREMENTTYPES", "ID", types))},
        {0, QStringLiteral("VLREQUIREMENTTYPESTYLES"), allOf("VLREQUIREMENTTYPESTYLES", in("VLREQUIREMENTTYPESTYLES", "REQUIREMENTTYPEID", types))},
        {0, QStringLiteral("VLREQUIREMENTTYPEUSERS"), allOf("VLREQUIREMENTTYPEUSERS", of("VLREQUIREMENTTYPEUSERS"))},
        {0, QStringLiteral("VLPROJECTREQUIREMENTTYPES"), allOf("VLPROJECTREQUIREMENTTYPES", of("VLPROJECTREQUIREMENTTYPES"))},
        {5027, QStringLiteral("VLUSERDEFINEDFIELDS"),
         columnsOf("VLUSERDEFINEDFIELDS",
                   {QStringLiteral("ID"), QStringLiteral("LABEL"), QStringLiteral("RANK"), QStringLiteral("AUTOSUSPECT"), QStringLiteral("REQUIRED"),
                    QStringLiteral("DATATYPE"), QStringLiteral("DEFAULTVALUE"), QStringLiteral("FLAGS"), QStringLiteral("DESCRIPTION"),
                    QStringLiteral("VLGUID"), QStringLiteral("FIELDPROPERTIES")},
                   in("VLUSERDEFINEDFIELDS", "ID", fields))},
        {0, QStringLiteral("VLUSERDEFINEDFIELDUSERS"), allOf("VLUSERDEFINEDFIELDUSERS", of("VLUSERDEFINEDFIELDUSERS"))},
        {0, QStringLiteral("VLREQUIREMENTTYPEFIELDS"), allOf("VLREQUIREMENTTYPEFIELDS", in("VLREQUIREMENTTYPEFIELDS", "REQUIREMENTTYPEID", types))},
        {0, QStringLiteral("VLUSERDEFINEDLISTITEMS"), allOf("VLUSERDEFINEDLISTITEMS", in("VLUSERDEFINEDLISTITEMS", "FIELDID", fields))},
        {0, QStringLiteral("VLUSERDEFINEDLISTITEMUSERS"), allOf("VLUSERDEFINEDLISTITEMUSERS", of("VLUSERDEFINEDLISTITEMUSERS")),
         Op::CopyThenListDefaults},
        {5028, QStringLiteral("VLDOCUMENTTYPES"),
         allOf("VLDOCUMENTTYPES", in("VLDOCUMENTTYPES", "ID", QStringLiteral("(SELECT DOCUMENTTYPEID FROM %1 WHERE PROJECTID = %2)")
                                                                  .arg(T("VLPROJECTDOCUMENTTYPES"), k)))},
        {0, QStringLiteral("VLDOCUMENTTYPEUSERS"), allOf("VLDOCUMENTTYPEUSERS", of("VLDOCUMENTTYPEUSERS"))},
        {0, QStringLiteral("VLPROJECTDOCUMENTTYPES"), allOf("VLPROJECTDOCUMENTTYPES", of("VLPROJECTDOCUMENTTYPES"))},
        {5029, QStringLiteral("VLDOCUMENTS"), allOf("VLDOCUMENTS", in("VLDOCUMENTS", "ID", documents))},
        {0, QStringLiteral("VLPROJECTDOCUMENTS"), allOf("VLPROJECTDOCUMENTS", of("VLPROJECTDOCUMENTS"))},
        {0, QStringLiteral("VLDOCUMENTHISTORY"), allOf("VLDOCUMENTHISTORY", in("VLDOCUMENTHISTORY", "ID", documents))},
        {5030, QStringLiteral("VLREQUIREMENTS"), allOf("VLREQUIREMENTS", in("VLREQUIREMENTS", "ID", requirements))},
        {0, QStringLiteral("VLPROJECTREQUIREMENTS"), allOf("VLPROJECTREQUIREMENTS", of("VLPROJECTREQUIREMENTS"))},
        {5031, QStringLiteral("VLUSERDEFINEDFIELDVALUES"),
         allOf("VLUSERDEFINEDFIELDVALUES", in("VLUSERDEFINEDFIELDVALUES", "REQUIREMENTID", requirements)), Op::CopyThenNumericValues},
        {0, QStringLiteral("VLUSERDEFINEDLISTVALUES"), allOf("VLUSERDEFINEDLISTVALUES", in("VLUSERDEFINEDLISTVALUES", "REQUIREMENTID", requirements))},
        {0, QStringLiteral("VLREQUIREMENTHISTORY"), allOf("VLREQUIREMENTHISTORY", in("VLREQUIREMENTHISTORY", "ID", requirements))},
        {5032, QStringLiteral("VLDISCUSSIONS"),
         columnsOf("VLDISCUSSIONS",
                   {QStringLiteral("ID"), QStringLiteral("ROOTID"), QStringLiteral("PARENTID"), QStringLiteral("SUBJECT"), QStringLiteral("AUTHORID"),
                    QStringLiteral("SUBMITDATETIME"), QStringLiteral("PRIORITY"), QStringLiteral("STATUS"), QStringLiteral("HASRESPONSES"),
                    QStringLiteral("RESTRICTED"), QStringLiteral("MESSAGE")},
                   in("VLDISCUSSIONS", "ROOTID", roots))},
        {0, QStringLiteral("VLPROJECTDISCUSSIONS"), allOf("VLPROJECTDISCUSSIONS", of("VLPROJECTDISCUSSIONS"))},
        {0, QStringLiteral("VLDISCUSSIONGROUPS"), allOf("VLDISCUSSIONGROUPS", in("VLDISCUSSIONGROUPS", "DISCUSSIONID", roots))},
        {0, QStringLiteral("VLDISCUSSIONUSERS"), allOf("VLDISCUSSIONUSERS", in("VLDISCUSSIONUSERS", "DISCUSSIONID", roots))},
        {0, QStringLiteral("VLDISCUSSIONSREAD"), allOf("VLDISCUSSIONSREAD", in("VLDISCUSSIONSREAD", "DISCUSSIONID", discussions))},
        {0, QStringLiteral("VLDISCUSSIONREQUIREMENTS"), allOf("VLDISCUSSIONREQUIREMENTS", in("VLDISCUSSIONREQUIREMENTS", "DISCUSSIONID", roots))},
        {5033, QString(), QString(), Op::ExternalProjects},
        {0, QStringLiteral("VLTORELATIONSHIPS"),
         allOf("VLTORELATIONSHIPS", in("VLTORELATIONSHIPS", "REQUIREMENTID", requirements) + QStringLiteral(" OR ") +
                                        in("VLTORELATIONSHIPS", "TOID", requirements))},
        {5034, QString(), QString(), Op::QueriesAndViews},
        {5053, QString(), QString(), Op::Packages},
        {0, QStringLiteral("VLPACKAGEELEMENTS"), allOf("VLPACKAGEELEMENTS", in("VLPACKAGEELEMENTS", "PACKAGEID", packages))},
        {0, QString(), QString(), Op::ConvertQueries},
        {0, QString(), QString(), Op::AttributeViewsAndKeyLog},
        {5030, QStringLiteral("VLRESOURCES"), allOf("VLRESOURCES", in("VLRESOURCES", "REQUIREMENTID", requirements))},
        {5030, QStringLiteral("VLPACKAGEUSERS"), allOf("VLPACKAGEUSERS", in("VLPACKAGEUSERS", "PACKAGEID", packages))},
    };
}

}  // namespace datatransport
