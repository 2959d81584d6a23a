/*
 * Adjusts attribute data in the destination for the project whose key the destination project file
 * holds. One path reads the defaults of list attributes, exchanges their item keys through the
 * move's list item key map and writes back those that changed. The other asks the Oracle session
 * for its decimal character, builds one statement from it and runs it to fill the numeric values
 * from their texts. Both paths hand a com::Error to ReportError instead of passing it to their
 * caller.
 */
#include "clssc.h"
#include "modprojectmove.h"

#include "tools/shared/modattrviews.h"

#include "repository/database/database.h"
#include "repository/dataservices/datarecordset.h"

namespace datatransport::modProjectMove {
namespace {

using tools::modAttrViews::kTypeList;
using tools::modAttrViews::kTypeMultiList;
using tools::modAttrViews::kTypeRealNumber;

// A list item key as the default holds it: a whole number above 0.
bool isItemKey(const QString& text) {
    bool ok = false;
    // toInt also fails on a number beyond the int range, so such a text is no key.
    const int32_t key = text.trimmed().toInt(&ok);
    return ok && key > 0;
}

}  // namespace

// All or nothing: every item is checked before the first is mapped, so a default with one item
// that is no key comes back exactly as it was. With 12 mapped to 40 and 15 to 41, a multi-choice
// "12","15" is stripped to 12,15 and becomes "40","41".
QString MapListDefault(MoveContext& move, int32_t dataType, const QString& defaultValue) {
    if ((dataType != kTypeList && dataType != kTypeMultiList) || defaultValue.isEmpty())
        return defaultValue;
    QString bare = defaultValue;
    bare.remove(u'"');
    const QStringList items = bare.split(u',');
    for (const QString& item : items)
        if (!isItemKey(item))
            return defaultValue;
    // A single-choice default holds one key; a text with several is left alone.
    if (dataType == kTypeList && items.size() != 1)
        return defaultValue;
    clsSC copier(move);
    QStringList mapped;
    for (const QString& item : items) {
        const int32_t newKey = copier.GetNewKey(move.keyMaps.ListItemKeyMap, item.trimmed());
        // The quotes removed for parsing go back around each key of a multi-choice list only; a
        // single-choice default is stored as the bare number.
        mapped.append(dataType == kTypeList ? QString::number(newKey) : u'"' + QString::number(newKey) + u'"');
    }
    return mapped.join(u',');
}

void ChangeDefaultListItemValues(MoveContext& move) {
    try {
        const int32_t projectKey = move.destProjectFile->keyValue(QStringLiteral("Project"), QStringLiteral("Key")).toInt();
        repository::Database& db = *move.destData->database();
        // Each attribute once, however many of the project's requirement types use it.
        const repository::ResultSet fields = db.run(
            QStringLiteral("SELECT DISTINCT F.ID, F.DATATYPE, F.DEFAULTVALUE FROM %1 F, %2 T, %3 P WHERE F.ID = T.USERDEFINEDFIELDID AND "
                           "T.REQUIREMENTTYPEID = P.REQUIREMENTTYPEID AND P.PROJECTID = ? AND F.DATATYPE IN (?, ?)")
                .arg(markedTable(QStringLiteral("VLUSERDEFINEDFIELDS")), markedTable(QStringLiteral("VLREQUIREMENTTYPEFIELDS")),
                     markedTable(QStringLiteral("VLPROJECTREQUIREMENTTYPES"))),
            {projectKey, kTypeList, kTypeMultiList});
        for (qsizetype r = 0; r < fields.rowCount(); ++r) {
            if (fields.at(r, 2).isNull())
                continue;
            const QString before = fields.at(r, 2).toString();
            const QString after = MapListDefault(move, fields.at(r, 1).toInt(), before);
            // Defaults that MapListDefault handed back unchanged cause no write.
            if (after != before)
                db.run(QStringLiteral("UPDATE %1 SET DEFAULTVALUE = ? WHERE ID = ?").arg(markedTable(QStringLiteral("VLUSERDEFINEDFIELDS"))),
                       {after, fields.at(r, 0)});
        }
    } catch (const com::Error& e) {
        ReportError(move, QStringLiteral("ChangeDefaultListItemValues"), e);
    }
}

// The character goes into the statement text unbound, so only the two accepted values get that
// far. Under a "," session the text 3.5 is turned into 3,5 before TO_NUMBER reads it; under "."
// the replacement changes nothing.
QString NumericValueUpdateText(const QString& decimalCharacter, int32_t projectKey) {
    if (decimalCharacter != QStringLiteral(",") && decimalCharacter != QStringLiteral("."))
        return {};
    return QStringLiteral("UPDATE ") + markedTable(QStringLiteral("VLUSERDEFINEDFIELDVALUES")) +
           QStringLiteral(" SET NUMERICVALUE = TO_NUMBER(REPLACE(FIELDVALUE, '") + u'.' + QStringLiteral("', '") + decimalCharacter +
           QStringLiteral("'))") + QStringLiteral(" WHERE FIELDID IN (SELECT ID FROM ") + markedTable(QStringLiteral("VLUSERDEFINEDFIELDS")) +
           QStringLiteral(" WHERE DATATYPE = ") + QString::number(kTypeRealNumber) + u')' +
           QStringLiteral(" AND REQUIREMENTID IN (SELECT REQUIREMENTID FROM ") + markedTable(QStringLiteral("VLPROJECTREQUIREMENTS")) +
           QStringLiteral(" WHERE PROJECTID = ") + QString::number(projectKey) + u')';
}

QString GetSessionDecimalCharacter(const com::Ptr<repository::DataServices>& data) {
    if (!data)
        return {};
    com::Variant status;
    const com::Ptr<repository::DataRecordset> rows = data->openRecordset(
        QStringLiteral("select substr(value, 1, 1) from nls_session_parameters where parameter = 'NLS_NUMERIC_CHARACTERS'"), 0, 0, 0,
        status, 0);
    if (!rows || rows->eof())
        return {};
    com::Variant fieldStatus;
    return rows->fieldValue(com::Variant(int32_t(0)), fieldStatus).toString().trimmed();
}

void UpdateNumericValueField(MoveContext& move) {
    if (move.destKind != kKindOracle)
        return;
    try {
        const int32_t projectKey = move.destProjectFile->keyValue(QStringLiteral("Project"), QStringLiteral("Key")).toInt();
        const QString sql = NumericValueUpdateText(GetSessionDecimalCharacter(move.destData), projectKey);
        // Also reached when there is no data service or the session query gave no row, since both
        // yield an empty character; the throw lands in the catch below, and destData is not used
        // after it.
        if (sql.isEmpty())
            throw com::Error(kInvalidProcedureCall, QStringLiteral("UpdateNumericValueField"),
                             QStringLiteral("The database session's decimal character is neither \",\" nor \".\"."));
        com::Variant status;
        move.destData->getRecordset(sql, status, com::Variant(), com::Variant());
    } catch (const com::Error& e) {
        ReportError(move, QStringLiteral("UpdateNumericValueField"), e);
    }
}

}  // namespace datatransport::modProjectMove
