/*
 * Builds the CREATE VIEW statements for one attribute key and runs them, so that an attribute's
 * stored values can be read per requirement under a name ending in the key. BuildAttrViewSQL picks
 * the dialect builder by database kind, and that builder picks the value expression by data type;
 * list types take one shared join instead. An empty string means there is no view, and it travels
 * from the builders through BuildAttrViewSQL to CreateAttrViews, which skips it.
 */
#include "modattrviews.h"

#include "repository/dataservices/datarecordset.h"

namespace tools::modAttrViews {
namespace {

const QString kValueViewPrefix = QStringLiteral("VlAttrValuesView_");
const QString kSortViewPrefix = QStringLiteral("VlAttrValuesSortView_");

// The marker stands directly before the name, with no space. The result serves both as an entry in
// the from clause and as the qualifier of a column.
QString marked(const char* table) { return QStringLiteral("\x05\x01\x06") + QLatin1String(table); }

QString fieldValues() { return marked("vlUserDefinedFieldValues"); }
QString listValues() { return marked("vlUserDefinedListValues"); }
QString listItems() { return marked("vlUserDefinedListItems"); }

QString decimal(int32_t key) { return QString::number(key); }

// Ends in "as" with no space after it, so whatever a caller appends has to begin with one. Key 17
// gives "Create View VlAttrValuesView_17 as".
QString viewHead(int32_t key) { return QStringLiteral("Create View ") + kValueViewPrefix + decimal(key) + QStringLiteral(" as"); }

bool isList(int32_t dataType) { return dataType == kTypeList || dataType == kTypeMultiList; }
bool isNumber(int32_t dataType) {
    // Dates and times share the integer conversion of whole numbers.
    return dataType == kTypeWholeNumber || dataType == kTypeDate || dataType == kTypeTime;
}

// The list view, the same in every dialect.
QString listView(int32_t key) {
    // The join matches both field and item, so an item counts only under its own attribute. A
    // requirement with two chosen items gets two rows, one with none gets no row.
    const QString lv = listValues();
    const QString li = listItems();
    return viewHead(key) + QStringLiteral(" Select ") + lv + QStringLiteral(".RequirementID, ") + lv +
           QStringLiteral(".ListItemID, ") + li + QStringLiteral(".ItemRank") + QStringLiteral(" from ") + lv +
           QStringLiteral(", ") + li + QStringLiteral(" Where ") + lv + QStringLiteral(".FieldID = ") + li +
           QStringLiteral(".FieldID and ") + lv + QStringLiteral(".ListItemID = ") + li + QStringLiteral(".ItemId And ") +
           lv + QStringLiteral(".FieldId = ") + decimal(key);
}

// The Oracle and DB2 forms: a value expression and the common tail.
QString serverView(int32_t key, int32_t dataType, const QString& textValue, const QString& numberValue) {
    // Lists leave first because their values sit in the list tables; the two expressions passed in
    // read FieldValue and play no part here.
    if (isList(dataType))
        return listView(key);
    // Begins with a space, and the text and number branches add another, so they have two spaces
    // before "As" and the real number branch has one. The tests compare these texts character by
    // character.
    const QString tail = QStringLiteral(" As FieldValue from ") + fieldValues() + QStringLiteral(" Where FieldID = ") + decimal(key);
    const QString select = viewHead(key) + QStringLiteral(" Select RequirementID, ");
    if (dataType == kTypeText)
        return select + textValue + u' ' + tail;
    if (isNumber(dataType))
        return select + numberValue + u' ' + tail;
    // Real numbers are read from their own column, so no conversion expression is applied.
    if (dataType == kTypeRealNumber)
        return select + QStringLiteral("NumericValue") + tail;
    return {};
}

}  // namespace

// Names the same four kinds as the switch in BuildAttrViewSQL; a new dialect has to be added in
// both places.
bool HasViewDialect(int32_t databaseKind) {
    return databaseKind == kKindAccess || databaseKind == kKindOracle || databaseKind == kKindSqlServer ||
           databaseKind == kKindDB2;
}

QString BuildAttrStoredProcForAccess_(int32_t attributeKey, int32_t dataType) {
    if (isList(dataType))
        return listView(attributeKey);
    const QString f = fieldValues();
    const QString where = QStringLiteral(" Where FieldID = ") + decimal(attributeKey);
    if (dataType == kTypeText)
        return viewHead(attributeKey) + QStringLiteral(" Select RequirementID, iif(NOT isnull(") + f +
               QStringLiteral(".FieldValue), cstr(") + f + QStringLiteral(".FieldValue), NULL) as FieldValue from ") + f + where;
    // The outer iif keeps Null and the inner one turns text that is not numeric into 0: '42' gives
    // 42, 'abc' gives 0.
    if (isNumber(dataType))
        return viewHead(attributeKey) + QStringLiteral(" Select RequirementID, iif(NOT isnull(") + f +
               QStringLiteral(".FieldValue), iif(isnumeric(") + f + QStringLiteral(".FieldValue), clng(") + f +
               QStringLiteral(".FieldValue), 0), NULL) as fieldvalue") + QStringLiteral(" from ") + f + where;
    if (dataType == kTypeRealNumber)
        return viewHead(attributeKey) + QStringLiteral(" Select RequirementID, NumericValue as FieldValue") +
               QStringLiteral(" from ") + f + where;
    return {};
}

QString BuildAttrStoredProcForOracle_(int32_t attributeKey, int32_t dataType) {
    // Both functions are called by name inside the view and are not Oracle built-ins, so the
    // database has to provide them.
    return serverView(attributeKey, dataType, QStringLiteral("VL_STR_TO_STRING(FieldValue)"),
                      QStringLiteral("VL_STR_TO_NUMBER(FieldValue)"));
}

QString BuildAttrStoredProcForDB2_(int32_t attributeKey, int32_t dataType) {
    return serverView(attributeKey, dataType, QStringLiteral("FieldValue"), QStringLiteral("DECIMAL(FieldValue)"));
}

QString BuildAttrStoredProcForSQLServer_(int32_t attributeKey, int32_t dataType) {
    if (isList(dataType))
        return listView(attributeKey);
    // Opens a CASE that the text and number branches must each close with END. The real number
    // branch starts again from viewHead because it has no CASE.
    const QString head = viewHead(attributeKey) + QStringLiteral(" Select RequirementID,  CASE when ") +
                         QStringLiteral("FieldValue is NULL Then NULL Else ");
    const QString tail = QStringLiteral(" as FieldValue from ") + fieldValues() + QStringLiteral(" Where FieldID = ") +
                         decimal(attributeKey);
    if (dataType == kTypeText)
        return head + QStringLiteral(" CONVERT(VARCHAR(255), FieldValue) END") + tail;
    // For '42' ISNUMERIC gives 1, NULLIF turns that into NULL, and COALESCE goes on to the
    // CONVERT. For 'abc' ISNUMERIC gives 0, which NULLIF leaves alone and COALESCE returns.
    if (isNumber(dataType))
        return head + QStringLiteral(" COALESCE(NULLIF(ISNUMERIC(FieldValue), 1), ") +
               QStringLiteral(" CONVERT(INT, FieldValue)) END") + tail;
    if (dataType == kTypeRealNumber)
        return viewHead(attributeKey) + QStringLiteral(" Select RequirementID, NumericValue") + tail;
    return {};
}

QString BuildAttrSortViewSQL(int32_t attributeKey) {
    const QString lv = listValues();
    const QString li = listItems();
    // Each Min is taken on its own, so id and rank can come from different items: choices 80 with
    // rank 3 and 82 with rank 2 give 80 and 2.
    return QStringLiteral("CREATE VIEW ") + kSortViewPrefix + decimal(attributeKey) + QStringLiteral(" AS") +
           QStringLiteral(" SELECT ") + lv + QStringLiteral(".RequirementID,") + QStringLiteral(" Min(") + lv +
           QStringLiteral(".ListItemID) AS ListItemID,") + QStringLiteral(" Min(") + li + QStringLiteral(".ItemRank) AS ItemRank") +
           QStringLiteral(" FROM ") + lv + QStringLiteral(", ") + li + QStringLiteral(" WHERE ") + lv +
           QStringLiteral(".FieldID = ") + li + QStringLiteral(".FieldID") + QStringLiteral(" AND ") + lv +
           QStringLiteral(".ListItemID = ") + li + QStringLiteral(".ItemID") + QStringLiteral(" AND ") + lv +
           QStringLiteral(".FieldID = ") + decimal(attributeKey) + QStringLiteral(" GROUP BY ") + lv +
           QStringLiteral(".RequirementID");
}

void BuildAttrViewSQL(int32_t dataType, int32_t attributeKey, int32_t databaseKind, QString& valueView, QString& sortView) {
    switch (databaseKind) {
    case kKindAccess: valueView = BuildAttrStoredProcForAccess_(attributeKey, dataType); break;
    case kKindOracle: valueView = BuildAttrStoredProcForOracle_(attributeKey, dataType); break;
    case kKindSqlServer: valueView = BuildAttrStoredProcForSQLServer_(attributeKey, dataType); break;
    case kKindDB2: valueView = BuildAttrStoredProcForDB2_(attributeKey, dataType); break;
    default: valueView.clear(); break;
    }
    // Has to follow the switch, since it tests the value view just assigned. Both outputs are
    // assigned on every path, so old text in the caller's strings does not survive.
    sortView = dataType == kTypeMultiList && !valueView.isEmpty() ? BuildAttrSortViewSQL(attributeKey) : QString();
}

void CreateAttrViews(int32_t attributeKey, int32_t dataType, repository::DataServices& data) {
    QString valueView;
    QString sortView;
    BuildAttrViewSQL(dataType, attributeKey, data.databaseKind(), valueView, sortView);
    // Nothing is dropped beforehand, so a second call for the same key finds the name taken and
    // fails.
    for (const QString& statement : {valueView, sortView}) {
        if (statement.isEmpty())
            continue;
        // The status is not read here; a failure arrives as an exception, which leaves the loop.
        com::Variant status;
        data.getRecordset(statement, status, com::Variant(), com::Variant());
    }
}

}  // namespace tools::modAttrViews
