/*
 * Builds the SQL text for the attribute matrix: the requirements, their list and field values, and
 * the trace relations in both directions. Each query has a form with JOIN clauses and an Oracle
 * form with "(+)" outer joins, so a change to a column or filter usually has to be made in both.
 * The requirement keys are left as a placeholder that must be replaced before a statement can run,
 * whereas attribute ids and the external project's GUID are written in directly. The joined trace
 * statements share one builder driven by column names; the Oracle ones are spelled out.
 */
#include "sql/attrmatrixstatements.h"

#include "sql/relationshipquery.h"
#include "sql/sqlliterals.h"

#include "com/error.h"

#include <QRegularExpression>

namespace vlipos {

namespace {

// Table names in this file pass through here, so that each one reaches the statement as tableToken
// gives it.
QString t(const char* table) {
    return tableToken(QString::fromLatin1(table));
}

QString keys() {
    // No length is passed, so the placeholder is read up to its terminating null.
    return QString::fromUtf16(kKeyListPlaceholder);
}

const QString& traceToSelect() {
    // Used by the joined display form and by both Oracle forms. It reads columns of vls, so the
    // FROM part must bring in the view's requirements under that alias. It holds no table name,
    // which lets the text be built once and kept.
    static const QString text = QStringLiteral("SELECT vls.RequirementPrefix, vls.ID, vls.RequirementTypeID, vls.LongTagNumber, "
                                               "vltorels.ToID, vltorels.State, vls1.RequirementPrefix AS ReqToPrefix, "
                                               "vls1.RequirementName AS ReqToName, vlexpr.VlGUID AS ExtProjectGuid, "
                                               "vlexpr.Prefix AS ExtProjPrefix ");
    return text;
}

const QString& traceFromSelect() {
    // The related key is the relation's RequirementID here, and is named ReqFromID to keep it
    // apart from vls.ID, the view's own requirement.
    static const QString text = QStringLiteral("SELECT vls.RequirementPrefix, vls.ID, vls.LongTagNumber, "
                                               "vltorels.RequirementID AS ReqFromID, vltorels.State, "
                                               "vls1.RequirementPrefix AS ReqFromPrefix, vls1.RequirementName AS ReqFromName, "
                                               "vlexpr.VlGUID AS ExtProjectGuid, vlexpr.Prefix AS ExtProjPrefix ");
    return text;
}

// The display form's join of the related requirement's type.
QString displayTypeJoin() {
    // The leading bracket closes the last one opened by "FROM (((" in joinedTraceSQL, so this
    // piece fits only right after the external project's join condition. The join is a left one
    // because vls1 has only NULLs when the related requirement has no row in this database.
    return QStringLiteral(") LEFT JOIN ") + t("VlRequirementTypes") + QStringLiteral(" as rt  ON vls1.requirementtypeid = rt.id ");
}

// A direction of the relation rows: its select lists and the relation's columns it reads.
struct TraceDirection {
    // The display select reads the view's requirement from vls. The export select has no vls to
    // read and takes the key from the relation itself under the same name, ID; it gives no prefix
    // or tag number of the view's requirement.
    QString displaySelect;
    QString exportSelect;
    QString own;             // the view's requirement
    QString related;         // the related requirement
    QString relatedProject;  // the related requirement's external project
    QString ownProject;      // the view's requirement's external project (0: stored here)
};

// Trace-to reads the relations from the view's requirements, trace-from those to them.
const TraceDirection& traceDirection(bool to) {
    // Must be initialised before the two directions below, which append it to their export
    // selects.
    static const QString external = QStringLiteral("vlexpr.VlGUID AS ExtProjectGuid, vlexpr.Prefix AS ExtProjPrefix ");
    // The last four values follow the order of the struct's fields. The two project columns belong
    // to opposite ends: the related one is joined to vlexpr, the own one is compared with 0.
    static const TraceDirection toRelated{
        traceToSelect(),
        QStringLiteral("SELECT vltorels.RequirementID AS ID, vltorels.ToID, vltorels.State, vls1.RequirementPrefix AS ReqToPrefix, "
                       "vls1.RequirementName AS ReqToName, ") + external,
        QStringLiteral("RequirementID"), QStringLiteral("ToID"), QStringLiteral("ExternalProjectToID"), QStringLiteral("ExternalProjectID")};
    // The mirror image of trace-to: own and related change places, and so do their project
    // columns. Swapping only one pair would join the external project of the wrong end.
    static const TraceDirection fromRelated{
        traceFromSelect(),
        QStringLiteral("SELECT vltorels.ToID AS ID, vltorels.RequirementID AS ReqFromID, vltorels.State, vls1.RequirementPrefix AS ReqFromPrefix, "
                       "vls1.RequirementName AS ReqFromName, ") + external,
        QStringLiteral("ToID"), QStringLiteral("RequirementID"), QStringLiteral("ExternalProjectID"), QStringLiteral("ExternalProjectToID")};
    // For a relation with RequirementID 5 and ToID 9, trace-to with key 5 gives ID 5 and ToID 9,
    // while trace-from with key 9 gives ID 9 and ReqFromID 5.
    return to ? toRelated : fromRelated;
}

// The joined dialect's trace statement. The export form reads the key list on the relations
// and orders a requirement's rows by the related key; the display form joins the view's
// requirements and orders by the related requirement's type prefix and tag number.
QString joinedTraceSQL(const TraceDirection& d, const QString& restriction, bool exportForm) {
    // The number of opening brackets must match the joins that follow. The export form opens one,
    // closed after "= vls1.ID". The display form opens three, closed after the join to the
    // relations, after "= vls1.ID" and at the start of displayTypeJoin.
    const QString relations = exportForm ? d.exportSelect + QStringLiteral("FROM (") + t("VlToRelationships") + QStringLiteral(" as vltorels  LEFT JOIN ")
                                         : d.displaySelect + QStringLiteral("FROM (((") + t("VlRequirements") + QStringLiteral(" as vls  INNER JOIN ") +
                                               t("VlToRelationships") + QStringLiteral(" as vltorels  ON vls.ID = vltorels.") + d.own +
                                               QStringLiteral(") LEFT JOIN ");
    // Both branches end inside an open "In (", which the key list and the bracket after it
    // complete. The display branch must add the type join first, since joins come before Where.
    const QString keyFilter =
        exportForm ? QStringLiteral(" Where vltorels.") + d.own + QStringLiteral(" In (") : displayTypeJoin() + QStringLiteral("Where vls.ID In (");
    // The display order needs the alias rt, which only the display form joins.
    const QString order = exportForm ? QStringLiteral("ORDER BY vltorels.") + d.own + QStringLiteral(", vltorels.") + d.related
                                     : QStringLiteral("ORDER BY rt.requirementprefix, vls1.LongTagNumber");
    // The left joins keep a relation whose related requirement or external project has no row; its
    // columns are then NULL. For trace-to the export form comes out as relations joined on ToID,
    // external projects on ExternalProjectToID, then the keys on RequirementID and
    // "ExternalProjectID = 0", ordered by RequirementID and ToID.
    return relations + t("VlRequirements") + QStringLiteral(" as vls1 ON vltorels.") + d.related + QStringLiteral(" = vls1.ID) LEFT JOIN ") +
           t("VlExternalProjects") + QStringLiteral(" as vlexpr  ON vltorels.") + d.relatedProject + QStringLiteral(" = vlexpr.ID") + keyFilter +
           keys() + QStringLiteral(") AND vltorels.Type=0 And vltorels.") + d.ownProject + QStringLiteral(" = 0 ") + restriction + order;
}

}  // namespace

QString externalRestriction(bool isExternal, const QString& baseProjectGUID) {
    // Without an external project nothing is added, and relations inside the project and to other
    // projects are all returned.
    if (!isExternal)
        return QString();
    // Accepts hex digits and hyphens, with both braces or neither: "{1A-2B}" matches, "{1A-2B"
    // throws. The length isn't checked.
    static const QRegularExpression guid(QStringLiteral("^(\\{[0-9A-Fa-f-]+\\}|[0-9A-Fa-f-]+)$"));
    if (!guid.match(baseProjectGUID).hasMatch())
        throw com::Error(com::kErrInvalidProcedureCall, QStringLiteral("VlIPOS.modIPOSXML.externalRestriction"),
                         QStringLiteral("The base project's GUID \"%1\" is not a GUID.").arg(baseProjectGUID));
    // The condition is on the left-joined vlexpr, so it also drops the relations without an
    // external project, whose VlGUID is NULL. It begins with "And" and must therefore follow
    // another condition.
    return QStringLiteral("And vlexpr.VlGUID=") + formatSQLValue(baseProjectGUID, false, kTypeOwn);
}

QString getViewReqsSQL() {
    // The inner joins drop a requirement that is in no package and would repeat one that is in
    // several. Overflow text, document and user are left-joined, so a requirement without them
    // still gets its row, with NULLs in those columns.
    return QStringLiteral("SELECT vls.RequirementPrefix, vls.id, vls.Flags, vls.Tag, vls.RequirementName, vls.RequirementText, "
                          "vls.VLGUID AS ReqGuid, vls.BookmarkName, vls.LongTagNumber, "
                          "vls.VersionNumber, vls.VersionReason, vls.VersionDateTime, "
                          "pks.ID as PkgID, pks.VLGUID as PkgGUID, pks.NAME as PkgName, roft.OverflowText, "
                          "rds.ID as DocId, rds.VLGUID as DocGUID, rds.Name as DocName, "
                          "ru.ID as UserID, ru.VLGUID as UserGUID, ru.LOGINNAME as UserName "
                          "FROM (((") +
           t("VlRequirements") + QStringLiteral(" as vls  INNER JOIN (") + t("VlPackages") + QStringLiteral(" as pks  INNER JOIN ") +
           t("VlPackageElements") + QStringLiteral(" as rpe  ON pks.ID = rpe.PACKAGEID) ON vls.ID = rpe.REQUIREMENTID) LEFT JOIN ") +
           t("VlOverflowText") + QStringLiteral(" as roft ON vls.ID = roft.OverflowID) LEFT JOIN ") + t("VlDocuments") +
           QStringLiteral(" as rds  ON vls.BookmarkDocumentID = rds.ID ) LEFT JOIN ") + t("VlUsers") +
           QStringLiteral(" as ru ON  vls.VersionUserID = ru.ID Where vls.ID In (") + keys() +
           QStringLiteral(")ORDER BY vls.LongTagNumber");
}

QString getViewReqsSQLOracle() {
    // The same columns in the same order as the joined form. Oracle takes no AS before a table
    // alias, so the aliases follow the table names directly. "(+)" marks the side that may be
    // missing; leaving it out of one of these conditions would turn that join into an inner one
    // and lose requirements.
    return QStringLiteral("SELECT vls.RequirementPrefix, vls.id, vls.Flags, vls.Tag, vls.RequirementName, vls.RequirementText, "
                          "vls.VLGUID ReqGuid, vls.BookmarkName, vls.LongTagNumber, "
                          "vls.VersionNumber, vls.VersionReason, vls.VersionDateTime, "
                          "pks.ID PkgID, pks.VLGUID PkgGUID, pks.NAME PkgName, roft.OverflowText, "
                          "rds.ID DocId, rds.VLGUID DocGUID, rds.Name DocName, "
                          "ru.ID UserID, ru.VLGUID UserGUID, ru.LOGINNAME UserName "
                          "FROM ") +
           t("VlRequirements") + QStringLiteral(" vls, ") + t("VlPackages") + QStringLiteral(" pks, ") + t("VlPackageElements") +
           QStringLiteral(" rpe, ") + t("VlOverflowText") + QStringLiteral(" roft, ") + t("VlDocuments") + QStringLiteral(" rds, ") +
           t("VlUsers") +
           QStringLiteral(" ru  WHERE (pks.ID = rpe.PACKAGEID) AND (vls.ID = rpe.REQUIREMENTID) AND (vls.ID = roft.OverflowID(+))"
                          " AND (vls.BookmarkDocumentID = rds.ID(+)) AND (vls.VersionUserID = ru.ID(+)) AND (vls.ID In (") +
           keys() + QStringLiteral(")) ORDER BY vls.LongTagNumber");
}

QString getUserDefListValuesSQL(const QString& attributeIds) {
    // One row per chosen list item, so an attribute with several items gives several rows; the
    // ordering keeps them next to each other. A requirement with no item chosen gives no row, and
    // hence no DefaultValue either. The ids go in as they are: "3,7" becomes "rudf.ID In (3,7)",
    // and an empty list would leave "In ()", which standard SQL doesn't allow.
    return QStringLiteral("SELECT rudlv.RequirementID AS ID, rudli.ItemText, rudf.ID AS UDFid, rudf.DefaultValue, rudf.VLGUID AS UDFGuid FROM (") +
           t("VlUserDefinedFields") + QStringLiteral(" as rudf   INNER JOIN ") + t("VlUserDefinedListItems") +
           QStringLiteral(" as rudli ON rudf.ID = rudli.FieldID) INNER JOIN ") + t("VlUserDefinedListValues") +
           QStringLiteral(" as rudlv ON rudli.ItemID = rudlv.ListItemID Where rudlv.RequirementID In (") + keys() +
           QStringLiteral(")AND rudf.ID In (") + attributeIds + QStringLiteral(")ORDER BY rudlv.RequirementID, rudf.ID, rudli.ItemID");
}

QString getUserDefListValuesSQLOracle(const QString& attributeIds) {
    // Joins the requirements as well, to return and sort by LongTagNumber. The joined form sorts
    // by RequirementID instead, so code that reads the rows can't count on the same order from
    // both dialects.
    return QStringLiteral("SELECT vls.ID, vls.LongTagNumber, rudli.ItemText, rudf.ID UDFid, rudf.DefaultValue, "
                          "rudf.VLGUID UDFGuid FROM ") +
           t("VlUserDefinedFields") + QStringLiteral(" rudf, ") + t("VlUserDefinedListItems") + QStringLiteral(" rudli, ") +
           t("VlRequirements") + QStringLiteral(" vls, ") + t("VlUserDefinedListValues") +
           QStringLiteral(" rudlv Where (rudf.ID = rudli.FieldID)  And (vls.ID = rudlv.RequirementID) "
                          " And (rudli.ItemID = rudlv.ListItemID)  And (vls.ID In (") +
           keys() + QStringLiteral(")) AND (rudf.ID In (") + attributeIds + QStringLiteral("))ORDER BY vls.LongTagNumber, rudf.ID, rudli.ItemID");
}

QString getUserDefFieldValuesSQL(const QString& attributeIds) {
    // Only attributes with a stored value give a row; DefaultValue comes along with that row and
    // doesn't stand in for a missing one. Overflow text is matched on field and requirement
    // together, because either key alone would also match other values. There is no ORDER BY, so
    // the rows come in no guaranteed order.
    return QStringLiteral("SELECT rudfv.RequirementID AS ID, rudfv.FieldID, rudf.DefaultValue, rudfv.FieldValue, "
                          "rofv.OverflowFieldValue, rudf.Datatype FROM (") +
           t("VlUserDefinedFields") + QStringLiteral(" as rudf  INNER JOIN ") + t("VlUserDefinedFieldValues") +
           QStringLiteral(" as rudfv  ON rudf.ID = rudfv.FieldID) LEFT JOIN ") + t("VlOverflowValues") +
           QStringLiteral(" as rofv  ON (rudfv.FieldID = rofv.OverflowFieldID) AND (rudfv.RequirementID = rofv.OverflowRequirementID)"
                          "Where rudfv.RequirementID In (") +
           keys() + QStringLiteral(")AND rudf.ID In (") + attributeIds + QStringLiteral(")");
}

QString getUserDefFieldValuesSQLOracle(const QString& attributeIds) {
    // Unlike the joined form, this one sorts by tag number, for which it joins the requirements.
    // Both overflow conditions need their "(+)": with only one marked, values without overflow
    // text would be dropped.
    return QStringLiteral("SELECT vls.ID, vls.LongTagNumber, rudfv.FieldID, rudf.DefaultValue, rudfv.FieldValue, "
                          "rofv.OverflowFieldValue, rudf.Datatype FROM ") +
           t("VlUserDefinedFields") + QStringLiteral(" rudf, ") + t("VlRequirements") + QStringLiteral(" vls, ") +
           t("VlUserDefinedFieldValues") + QStringLiteral(" rudfv, ") + t("VlOverflowValues") +
           QStringLiteral(" rofv Where (vls.ID = rudfv.RequirementID) AND rudf.ID = rudfv.FieldID "
                          "AND (rudfv.FieldID = rofv.OverflowFieldID(+)) AND (rudfv.RequirementID = rofv.OverflowRequirementID(+)) "
                          "AND vls.ID In (") +
           keys() + QStringLiteral(") AND rudf.ID In (") + attributeIds + QStringLiteral(") ORDER BY vls.LongTagNumber");
}

QString getTraceToRelsSQL(bool isExternal, const QString& baseProjectGUID, bool exportForm) {
    return joinedTraceSQL(traceDirection(true), externalRestriction(isExternal, baseProjectGUID), exportForm);
}

QString getTraceToRelsSQLOracle(bool isExternal, const QString& baseProjectGUID, bool exportForm) {
    // Built first, so a malformed GUID throws before any of the statement is put together.
    const QString restriction = externalRestriction(isExternal, baseProjectGUID);
    // The display form adds three things that belong together: the table rt, its join condition
    // and the order by its prefix. With the table but no condition, each relation would be
    // repeated for every requirement type. The "(+)" on rt.ID keeps relations whose related
    // requirement has no row and so no type.
    return traceToSelect() + QStringLiteral("FROM ") + t("VlRequirements") + QStringLiteral(" vls, ") + t("VlToRelationships") +
           QStringLiteral(" vltorels, ") + t("VlRequirements") + QStringLiteral(" vls1, ") + t("VlExternalProjects") +
           (exportForm ? QStringLiteral(" vlexpr ") : QStringLiteral(" vlexpr, ") + t("VlRequirementTypes") + QStringLiteral(" rt ")) +
           QStringLiteral("Where (vls.ID = vltorels.RequirementID)  AND (vltorels.ToID = vls1.ID(+)) "
                          " AND (vltorels.ExternalProjectToID = vlexpr.ID(+))  And vls.ID In (") +
           keys() + QStringLiteral(") AND vltorels.Type=0 ") +
           (exportForm ? QString() : QStringLiteral(" AND rt.ID(+) = vls1.RequirementTypeID")) +
           QStringLiteral(" And vltorels.ExternalProjectID = 0 ") + restriction +
           (exportForm ? QStringLiteral(" ORDER BY vls.LongTagNumber, vltorels.ToID") : QStringLiteral(" ORDER BY rt.RequirementPrefix, vls1.LongTagNumber"));
}

QString getTraceFromRelsSQL(bool isExternal, const QString& baseProjectGUID, bool exportForm) {
    // Passes false to pick the columns of the other direction; the text is otherwise put together
    // exactly as for trace-to.
    return joinedTraceSQL(traceDirection(false), externalRestriction(isExternal, baseProjectGUID), exportForm);
}

QString getTraceFromRelsSQLOracle(bool isExternal, const QString& baseProjectGUID, bool exportForm) {
    const QString restriction = externalRestriction(isExternal, baseProjectGUID);
    // Here the view's requirement is at the ToID end, so the related one is joined on
    // RequirementID, its project on ExternalProjectID, and ExternalProjectToID must be 0. The
    // export order starts with the requirement type, which the Oracle trace-to export doesn't sort
    // by, then goes by tag number and related key.
    return traceFromSelect() + QStringLiteral("FROM ") + t("VlRequirements") + QStringLiteral(" vls, ") + t("VlToRelationships") +
           QStringLiteral(" vltorels, ") + t("VlRequirements") + QStringLiteral(" vls1, ") + t("VlExternalProjects") +
           (exportForm ? QStringLiteral(" vlexpr ") : QStringLiteral(" vlexpr, ") + t("VlRequirementTypes") + QStringLiteral(" rt ")) +
           QStringLiteral("Where (vls.ID = vltorels.ToID)  AND (vltorels.RequirementID = vls1.ID(+)) "
                          " AND (vltorels.ExternalProjectID = vlexpr.ID(+))  AND vls.ID In (") +
           keys() + QStringLiteral(") AND vltorels.Type=0 ") +
           (exportForm ? QString() : QStringLiteral(" AND rt.ID(+) = vls1.RequirementTypeID")) +
           QStringLiteral(" And vltorels.ExternalProjectToID=0 ") + restriction +
           (exportForm ? QStringLiteral("ORDER BY vls.RequirementTypeID, vls.LongTagNumber, vltorels.RequirementID")
                       : QStringLiteral("ORDER BY rt.RequirementPrefix, vls1.LongTagNumber"));
}

}  // namespace vlipos
