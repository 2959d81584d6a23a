/*
 * Builds a list of SQL statements, labelled by the program part they belong to, with the keys and
 * GUIDs of one sample project written into their text. The keys are first turned into decimal
 * strings, and then the statements are appended in a fixed order. An entry is either finished
 * text, text with "?" and its values, or text holding a marker for a key list. The order matters
 * near the end: the views are created before a statement reads them, and the writes to tables come
 * last.
 */
#include "repository/sample/callerstatements.h"

#include "repository/database/sqllists.h"
#include "repository/sample/samplebuilder.h"

namespace repository::sample {
namespace {

// Puts a marker of three control characters directly before the table name. Statements below use
// marked and plain names, some of them both at once, so the two spellings must lead to the same
// table.
QString T(const char* table) { return QStringLiteral("\x05\x01\x06") + QLatin1String(table); }
// Keys go into the SQL as plain decimal digits, without quotes.
QString n(int32_t v) { return QString::number(v); }

}  // namespace

// The names looked up here must match those the sample project was built with. For a name that is
// missing, value() yields a default key, and the statement then silently asks for the wrong
// object.
std::vector<CallerStatement> callerStatements(const SampleProject& p, const QString& partnerGuid) {
    const QString k = n(p.project.projectKey);
    const QString root = n(p.project.rootPackageKey);
    const QString softwarePackage = n(p.packages.value(QStringLiteral("Software Requirements")));
    const QString featuresPackage = n(p.packages.value(QStringLiteral("Features")));
    const QString viewsPackage = n(p.packages.value(QStringLiteral("Views")));
    const QString documentsPackage = n(p.packages.value(QStringLiteral("Documents")));
    const QString feat = n(p.requirementTypes.value(QStringLiteral("FEAT")));
    const QString sr = n(p.requirementTypes.value(QStringLiteral("SR")));
    const QString user = n(p.users.value(QStringLiteral("ann")));
    const QString priority = n(p.attributes.value(QStringLiteral("Priority")));
    const QString owner = n(p.attributes.value(QStringLiteral("Owner")));
    const QString effort = n(p.attributes.value(QStringLiteral("Effort")));
    const QString cost = n(p.attributes.value(QStringLiteral("Cost")));
    const QString platforms = n(p.attributes.value(QStringLiteral("Platforms")));
    // front() needs a non-empty list, and the key list for the view data further down reads
    // indexes 0 to 3, so the project must have at least four requirements.
    const QString firstReq = n(p.requirementKeys.front());
    // Goes inside `IN (...)` as it is. With the keys 1, 2, 3 and 5 for Priority, Owner, Effort and
    // Platforms it reads "1,0,2,3,5"; Cost is not part of it.
    const QString attributeList = n(priority.toInt()) + QStringLiteral(",0,") + owner + QLatin1Char(',') + effort + QStringLiteral(",") + platforms;
    // The result is placed directly after `=`, and the statements add no quotes of their own.
    const QString guid = quotedLiteral(partnerGuid);
    const QString ownGuid = quotedLiteral(p.project.guid);
    // Fetches the GUID inside the SQL, so that a lookup by GUID can be tested with nothing but the
    // requirement's key.
    const QString reqGuid = QStringLiteral("(SELECT VLGUID FROM VLREQUIREMENTS WHERE ID = %1)").arg(firstReq);

    std::vector<CallerStatement> s;
    // Covers statements without values or key list, whose two members stay empty. `rows` tells
    // whether rows are expected: false is passed for writes, for view definitions and for lookups
    // that may find nothing.
    auto add = [&](const char* part, const QString& sql, bool rows = true) { s.push_back({QString::fromLatin1(part), sql, {}, {}, rows}); };

    // pickers: child packages, both forms.
    add("pickers: child packages",
        "SELECT distinct(rp1.ID), rp1.Name, rp2.parentid from " + T("VlPackages") + " as rp1 left outer join " + T("VlPackages") +
            " as rp2 on rp1.id = rp2.parentid where rp1.parentid = " + root + " Order BY rp1.name");
    // The same self join in the ODBC `{ oj ... }` form, below another package. rp2.parentid is
    // null for a child without children of its own, and `distinct` folds the repeated rows of a
    // child that has several.
    add("pickers: child packages, escape form",
        "SELECT distinct(rp1.ID), rp1.Name, rp2.parentid from { oj " + T("VlPackages") + " rp1 left outer join " + T("VlPackages") +
            " rp2 on( rp1.id = rp2.parentid) } where rp1.parentid = " + softwarePackage + " Order BY rp1.name");

    // requirement dialog: requirement list, with the requirement dialog's criteria and the location filters.
    const QString R = T("VLREQUIREMENTS"), PR = T("VLPROJECTREQUIREMENTS"), RT = T("VLREQUIREMENTTYPES"), PRT = T("VLPROJECTREQUIREMENTTYPES");
    // Columns carry the full table name because the joined tables share names such as ID and
    // REQUIREMENTPREFIX.
    const QString select = "SELECT " + R + ".ID, " + R + ".REQUIREMENTPREFIX, " + R + ".REQUIREMENTTEXT, " + R + ".REQUIREMENTNAME";
    const QString from = "From " + R + ", " + PR + ", " + RT + ", " + PRT;
    // Starts with a blank and has no leading AND, so it can follow either "WHERE" or "AND"
    // directly. Both project tables are tied to the same project key.
    const QString joins = " " + R + ".ID = " + PR + ".REQUIREMENTID " + "AND " + PR + ".PROJECTID = " + k + " AND " + RT + ".ID = " + R +
                          ".REQUIREMENTTYPEID" + " AND " + PRT + ".REQUIREMENTTYPEID = " + RT + ".ID" + " AND " + PRT + ".PROJECTID = " + k;
    // Sorts by the type's prefix first, then by the tag number within the type.
    const QString order = "ORDER BY " + RT + ".REQUIREMENTPREFIX," + R + ".LONGTAGNUMBER";
    add("requirement dialog: requirement list", select + " " + from + " WHERE" + joins + " " + order);
    // The brackets around the two BOOKMARKDOCUMENTID tests are needed because AND binds tighter
    // than Or. Null and 0 both count as not being in a document, and the first requirement is left
    // out by its key.
    add("requirement dialog: one type, database only, the requirement dialog criteria",
        select + " " + from + " WHERE " + R + ".REQUIREMENTTYPEID = " + sr + " AND" + " (" + R + ".BOOKMARKDOCUMENTID Is Null Or " + R +
            ".BOOKMARKDOCUMENTID = 0)" + " AND" + joins + " AND " + R + ".ID <> " + firstReq + " " + order);
    // The opposite filter: only requirements whose bookmark lies in the one named document.
    add("requirement dialog: one document",
        select + " " + from + " WHERE " + R + ".BOOKMARKDOCUMENTID = " + n(p.documents.value(QStringLiteral("Core Requirements"))) + " AND" +
            joins + " " + order);

    // view builders: relationships, prepared with "?", all directions.
    const QString rels = "SELECT RELS.REQUIREMENTID AS FID,RELS.EXTERNALPROJECTID AS PFID,RELS.TOID AS TID,RELS.EXTERNALPROJECTTOID AS PTID,"
                         "RELS.TYPE AS TYP,RELS.STATE AS STAT FROM " + T("VlToRelationships") + " RELS WHERE ";
    // The values are bound by position: requirement and external project of the "from" end, then
    // the same pair for the "to" end. A 0 in the project column means the end lies in this
    // project. The first requirement is sought at either end.
    s.push_back({QStringLiteral("view builders: relationships, all directions"),
                 rels + "((RELS.REQUIREMENTID = ? AND RELS.EXTERNALPROJECTID=?) OR (RELS.TOID = ? AND RELS.EXTERNALPROJECTTOID=?)) AND "
                        "((RELS.TYPE=0) OR (RELS.TYPE=1))",
                 {p.requirementKeys.front(), 0, p.requirementKeys.front(), 0}, {}, true});
    // One direction only, so there are two placeholders and two values: the second requirement as
    // the "to" end of a relationship of type 1.
    s.push_back({QStringLiteral("view builders: relationships, parent"),
                 rels + "((RELS.TOID = ? AND RELS.EXTERNALPROJECTTOID=?)) AND ((RELS.TYPE=1))", {p.requirementKeys[1], 0}, {}, true});

    // view builders: internal related projects (none in two databases; rows when both share one).
    add("view builders: internal related projects",
        "SELECT EXTPROJS.ID FROM " + T("VlProjects") + " PROJS," + T("VlExternalProjects") + " EXTPROJS," + T("VlProjectExternalProjects") +
            " PROJEXTPROJS WHERE ( PROJS.VlGUID = EXTPROJS.VlGUID) AND (EXTPROJS.ID = PROJEXTPROJS.ExternalProjectID) AND (PROJEXTPROJS.ProjectID=" +
            k + ")",
        false);

    // view builders: discussion indicators, by key list.
    s.push_back({QStringLiteral("view builders: discussion indicators"),
                 "SELECT DISTINCT DISCREQS.REQUIREMENTID FROM " + T("VlDiscussionRequirements") + " DISCREQS, " + T("VlDiscussions") +
                     " DISCS WHERE DISCREQS.DISCUSSIONID = DISCS.ID AND DISCS.STATUS = 1 AND DISCREQS.REQUIREMENTID IN ({[@]})",
                 {}, QStringLiteral("{[@]}"), true});

    // view builders: attribute-matrix statements, joined dialect, by key list.
    auto keyList = [&](const char* part, const QString& sql) { s.push_back({QString::fromLatin1(part), sql, {}, QStringLiteral("~@@~"), true}); };
    // The text keeps `~@@~` until real keys take its place, so it cannot run as it stands. The
    // inner joins drop a requirement that is in no package; the left joins keep one without
    // overflow text, document or user. A requirement in two packages would come twice.
    keyList("view builders: requirements",
            "SELECT vls.RequirementPrefix, vls.id, vls.Flags, vls.Tag, vls.RequirementName, vls.RequirementText, vls.VLGUID AS ReqGuid, "
            "vls.BookmarkName, vls.LongTagNumber, vls.VersionNumber, vls.VersionReason, vls.VersionDateTime, pks.ID as PkgID, "
            "pks.VLGUID as PkgGUID, pks.NAME as PkgName, roft.OverflowText, rds.ID as DocId, rds.VLGUID as DocGUID, rds.Name as DocName, "
            "ru.ID as UserID, ru.VLGUID as UserGUID, ru.LOGINNAME as UserName FROM (((" + T("VlRequirements") + " as vls  INNER JOIN (" +
                T("VlPackages") + " as pks  INNER JOIN " + T("VlPackageElements") + " as rpe  ON pks.ID = rpe.PACKAGEID) ON "
                "vls.ID = rpe.REQUIREMENTID) LEFT JOIN " + T("VlOverflowText") + " as roft ON vls.ID = roft.OverflowID) LEFT JOIN " +
                T("VlDocuments") + " as rds  ON vls.BookmarkDocumentID = rds.ID ) LEFT JOIN " + T("VlUsers") +
                " as ru ON  vls.VersionUserID = ru.ID Where vls.ID In (~@@~)ORDER BY vls.LongTagNumber");
    // Gives one row for each chosen list item, so an attribute with several values spreads over
    // several rows. Sorting by tag number and then field keeps those rows together. Requirements
    // without list values do not appear, since each join is an inner one.
    keyList("view builders: list values",
            "SELECT vls.ID, vls.LongTagNumber, rudli.ItemText, rudf.ID AS UDFid, rudf.DefaultValue, rudf.VLGUID AS UDFGuid FROM (" +
                T("VlUserDefinedFields") + " as rudf   INNER JOIN " + T("VlUserDefinedListItems") + " as rudli ON rudf.ID = rudli.FieldID) "
                "INNER JOIN (" + T("VlRequirements") + " as vls  INNER JOIN " + T("VlUserDefinedListValues") +
                " as rudlv ON vls.ID = rudlv.RequirementID) ON rudli.ItemID = rudlv.ListItemID Where vls.ID In (~@@~)AND rudf.ID In (" +
                attributeList + ")ORDER BY vls.LongTagNumber, rudf.ID");
    // Overflow values are matched by field and requirement together, as neither alone identifies a
    // value. The left join keeps values that have no overflow row; OverflowFieldValue is then
    // null.
    keyList("view builders: field values",
            "SELECT vls.ID, vls.LongTagNumber, rudfv.FieldID, rudf.DefaultValue, rudfv.FieldValue, rofv.OverflowFieldValue, rudf.Datatype FROM (" +
                T("VlUserDefinedFields") + " as rudf  INNER JOIN (" + T("VlRequirements") + " as vls  INNER JOIN " +
                T("VlUserDefinedFieldValues") + " as rudfv  ON vls.ID = rudfv.RequirementID) ON rudf.ID = rudfv.FieldID) LEFT JOIN " +
                T("VlOverflowValues") + " as rofv  ON (rudfv.FieldID = rofv.OverflowFieldID) AND (rudfv.RequirementID = rofv.OverflowRequirementID)"
                "Where vls.ID In (~@@~)AND rudf.ID In (" + attributeList + ")ORDER BY vls.LongTagNumber");
    // Shared by the two trace-to statements; its closing blank separates it from the FROM that
    // each one appends. vls is the requirement asked for and vls1 the one at the other end.
    const QString traceToSelect = "SELECT vls.RequirementPrefix, vls.ID, vls.RequirementTypeID, vls.LongTagNumber, vltorels.ToID, vltorels.State, "
                                  "vls1.RequirementPrefix AS ReqToPrefix, vls1.RequirementName AS ReqToName, vlexpr.VlGUID AS ExtProjectGuid, "
                                  "vlexpr.Prefix AS ExtProjPrefix ";
    // The left joins keep a relationship even when no requirement or external project matches its
    // other end. ExternalProjectID = 0 requires the "from" end to lie in this project.
    keyList("view builders: trace-to, export",
            traceToSelect + "FROM ((" + T("VlRequirements") + " as vls  INNER JOIN " + T("VlToRelationships") +
                " as vltorels  ON vls.ID = vltorels.RequirementID) LEFT JOIN " + T("VlRequirements") +
                " as vls1  ON vltorels.ToID = vls1.ID) LEFT JOIN " + T("VlExternalProjects") +
                " as vlexpr  ON vltorels.ExternalProjectToID = vlexpr.ID Where vls.ID In (~@@~) AND vltorels.Type=0 And vltorels.ExternalProjectID = 0 "
                "ORDER BY vls.LongTagNumber");
    // The test on vlexpr.VlGUID also drops relationships without an external project, because null
    // equals nothing. The extra join to the requirement types serves only the sort by prefix, and
    // it needs one more opening bracket after FROM.
    keyList("view builders: trace-to, display, external restriction",
            traceToSelect + "FROM (((" + T("VlRequirements") + " as vls  INNER JOIN " + T("VlToRelationships") +
                " as vltorels  ON vls.ID = vltorels.RequirementID) LEFT JOIN " + T("VlRequirements") +
                " as vls1  ON vltorels.ToID = vls1.ID) LEFT JOIN " + T("VlExternalProjects") +
                " as vlexpr  ON vltorels.ExternalProjectToID = vlexpr.ID) LEFT JOIN " + T("VlRequirementTypes") +
                " as rt  ON vls1.requirementtypeid = rt.id Where vls.ID In (~@@~) AND vltorels.Type=0 And vltorels.ExternalProjectID = 0 "
                "And vlexpr.VlGUID=" + guid + "ORDER BY rt.requirementprefix, vls1.LongTagNumber");
    // The mirror image of the trace-to columns: the other end is now RequirementID, returned as
    // ReqFromID.
    const QString traceFromSelect = "SELECT vls.RequirementPrefix, vls.ID, vls.LongTagNumber, vltorels.RequirementID AS ReqFromID, vltorels.State, "
                                    "vls1.RequirementPrefix AS ReqFromPrefix, vls1.RequirementName AS ReqFromName, vlexpr.VlGUID AS ExtProjectGuid, "
                                    "vlexpr.Prefix AS ExtProjPrefix ";
    // The requirement asked for is joined through ToID and the other end through RequirementID, so
    // the zero test moves to ExternalProjectToID. The rows are sorted by the key of the
    // requirement type, not by its prefix.
    keyList("view builders: trace-from, export",
            traceFromSelect + "FROM ((" + T("VlRequirements") + " as vls  INNER JOIN " + T("VlToRelationships") +
                " as vltorels  ON vls.ID = vltorels.ToID) LEFT JOIN " + T("VlRequirements") + " as vls1 ON vltorels.RequirementID = vls1.ID) LEFT JOIN " +
                T("VlExternalProjects") + " as vlexpr  ON vltorels.ExternalProjectID = vlexpr.ID Where vls.ID In (~@@~) AND vltorels.Type=0 "
                "And vltorels.ExternalProjectToID=0 ORDER BY vls.RequirementTypeID, vls.LongTagNumber");
    // Sorted by the prefix of the other end's type, which needs the fourth join. Unlike the
    // trace-to display statement it is not limited to one external project.
    keyList("view builders: trace-from, display",
            traceFromSelect + "FROM (((" + T("VlRequirements") + " as vls  INNER JOIN " + T("VlToRelationships") +
                " as vltorels  ON vls.ID = vltorels.ToID) LEFT JOIN " + T("VlRequirements") + " as vls1 ON vltorels.RequirementID = vls1.ID) LEFT JOIN " +
                T("VlExternalProjects") + " as vlexpr  ON vltorels.ExternalProjectID = vlexpr.ID) LEFT JOIN " + T("VlRequirementTypes") +
                " as rt  ON vls1.requirementtypeid = rt.id Where vls.ID In (~@@~) AND vltorels.Type=0 And vltorels.ExternalProjectToID=0 "
                "ORDER BY rt.requirementprefix, vls1.LongTagNumber");

    // view-data service: package elements.
    add("view-data service: documents of a package",
        "SELECT ID, NAME, OFFLINESTATUS, DESCRIPTION, FLAGS FROM " + T("VlDocuments") + " WHERE ID IN (SELECT DOCUMENTID FROM " +
            T("VlPackageElements") + " WHERE PACKAGEID = " + documentsPackage + " AND DOCUMENTID IS NOT NULL) ORDER BY NAME");
    // A package element holds its document, view or requirement key in separate columns, hence the
    // IS NOT NULL test. Views with visibility 0 are listed for anyone, those with 1 only for their
    // own user; the brackets keep that choice inside the package and type conditions.
    add("view-data service: views of a package",
        "SELECT ID, VIEWNAME, VIEWTYPE, VISIBILITY, VIEWDESCRIPTION, PROPERTIES FROM " + T("VlViews") + " WHERE ID IN (SELECT VIEWID FROM " +
            T("VlPackageElements") + " WHERE PACKAGEID = " + viewsPackage + " AND VIEWID IS NOT NULL) AND VIEWTYPE=1 AND (Visibility=0 OR (Visibility=1 AND ViewUserID = " +
            user + ")) ORDER BY VIEWTYPE, VIEWNAME");
    // Used by the next two statements, so that the child counts cover exactly the requirements
    // that are listed.
    const QString inner = "SELECT ID FROM " + T("VlRequirements") + " WHERE ID IN (SELECT REQUIREMENTID FROM " + T("VlPackageElements") +
                          " WHERE PACKAGEID = " + featuresPackage + " AND REQUIREMENTID IS NOT NULL) AND (LENGTH(LongTagNumber) <= 10)";
    // Columns that both tables have are qualified and the others are not, so an unqualified name
    // here must exist in only one of the two tables.
    add("view-data service: requirements of a package",
        "SELECT " + T("VlRequirements") + ".ID, REQUIREMENTNAME, REQUIREMENTTEXT, " + T("VlRequirements") +
            ".REQUIREMENTPREFIX, FLAGS, BOOKMARKDOCUMENTID FROM " + T("VlRequirements") + ", " + T("VlRequirementTypes") + " WHERE " +
            T("VlRequirementTypes") + ".ID = " + T("VlRequirements") + ".REQUIREMENTTYPEID AND " + T("VlRequirements") + ".ID IN (" + inner +
            ") ORDER BY " + T("VlRequirementTypes") + ".REQUIREMENTPREFIX, LONGTAGNUMBER");
    // GROUP BY returns nothing for a requirement without children, so a reader of the result must
    // take a missing row as 0.
    add("view-data service: child counts",
        "SELECT REQUIREMENTID, COUNT(REQUIREMENTID) FROM " + T("VlToRelationships") + " WHERE REQUIREMENTID IN (" + inner +
            ") AND TYPE = 1 GROUP BY REQUIREMENTID ORDER BY REQUIREMENTID");

    // view-data service: package with its count.
    add("view-data service: package and children",
        "SELECT id, NAME, description, (SELECT count(*) FROM " + T("VlPackageElements") + " WHERE PACKAGEID=" + softwarePackage +
            ")+(SELECT count(*) FROM " + T("VlPackages") + " WHERE PARENTID=" + softwarePackage + ") children FROM " + T("VlPackages") +
            " WHERE id=" + softwarePackage);

    // view-data service: project-wide related data.
    add("view-data service: Packages", "SELECT P.Id , P.Name, P.parentid FROM " + T("VlPackages") + " P WHERE P.ProjectID = " + k);
    // A document needs both a package element and a link to the project to appear. One that lies
    // in two packages gives two rows with different PackageId values.
    add("view-data service: Documents", "SELECT PE.DocumentID, D.Name, D.FileExtension, D.FileDirectory, PE.PackageId FROM " + T("VlDocuments") + " D, " +
                               T("VlPackageElements") + " PE, " + T("VlProjectDocuments") + " PD WHERE D.ID = PE.DocumentID AND PD.DOCUMENTID = D.ID AND PD.PROJECTID = " + k);
    // Membership comes from the project's own link table, so requirements that lie in no package
    // are included.
    add("view-data service: Requirements", "SELECT R.ID, R.RequirementName, R.RequirementTypeID, R.RequirementPrefix, R.RequirementText, R.BookmarkDocumentID, R.OverflowInd FROM " +
                                  T("VlRequirements") + " R, " + T("VlProjectRequirements") + " PR WHERE R.ID = PR.RequirementID AND PR.ProjectID = " + k);
    // The subselect repeats the whole table, so it filters nothing out. Its table name is plain
    // while the outer one is marked, which puts both spellings in one statement.
    add("view-data service: ReqOFText", "SELECT ROT.OverflowID, ROT.OverflowText  FROM " + T("VlOverflowText") +
                               " ROT  WHERE ROT.OverflowID IN (SELECT OVERFLOWID FROM VLOVERFLOWTEXT )");
    // Looks for a field by its label, which a project need not have, so no rows are expected.
    add("view-data service: ALLURIS fields",
        "SELECT RTF.RequirementTypeId, RTF.UserDefinedFieldId  FROM " + T("VlRequirementTypeFields") + " RTF, " + T("VlUserDefinedFields") + " RUDF, " +
            T("VlProjectRequirementTypes") + " RPRT  WHERE RUDF.Label = 'AssociatedElementUri'  AND RUDF.Id = RTF.UserDefinedFieldId  AND "
            "RPRT.REQUIREMENTTYPEID = RTF.REQUIREMENTTYPEID  AND RPRT.ProjectID = " + k,
        false);
    // AND binds before OR, so this reads as two complete alternatives, one for each requirement
    // type. The join condition is repeated in both; without it in one of them, each value would
    // pair with every requirement of that type.
    add("view-data service: ALLURIS values",
        "SELECT UDFV.FieldValue, UDFV.OverFlowInd, UDFV.RequirementID, UDFV.FieldId FROM " + T("VlUserDefinedFieldValues") + " UDFV, " +
            T("VlRequirements") + " REQ  WHERE  REQ.RequirementTypeID = " + feat + " AND UDFV.RequirementID = REQ.id AND UDFV.FieldID = " + owner +
            " OR  REQ.RequirementTypeID = " + sr + " AND UDFV.RequirementID = REQ.id AND UDFV.FieldID = " + owner);
    // The project key filters through the link table, as the type rows are read without a project
    // column of their own.
    add("view-data service: ReqTypes", "SELECT RT.ID, RT.Name, RT.RequirementPrefix FROM " + T("VlRequirementTypes") + " RT, " + T("VlProjectRequirementTypes") +
                              " PRT WHERE RT.ID = PRT.RequirementTypeID AND PRT.ProjectID = " + k);
    // Compares the tag length with exactly 10, whereas the package listing above also accepts
    // shorter tags.
    add("view-data service: PackElements", "SELECT RPE.RequirementID, R.BookmarkDocumentID, RPE.PackageID FROM " + T("VlRequirements") + " R, " +
                                  T("VlPackageElements") + " RPE, " + T("VlProjectRequirements") + " RPR WHERE R.ID = RPE.RequirementID  AND LENGTH(R.LongTagNumber) = 10 "
                                  "AND RPR.REQUIREMENTID = R.id AND RPR.ProjectID = " + k);
    add("view-data service: Views", "SELECT RPE.ViewID, V.ViewName, V.ViewType, V.Properties, RPE.PackageId FROM " + T("VlViews") + " V INNER JOIN " +
                           T("VlPackageElements") + " RPE ON V.ID = RPE.ViewID WHERE V.ProjectID = " + k + " AND ( V.Visibility = 0) OR ((V.Visibility = 1) AND (V.ViewUserID = " +
                           user + ")) ");
    // Both external project columns must be 0, so only relationships with both ends inside the
    // project remain. Both relationship types are returned, with Type as a column.
    add("view-data service: RELS", "SELECT RTO.RequirementID, RTO.ToID, RTO.State, RTO.Type, RTO.ID FROM " + T("VlToRelationships") + " RTO, " +
                          T("VlProjectRequirements") + " RPR WHERE RPR.ProjectID = " + k +
                          " AND RPR.RequirementID = RTO.RequirementID AND RTO.ExternalProjectToID = 0 AND RTO.ExternalProjectID = 0 ORDER BY RTO.RequirementID ASC");

    // view-data service: related data of a view (one open parenthesis closed by the statement).
    const QString rowKeys = QStringList({n(p.requirementKeys[0]), n(p.requirementKeys[1]), n(p.requirementKeys[2]), n(p.requirementKeys[3])}).join(QStringLiteral(", "));
    // Filters by FIELDID, so all the items of a listed field come back, whether or not a
    // requirement uses them.
    add("view-data service: LIIDs", "SELECT ITEMID, ITEMTEXT FROM " + T("VlUserDefinedListItems") + " LI WHERE FIELDID IN (" + attributeList + ")");
    add("view-data service: UDFIDs", "SELECT ID, DATATYPE, LABEL FROM " + T("VlUserDefinedFields") + " UDF WHERE ID IN (" + attributeList + ")");
    // Reads Owner and Effort, whose values stand in the field value table; Priority and Platforms
    // are list attributes and follow in the next statement.
    add("view-data service: AllUDFV", "SELECT RUDFV.REQUIREMENTID, RUDFV.FIELDVALUE, RUDFV.FIELDID,RUDF.DATATYPE  FROM " + T("VlUserDefinedFieldValues") + " RUDFV, " +
                             T("VlUserDefinedFields") + " RUDF  WHERE (REQUIREMENTID in ( " + rowKeys + ") ) AND ((FIELDID = " + owner + ") OR (FIELDID = " +
                             effort + ") )  AND (RUDFV.FIELDID = RUDF.ID)");
    // The bracket opened before REQUIREMENTID stays open past the key list and closes only at the
    // end of the condition, unlike the statement above, where it closes right after the keys.
    add("view-data service: AllUDLV", "SELECT REQUIREMENTID, LISTITEMID, FIELDID  FROM " + T("VlUserDefinedListValues") + " RUDLV  WHERE (REQUIREMENTID in ( " + rowKeys +
                             " ) AND ((FIELDID = " + priority + ") OR (FIELDID = " + platforms + ") ) ) ORDER BY REQUIREMENTID, FIELDID");
    // The join to the users is an inner one, so a requirement whose version user does not exist is
    // left out.
    add("view-data service: AllProperties", "SELECT REQS.ID, REQS.BOOKMARKDOCUMENTID, REQS.VERSIONREASON, REQS.VERSIONNUMBER, REQS.VERSIONDATETIME, REQS.TAG, VLU.LOGINNAME FROM " +
                                   T("VlRequirements") + " REQS, " + T("VlUsers") + " VLU WHERE (REQS.VERSIONUSERID = VLU.ID) AND (REQS.ID in (" + rowKeys + " ) )");

    // baseline component: project check (prefix and name without marker).
    add("baseline component: project check", "SELECT name FROM vlProjects WHERE vlProjects.VlGUID=" + ownGuid);

    // the modelling add-in, the modelling add-in and the visual-modeller add-in back links (plain table names).
    add("modelling add-in: package associations",
        "SELECT Distinct RequirementID FROM VlUserDefinedFieldValues  WHERE VlUserDefinedFieldValues.FieldID in (SELECT ID FROM VlUserDefinedFields WHERE Label = "
        "'CalderType') AND (VlUserDefinedFieldValues.FieldValue = 'package' OR VlUserDefinedFieldValues.FieldValue = 'category')",
        false);
    // The label picks the field and the null test picks requirements that have a value in it.
    // Since a project need not have this field, no rows are expected.
    add("modelling add-in: model path links",
        "SELECT Distinct RequirementID FROM VlUserDefinedFieldValues  WHERE VlUserDefinedFieldValues.FieldID in (SELECT ID FROM VlUserDefinedFields WHERE Label = "
        "'CalderModelPath') AND VlUserDefinedFieldValues.FieldValue is not null",
        false);
    // Takes a value in any field, so it does not depend on a label, and rows are expected.
    add("visual-modeller add-in: requirements with values",
        "SELECT Distinct RequirementID FROM VlUserDefinedFieldValues  WHERE VlUserDefinedFieldValues.FieldValue is not null");

    // transport wizard: settings, overflow lookups, copies, checks, external projects.
    add("transport wizard: settings", "Select * from " + T("VLVELTRA"));
    // MIN picks a key that exists, so the statement needs no known key but does need at least one
    // overflow text.
    add("transport wizard: overflow text", "Select OVERFLOWTEXT from " + T("VLOVERFLOWTEXT") + " where OVERFLOWID = (SELECT MIN(OVERFLOWID) FROM VLOVERFLOWTEXT)");
    // The condition is never true: the result has the table's columns and no rows, which is why
    // rows is false.
    add("transport wizard: empty destination", "Select * from " + T("VLUSERS") + " where 1=2", false);
    // The top packages are those without a parent; the sample's root package must therefore store
    // null there, not 0.
    add("transport wizard: package level", "SELECT * FROM " + T("VLPACKAGES") + " WHERE PARENTID IS NULL AND PROJECTID = " + k);
    add("transport wizard: data type", "Select DATATYPE from " + T("VLUSERDEFINEDFIELDS") + " where ID = " + effort);
    // A field comes back once for each requirement type that uses it, since nothing removes the
    // repeats. Only the field table's columns are selected.
    add("transport wizard: field defaults",
        "SELECT " + T("VLUSERDEFINEDFIELDS") + ".* FROM " + T("VLUSERDEFINEDFIELDS") + ", " + T("VLREQUIREMENTTYPEFIELDS") + ", " +
            T("VLPROJECTREQUIREMENTTYPES") + " WHERE " + T("VLUSERDEFINEDFIELDS") + ".ID=" + T("VLREQUIREMENTTYPEFIELDS") + ".USERDEFINEDFIELDID AND " +
            T("VLREQUIREMENTTYPEFIELDS") + ".REQUIREMENTTYPEID=" + T("VLPROJECTREQUIREMENTTYPES") + ".REQUIREMENTTYPEID AND " +
            T("VLPROJECTREQUIREMENTTYPES") + ".PROJECTID=" + k);
    add("transport wizard: next project key", "SELECT * FROM " + T("VLKEYS") + " WHERE KEYCLASS = 'Project'");
    // Rows are expected, so the sample project must know an external project with the partner's
    // GUID.
    add("transport wizard: external project by GUID", "SELECT ID FROM " + T("VLEXTERNALPROJECTS") + " WHERE VLGUID = " + guid);
    add("transport wizard: external projects of the project",
        "SELECT " + T("VLEXTERNALPROJECTS") + ".* FROM " + T("VLEXTERNALPROJECTS") + " , " + T("VLPROJECTEXTERNALPROJECTS") + " WHERE " +
            T("VLEXTERNALPROJECTS") + ".ID = " + T("VLPROJECTEXTERNALPROJECTS") + ".EXTERNALPROJECTID AND " + T("VLPROJECTEXTERNALPROJECTS") + ".PROJECTID = " + k);
    // Adds the CONNECTATOPEN column of the link table to the external project's columns, and
    // narrows the result to the partner by its GUID.
    add("transport wizard: link flag",
        "Select " + T("VLEXTERNALPROJECTS") + ".*, " + T("VLPROJECTEXTERNALPROJECTS") + ".CONNECTATOPEN  FROM " + T("VLEXTERNALPROJECTS") + " , " +
            T("VLPROJECTEXTERNALPROJECTS") + " where " + T("VLEXTERNALPROJECTS") + ".ID = " + T("VLPROJECTEXTERNALPROJECTS") + ".EXTERNALPROJECTID AND " +
            T("VLPROJECTEXTERNALPROJECTS") + ".PROJECTID = " + k + " AND " + T("VLEXTERNALPROJECTS") + ".VLGUID = " + guid);
    // Spells the same table as VlToRelationships and vltorelationships, so it relies on table
    // names being compared without regard to case. The external project is given by its key, not
    // by its GUID.
    add("transport wizard: relationships to the external project",
        "Select VlToRelationships.* FROM VlToRelationships , vlProjectRequirements  Where VlToRelationships.REQUIREMENTID = vlProjectRequirements.REQUIREMENTID "
        " And vlProjectRequirements.PROJECTID = " + k + " and vltorelationships.EXTERNALPROJECTTOID=" + n(p.externalProjectKey));
    add("transport wizard: project GUID", "Select VLGUID from " + T("VLPROJECTS") + " where ID = " + k);
    // COUNT without GROUP BY returns one row even when nothing matches, so rows holds whatever the
    // number is.
    add("transport wizard: GUID count", "SELECT COUNT(ID) AS REQCOUNT FROM " + T("VLPROJECTS") + " WHERE VLGUID = " + ownGuid);
    add("transport wizard: reserved flags", "SELECT RESERVEDFLAGS FROM " + T("VLVELTRA"));
    // Rows are expected even if the map has no entry for this project, as the count is then 0.
    add("transport wizard: integration records", "SELECT COUNT(ID) AS NUM_RECS FROM " + T("VLTLOGMAP") + " WHERE OBJECTGUID = " + ownGuid);
    // A view may name two query definitions, hence the OR; its brackets keep the project condition
    // applied to both. A definition used by several views is repeated.
    add("transport wizard: query definitions of the views",
        "Select " + T("VLQUERYDEFINITIONS") + ".* FROM " + T("VLQUERYDEFINITIONS") + " , " + T("VLVIEWS") + " where ((" + T("VLQUERYDEFINITIONS") +
            ".ID = " + T("VLVIEWS") + ".QUERYID) OR (" + T("VLQUERYDEFINITIONS") + ".ID = " + T("VLVIEWS") + ".SECONDARYQUERYID)) AND " + T("VLVIEWS") +
            ".PROJECTID = " + k);
    add("transport wizard: saved views", "Select " + T("VLVIEWS") + ".* FROM " + T("VLVIEWS") + " where " + T("VLVIEWS") + ".PROJECTID=" + k);
    // A relationship between two requirements of the project meets the condition twice, once
    // through each end, and `distinct` folds the two rows into one. Each end counts only if its
    // external project column is 0.
    add("transport wizard: relationships of the project",
        "Select distinct " + T("VLTORELATIONSHIPS") + ".* FROM " + T("VLTORELATIONSHIPS") + " , " + T("VLPROJECTREQUIREMENTS") + " where ((" +
            T("VLTORELATIONSHIPS") + ".REQUIREMENTID = " + T("VLPROJECTREQUIREMENTS") + ".REQUIREMENTID AND " + T("VLTORELATIONSHIPS") +
            ".EXTERNALPROJECTID = 0) OR (" + T("VLTORELATIONSHIPS") + ".TOID = " + T("VLPROJECTREQUIREMENTS") + ".REQUIREMENTID AND " +
            T("VLTORELATIONSHIPS") + ".EXTERNALPROJECTTOID = 0)) AND " + T("VLPROJECTREQUIREMENTS") + ".PROJECTID = " + k);
    // Package elements are selected through the packages that belong to the project.
    add("transport wizard: package elements",
        "SELECT " + T("VLPACKAGEELEMENTS") + ".* FROM " + T("VLPACKAGEELEMENTS") + " WHERE PACKAGEID IN  (SELECT ID FROM " + T("VLPACKAGES") +
            " WHERE PROJECTID=" + k + ")");

    // baseline import: lookups, reason size, view texts.
    add("baseline import: administrators", "SELECT ID FROM " + T("VlUserGroups") + " WHERE NAME = 'Administrators'");
    // The subselect turns the key of the FEAT type into its GUID, and the outer statement goes
    // back from the GUID to the key.
    add("baseline import: requirement type by GUID", "SELECT ID  FROM " + T("VlRequirementTypes") + " WHERE VLGUID = (SELECT VLGUID FROM VLREQUIREMENTTYPES WHERE ID = " + feat + ")");
    // Uses the GUID subselect built at the top, so it finds the first requirement again.
    add("baseline import: requirement by GUID", "SELECT VlGUID, ID FROM " + T("vlRequirements") + " WHERE VlGUID = " + reqGuid);
    // The settings table is written in another case here than in the transport wizard's
    // statements, and must still be found.
    add("baseline import: reason size", "SELECT VERSIONREASONSIZE FROM " + T("vlVeltra"));

    // maintenance utilities: name conversion: parenthesised LEFT JOIN, login lookup, security flag.
    add("maintenance utilities: requirements and values",
        "SELECT " + R + ".ID, " + R + ".REQUIREMENTNAME, " + R + ".REQUIREMENTTEXT, " + T("VLUSERDEFINEDFIELDVALUES") + ".FIELDID, " +
            T("VLUSERDEFINEDFIELDVALUES") + ".FIELDVALUE  FROM (" + R + " LEFT JOIN " + T("VLUSERDEFINEDFIELDVALUES") + " ON (" + R + ".ID=" +
            T("VLUSERDEFINEDFIELDVALUES") + ".REQUIREMENTID)) WHERE " + R + ".REQUIREMENTTYPEID=" + sr);
    // Users reach a project through their group: user to group, group to project. A login appears
    // for each group of the project that the user's row points to.
    add("maintenance utilities: a project user",
        "SELECT loginname FROM " + T("vlUsers") + ", " + T("vlUserGroups") + ", " + T("vlProjectUsers") + " WHERE " + T("vlUsers") + ".groupid = " +
            T("vlUserGroups") + ".id AND " + T("vlUserGroups") + ".id = " + T("vlProjectUsers") + ".usergroupid AND " + T("vlProjectUsers") + ".projectid =  " + k);
    // The flag is read from the row of this one project, found by its key.
    add("maintenance utilities: security flag", "SELECT securityenabled FROM " + T("vlProjects") + " WHERE id=" + k);

    // transport wizard and baseline import: attribute views of kind 7, then a read of each.
    const QString V = T("VLUSERDEFINEDFIELDVALUES"), LV = T("VLUSERDEFINEDLISTVALUES"), LI = T("VLUSERDEFINEDLISTITEMS");
    // The attribute's key is part of the view's name, so another run on the same database would
    // ask for a view that already exists. The items are joined on field and item together to find
    // the rank.
    add("baseline import: list view",
        "Create View VlAttrValuesView_" + priority + " as Select " + LV + ".RequirementID, " + LV + ".ListItemID, " + LI + ".ItemRank from " + LV + ", " + LI +
            " Where " + LV + ".FieldID = " + LI + ".FieldID and " + LV + ".ListItemID = " + LI + ".ItemId And " + LV + ".FieldId = " + priority,
        false);
    // Min with GROUP BY leaves one row for each requirement, which gives an attribute with several
    // values a single rank to sort by. The two minimums are taken separately.
    add("baseline import: sort view",
        "CREATE VIEW VlAttrValuesSortView_" + platforms + " AS SELECT " + LV + ".RequirementID, Min(" + LV + ".ListItemID) AS ListItemID, Min(" + LI +
            ".ItemRank) AS ItemRank FROM " + LV + ", " + LI + " WHERE " + LV + ".FieldID = " + LI + ".FieldID AND " + LV + ".ListItemID = " + LI +
            ".ItemID AND " + LV + ".FieldID = " + platforms + " GROUP BY " + LV + ".RequirementID",
        false);
    // The text attribute is passed on unchanged, as FieldValue.
    add("transport wizard: text view", "Create View VLATTRVALUESVIEW_" + owner + " as Select RequirementID, FieldValue  As FieldValue from " + V + " Where FieldID = " + owner, false);
    // The value is stored as text, so DECIMAL turns it into a number; otherwise 10 would sort
    // before 9.
    add("transport wizard: number view", "Create View VLATTRVALUESVIEW_" + effort + " as Select RequirementID, DECIMAL(FieldValue)  As FieldValue from " + V +
                                  " Where FieldID = " + effort, false);
    // Reads the NumericValue column instead of converting the text, but still names it FieldValue
    // like the other two views.
    add("transport wizard: real view", "Create View VLATTRVALUESVIEW_" + cost + " as Select RequirementID, NumericValue As FieldValue from " + V + " Where FieldID = " + cost, false);
    // Must come after the view definitions above. It starts from the Owner view, so requirements
    // without an Owner value are missing, while the left joins fill the other columns with null
    // where there is no value. The names are spelled in another case than some of the definitions.
    add("views read back", "SELECT V.REQUIREMENTID, V.FIELDVALUE, N.FIELDVALUE, L.ITEMRANK, S.ITEMRANK FROM VLATTRVALUESVIEW_" + owner + " V LEFT JOIN VLATTRVALUESVIEW_" +
                               effort + " N ON N.REQUIREMENTID = V.REQUIREMENTID LEFT JOIN VlAttrValuesView_" + priority +
                               " L ON L.REQUIREMENTID = V.REQUIREMENTID LEFT JOIN VLATTRVALUESSORTVIEW_" + platforms + " S ON S.REQUIREMENTID = V.REQUIREMENTID");

    // transport wizard and baseline import: key-table and orphan statements (writes).
    add("transport wizard: orphan external projects",
        "DELETE FROM VLEXTERNALPROJECTS WHERE ID NOT IN (SELECT DISTINCT EXTERNALPROJECTID FROM VLPROJECTEXTERNALPROJECTS)", false);
    // Sets the key to itself, so the write is exercised without changing the counter.
    add("baseline import: key table raise", "UPDATE VlKeys SET LastKey = LastKey WHERE KeyClass = 'Project'", false);
    // Uses the ODBC `{ ts '...' }` escape for the time, on a marked table name. If no row has ID
    // 0, nothing is changed.
    add("baseline import: resource date", "Update " + T("VlResources") + " Set VERSIONDATETIME = { ts '2004-03-01 14:05:09'} Where ID= 0", false);
    // The entries are meant to run in this order: the deletion above removes external projects
    // that no project links to, and the reads before it see the tables untouched.
    return s;
}

}  // namespace repository::sample
