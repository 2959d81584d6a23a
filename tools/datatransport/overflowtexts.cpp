#include "modprojectmove.h"
#include "recordfields.h"

#include "repository/database/errors.h"
#include "repository/database/recordset.h"

namespace datatransport::modProjectMove {
namespace {

constexpr int32_t kLimitsUnreadable = 5018;

// The first value of `sql` on the source ("" when there is none).
QString sourceText(MoveContext& move, const QString& sql, std::initializer_list<QVariant> parameters) {
    const QVariant value = move.sourceData->database()->scalar(sql, parameters);
    return value.isNull() ? QString() : value.toString();
}

// Adds and stores one row of `table` on the destination.
void addDestinationRow(MoveContext& move, const QString& table, std::initializer_list<std::pair<QString, com::Variant>> values) {
    const com::Variant none;
    com::Variant status;
    const auto row = move.destData->openRecordset(QStringLiteral("Select * from ") + markedTable(table) + QStringLiteral(" where 1=2"),
                                                  move.destData->updateCursorType(0), move.destData->updateLockType(0), 0,
                                                  status, 0);
    row->addNew();
    for (const auto& [column, value] : values)
        setFieldValue(*row, column, value);
    row->update();
}

}  // namespace

void GetOverflowLimits(MoveContext& move) {
    const QString sql = QStringLiteral("SELECT REQUIREMENTTEXTSIZE, VERSIONREASONSIZE, FIELDVALUESIZE FROM VLVELTRA");
    try {
        const auto limit = [](const QVariant& value) { return value.isNull() ? kNoLimit : value.toInt(); };
        const repository::ResultSet destination = move.destData->database()->run(sql);
        const repository::ResultSet source = move.sourceData->database()->run(sql);
        if (destination.rowCount() == 0 || source.rowCount() == 0)
            throw repository::DbError(repository::dberr::NoCurrentRow, QStringLiteral("The product settings hold no row."));
        move.requirementTextLimit = limit(destination.at(0, 0));
        move.versionReasonLimit = limit(destination.at(0, 1));
        move.fieldValueLimit = limit(destination.at(0, 2));
        move.sourceVersionReasonLimit = limit(source.at(0, 1));
    } catch (const com::Error& e) {
        if (e.number() == repository::dberr::TableMissing) {
            move.moveFailed = true;
            move.errorText = ResourceText(kLimitsUnreadable);
            return;
        }
        ReportError(move, QStringLiteral("GetOverflowLimits"), e);
    }
}

bool TruncateToOverflowLimit(repository::DataRecordset& destination, const QString& text, const QString& fieldName,
                             int32_t limit) {
    if (limit < 0 || text.size() <= limit)
        return false;
    qsizetype kept = limit;
    // A cut never splits a character of two code units.
    if (kept > 0 && text.at(kept - 1).isHighSurrogate())
        --kept;
    setFieldValue(destination, fieldName, text.left(kept));
    setFieldValue(destination, QStringLiteral("OVERFLOWIND"), int16_t(1));
    return true;
}

QString GetFullHistoryText(MoveContext& move, int32_t overflowType, int32_t overflowId, const QString& versionNumber) {
    try {
        return sourceText(move, QStringLiteral("SELECT OVERFLOWVERSIONREASON FROM VLOVERFLOWHISTORY WHERE OVERFLOWTYPE = ? "
                                               "AND OVERFLOWID = ? AND OVERFLOWVERSIONNUMBER = ?"),
                          {overflowType, overflowId, versionNumber});
    } catch (const com::Error& e) {
        ReportError(move, QStringLiteral("GetFullHistoryText"), e);
        return {};
    }
}

QString GetFullRequirementText(MoveContext& move, int32_t requirementKey) {
    try {
        return sourceText(move, QStringLiteral("SELECT OVERFLOWTEXT FROM VLOVERFLOWTEXT WHERE OVERFLOWID = ?"), {requirementKey});
    } catch (const com::Error& e) {
        ReportError(move, QStringLiteral("GetFullRequirementText"), e);
        return {};
    }
}

QString GetFullValueText(MoveContext& move, int32_t requirementKey, int32_t fieldKey) {
    try {
        return sourceText(move, QStringLiteral("SELECT OVERFLOWFIELDVALUE FROM VLOVERFLOWVALUES WHERE OVERFLOWREQUIREMENTID = ? "
                                               "AND OVERFLOWFIELDID = ?"),
                          {requirementKey, fieldKey});
    } catch (const com::Error& e) {
        ReportError(move, QStringLiteral("GetFullValueText"), e);
        return {};
    }
}

void AddNewVlOverflowHistoryEntry(MoveContext& move, int32_t overflowType, int32_t overflowId, const QString& versionNumber,
                                  const QString& reason) {
    try {
        addDestinationRow(move, QStringLiteral("VLOVERFLOWHISTORY"),
                          {{QStringLiteral("OVERFLOWTYPE"), overflowType},
                           {QStringLiteral("OVERFLOWID"), overflowId},
                           {QStringLiteral("OVERFLOWVERSIONNUMBER"), versionNumber},
                           {QStringLiteral("OVERFLOWVERSIONREASON"), reason}});
    } catch (const com::Error& e) {
        ReportError(move, QStringLiteral("AddNewVlOverflowHistoryEntry"), e);
    }
}

void AddNewVlOverflowTextEntry(MoveContext& move, int32_t requirementKey, const QString& text) {
    try {
        addDestinationRow(move, QStringLiteral("VLOVERFLOWTEXT"),
                          {{QStringLiteral("OVERFLOWID"), requirementKey}, {QStringLiteral("OVERFLOWTEXT"), text}});
    } catch (const com::Error& e) {
        ReportError(move, QStringLiteral("AddNewVlOverflowTextEntry"), e);
    }
}

void AddNewVlOverflowValueEntry(MoveContext& move, int32_t requirementKey, int32_t fieldKey, const QString& value) {
    try {
        addDestinationRow(move, QStringLiteral("VLOVERFLOWVALUES"),
                          {{QStringLiteral("OVERFLOWREQUIREMENTID"), requirementKey},
                           {QStringLiteral("OVERFLOWFIELDID"), fieldKey},
                           {QStringLiteral("OVERFLOWFIELDVALUE"), value}});
    } catch (const com::Error& e) {
        ReportError(move, QStringLiteral("AddNewVlOverflowValueEntry"), e);
    }
}

}  // namespace datatransport::modProjectMove
