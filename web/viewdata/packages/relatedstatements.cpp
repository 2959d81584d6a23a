/*
 * Builds the SQL text for the related-data sections; nothing is run here. Table names pass through
 * tableToken, and the values put in are numbers turned to text or lists and filters that the
 * caller has already built. The functions do not check for empty lists, so callers leave out a
 * statement whose key list or filter would be empty. Two statements depend on the database kind,
 * one for a function name and one for the join form.
 */
#include "packages/relatedstatements.h"

#include "sql/relationshipquery.h"
#include "sql/sqlliterals.h"

#include <QStringList>

namespace vlipos {

namespace {

// Each table in this file is named through here, so a new statement should do the same instead of
// writing the name into its text.
QString t(const char* table) {
    return tableToken(QString::fromLatin1(table));
}

// QString::number does not follow the locale, so 1234 stays "1234" without a group separator that
// would break the SQL.
QString n(int32_t number) {
    return QString::number(number);
}

// The database kind for which relatedViewsStatement puts the join condition in WHERE instead of
// using INNER JOIN.
constexpr int32_t kJoinInWhereKind = 3;

}  // namespace

// 12, 15 and 40 become "12, 15, 40". An empty vector gives an empty text, which does not make a
// valid IN list, so callers check first.
QString numberList(const std::vector<int32_t>& numbers) {
    QStringList texts;
    texts.reserve(qsizetype(numbers.size()));
    for (const int32_t number : numbers)
        texts << n(number);
    return texts.join(QStringLiteral(", "));
}

QString relatedPackagesStatement(int32_t projectKey) {
    return QStringLiteral("SELECT P.Id , P.Name, P.parentid FROM ") + t("VlPackages") + QStringLiteral(" P WHERE P.ProjectID = ") +
           n(projectKey);
}

// The join with the package elements gives one row per placement: a document in two packages comes
// twice, each time with another PackageId, and a document in no package does not come at all.
QString relatedDocumentsStatement(int32_t projectKey) {
    return QStringLiteral("SELECT PE.DocumentID, D.Name, D.FileExtension, D.FileDirectory, PE.PackageId FROM ") + t("VlDocuments") +
           QStringLiteral(" D, ") + t("VlPackageElements") + QStringLiteral(" PE, ") + t("VlProjectDocuments") +
           QStringLiteral(" PD WHERE D.ID = PE.DocumentID AND PD.DOCUMENTID = D.ID AND PD.PROJECTID = ") + n(projectKey);
}

QString relatedRequirementsStatement(int32_t projectKey) {
    return QStringLiteral("SELECT R.ID, R.RequirementName, R.RequirementTypeID, R.RequirementPrefix, R.RequirementText, "
                          "R.BookmarkDocumentID, R.OverflowInd FROM ") +
           t("VlRequirements") + QStringLiteral(" R, ") + t("VlProjectRequirements") +
           QStringLiteral(" PR WHERE R.ID = PR.RequirementID AND PR.ProjectID = ") + n(projectKey);
}

// Needs at least one key; writeRequirements makes sure of that before the call.
QString relatedOverflowTextStatement(const std::vector<int32_t>& requirementKeys) {
    return QStringLiteral("SELECT ROT.OverflowID, ROT.OverflowText  FROM ") + t("VlOverflowText") +
           QStringLiteral(" ROT  WHERE ROT.OverflowID IN (") + numberList(requirementKeys) + QStringLiteral(" )");
}

// Finds the URI fields by their label, since their keys are not fixed. Each row pairs a
// requirement type of the project with the field, and the pairs feed relatedUriValuesStatement.
QString relatedUriFieldsStatement(int32_t projectKey) {
    return QStringLiteral("SELECT RTF.RequirementTypeId, RTF.UserDefinedFieldId  FROM ") + t("VlRequirementTypeFields") +
           QStringLiteral(" RTF, ") + t("VlUserDefinedFields") + QStringLiteral(" RUDF, ") + t("VlProjectRequirementTypes") +
           QStringLiteral(" RPRT  WHERE RUDF.Label = 'AssociatedElementUri'  AND RUDF.Id = RTF.UserDefinedFieldId "
                          " AND RPRT.REQUIREMENTTYPEID = RTF.REQUIREMENTTYPEID  AND RPRT.ProjectID = ") +
           n(projectKey);
}

// The pairs (3, 7) and (4, 7) become "(REQ.RequirementTypeID = 3 AND UDFV.FieldID = 7) OR
// (REQ.RequirementTypeID = 4 AND UDFV.FieldID = 7)". The parentheses round the whole list matter:
// AND binds tighter than OR, so without them every pair after the first would match outside the
// project. At least one pair is needed.
QString relatedUriValuesStatement(int32_t projectKey, const std::vector<TypeField>& fields) {
    QStringList terms;
    for (const TypeField& field : fields)
        terms << QStringLiteral("(REQ.RequirementTypeID = ") + n(field.typeKey) + QStringLiteral(" AND UDFV.FieldID = ") +
                     n(field.fieldKey) + QLatin1Char(')');
    return QStringLiteral("SELECT UDFV.FieldValue, UDFV.OverFlowInd, UDFV.RequirementID, UDFV.FieldId FROM ") +
           t("VlUserDefinedFieldValues") + QStringLiteral(" UDFV, ") + t("VlRequirements") + QStringLiteral(" REQ, ") +
           t("VlProjectRequirements") +
           QStringLiteral(" PR WHERE UDFV.RequirementID = REQ.id AND PR.RequirementID = REQ.ID AND PR.ProjectID = ") + n(projectKey) +
           QStringLiteral(" AND (") + terms.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

QString relatedReqTypesStatement(int32_t projectKey) {
    return QStringLiteral("SELECT RT.ID, RT.Name, RT.RequirementPrefix FROM ") + t("VlRequirementTypes") + QStringLiteral(" RT, ") +
           t("VlProjectRequirementTypes") + QStringLiteral(" PRT WHERE RT.ID = PRT.RequirementTypeID AND PRT.ProjectID = ") +
           n(projectKey);
}

// Limits the rows to requirements whose LongTagNumber is ten characters long. The name of the
// length function depends on the database, hence the databaseKind parameter.
QString relatedPackElementsStatement(int32_t projectKey, int32_t databaseKind) {
    return QStringLiteral("SELECT RPE.RequirementID, R.BookmarkDocumentID, RPE.PackageID FROM ") + t("VlRequirements") +
           QStringLiteral(" R, ") + t("VlPackageElements") + QStringLiteral(" RPE, ") + t("VlProjectRequirements") +
           QStringLiteral(" RPR WHERE R.ID = RPE.RequirementID  AND ") + lengthFunctionFor(databaseKind) +
           QStringLiteral("(R.LongTagNumber) = 10 AND RPR.REQUIREMENTID = R.id AND RPR.ProjectID = ") + n(projectKey);
}

QString relatedViewsStatement(int32_t projectKey, int32_t userKey, int32_t databaseKind) {
    const QString columns = QStringLiteral("SELECT RPE.ViewID, V.ViewName, V.ViewType, V.Properties, RPE.PackageId FROM ");
    // Visibility 0 shows a view to every user, 1 just to the user in ViewUserID; other values are
    // left out. The outer parentheses keep the OR together when it is joined by AND below.
    const QString visible = QStringLiteral("((V.Visibility = 0) OR ((V.Visibility = 1) AND (V.ViewUserID = ") + n(userKey) +
                            QStringLiteral(")))");
    // Both forms select the same rows, so a change to the conditions has to be made in both.
    if (databaseKind == kJoinInWhereKind)
        return columns + t("VlViews") + QStringLiteral(" V, ") + t("VlPackageElements") + QStringLiteral(" RPE WHERE V.ProjectID = ") +
               n(projectKey) + QStringLiteral(" AND (V.ID = RPE.ViewID) AND ") + visible;
    return columns + t("VlViews") + QStringLiteral(" V INNER JOIN ") + t("VlPackageElements") +
           QStringLiteral(" RPE ON V.ID = RPE.ViewID WHERE V.ProjectID = ") + n(projectKey) + QStringLiteral(" AND ") + visible;
}

// Just the RequirementID side is tied to the project. Rows where either external project column is
// not 0, or is Null, drop out.
QString relatedRelationsStatement(int32_t projectKey) {
    return QStringLiteral("SELECT RTO.RequirementID, RTO.ToID, RTO.State, RTO.Type, RTO.ID FROM ") + t("VlToRelationships") +
           QStringLiteral(" RTO, ") + t("VlProjectRequirements") + QStringLiteral(" RPR WHERE RPR.ProjectID = ") + n(projectKey) +
           QStringLiteral(" AND RPR.RequirementID = RTO.RequirementID AND RTO.ExternalProjectToID = 0 AND RTO.ExternalProjectID = 0"
                          " ORDER BY RTO.RequirementID ASC");
}

// 5 and 9 become "(FIELDID = 5) OR (FIELDID = 9)". The text has no parentheses round the whole, so
// the statement that takes it has to add them. An empty vector gives an empty text, which callers
// rule out beforehand.
QString fieldFilter(const std::vector<int32_t>& fields) {
    QStringList terms;
    for (const int32_t field : fields)
        terms << QStringLiteral("(FIELDID = ") + n(field) + QLatin1Char(')');
    return terms.join(QStringLiteral(" OR "));
}

// The attributes come as ready list text; the parentheses of the IN list are added here.
QString viewListItemsStatement(const QString& attributes) {
    return QStringLiteral("SELECT ITEMID, ITEMTEXT FROM ") + t("VlUserDefinedListItems") + QStringLiteral(" LI WHERE FIELDID IN (") +
           attributes + QLatin1Char(')');
}

QString viewFieldsStatement(const QString& attributes) {
    return QStringLiteral("SELECT ID, DATATYPE, LABEL FROM ") + t("VlUserDefinedFields") + QStringLiteral(" UDF WHERE ID IN (") +
           attributes + QLatin1Char(')');
}

// The join with the field definitions supplies DATATYPE for each value, and a value whose field
// has no definition drops out. The parentheses round the filter keep its OR terms bound to the row
// keys.
QString viewFieldValuesStatement(const QString& rowKeys, const QString& filter) {
    return QStringLiteral("SELECT RUDFV.REQUIREMENTID, RUDFV.FIELDVALUE, RUDFV.FIELDID,RUDF.DATATYPE  FROM ") +
           t("VlUserDefinedFieldValues") + QStringLiteral(" RUDFV, ") + t("VlUserDefinedFields") +
           QStringLiteral(" RUDF  WHERE (REQUIREMENTID in ( ") + rowKeys + QStringLiteral(") ) AND (") + filter +
           QStringLiteral(" )  AND (RUDFV.FIELDID = RUDF.ID)");
}

// The order keeps the list items of one requirement together, and within it those of one field.
QString viewListValuesStatement(const QString& rowKeys, const QString& filter) {
    return QStringLiteral("SELECT REQUIREMENTID, LISTITEMID, FIELDID  FROM ") + t("VlUserDefinedListValues") +
           QStringLiteral(" RUDLV  WHERE (REQUIREMENTID in ( ") + rowKeys + QStringLiteral(" ) AND (") + filter +
           QStringLiteral(" ) ) ORDER BY REQUIREMENTID, FIELDID");
}

// An inner join: a requirement whose VERSIONUSERID matches no user gives no row. TAG comes before
// LOGINNAME here but after it in the section table, which does no harm because the writer finds
// columns by name.
QString viewPropertiesStatement(const QString& rowKeys) {
    return QStringLiteral("SELECT REQS.ID, REQS.BOOKMARKDOCUMENTID, REQS.VERSIONREASON, REQS.VERSIONNUMBER, REQS.VERSIONDATETIME, "
                          "REQS.TAG, VLU.LOGINNAME FROM ") +
           t("VlRequirements") + QStringLiteral(" REQS, ") + t("VlUsers") +
           QStringLiteral(" VLU WHERE (REQS.VERSIONUSERID = VLU.ID) AND (REQS.ID in (") + rowKeys + QStringLiteral(" ) )");
}

}  // namespace vlipos
