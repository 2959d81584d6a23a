/*
 * Reads the text size limits of a move, cuts texts that are too long for the destination, and
 * reads and writes the full texts in the overflow tables. GetOverflowLimits fills the limits in
 * the MoveContext, so it has to run before they are used. The GetFull functions read from the
 * source through sourceText, while the AddNew functions write to the destination through
 * addDestinationRow. Both groups pass a com::Error to ReportError instead of letting it out, so
 * callers cannot rely on an exception to learn of a failure.
 */
#include "modprojectmove.h"
#include "recordfields.h"

#include "repository/database/errors.h"
#include "repository/database/recordset.h"
#include "repository/model/textlimit.h"

namespace datatransport::modProjectMove {
namespace {

constexpr int32_t kLimitsUnreadable = 5018;

// History and requirement texts may lack an overflow row and use Empty; a field value must have
// one and uses Fails.
enum class MissingRow { Empty, Fails };

// The whole text `sql` selects on the source. A missing row gives "" or fails as `missing`
// says; a Null text fails.
QString sourceText(MoveContext& move, const QString& sql, std::initializer_list<QVariant> parameters, MissingRow missing) {
    // Only the first column of the first row is used, so each query has to select the text first
    // and name its row by the full key.
    const repository::ResultSet rows = move.sourceData->database()->run(sql, parameters);
    if (rows.rowCount() == 0) {
        if (missing == MissingRow::Empty)
            return {};
        throw repository::DbError(repository::dberr::NoCurrentRow, QStringLiteral("The overflow row is missing."));
    }
    const QVariant value = rows.at(0, 0);
    // QVariant turns a Null into an empty string, which would pass for a real text; the check
    // keeps the two apart.
    if (value.isNull())
        throw com::Error(com::kErrInvalidUseOfNull);
    return value.toString();
}

// A limit as a whole number; a Null cannot be read.
int32_t limitOf(const QVariant& value) {
    // Without this check toInt would turn a Null into 0, and 0 would be stored as a limit.
    if (value.isNull())
        throw com::Error(com::kErrInvalidUseOfNull);
    return value.toInt();
}

// Adds and stores one row of `table` on the destination.
void addDestinationRow(MoveContext& move, const QString& table, std::initializer_list<std::pair<QString, com::Variant>> values) {
    const com::Variant none;
    com::Variant status;
    // The condition 1=2 matches no row, so the recordset brings the table's columns but none of
    // its rows. An existing row with the same key is therefore neither found nor updated here.
    const auto row = move.destData->openRecordset(QStringLiteral("Select * from ") + markedTable(table) + QStringLiteral(" where 1=2"),
                                                  move.destData->updateCursorType(0), move.destData->updateLockType(0), 0,
                                                  status, 0);
    row->addNew();
    for (const auto& [column, value] : values)
        setFieldValue(*row, column, value);
    row->update();
}

}  // namespace

// Ends in one of three ways: all four limits read, the move failed because a settings table is
// missing, or all four limits set to kNoLimit.
void GetOverflowLimits(MoveContext& move) {
    const QString sql = QStringLiteral("SELECT REQUIREMENTTEXTSIZE, VERSIONREASONSIZE, FIELDVALUESIZE FROM VLVELTRA");
    try {
        const repository::ResultSet destination = move.destData->database()->run(sql);
        const repository::ResultSet source = move.sourceData->database()->run(sql);
        // Both databases must supply a row; one without the other is not enough.
        if (destination.rowCount() == 0 || source.rowCount() == 0)
            throw repository::DbError(repository::dberr::NoCurrentRow, QStringLiteral("The product settings hold no row."));
        // The values go into locals first, and the source's limit is read before the first
        // assignment takes effect. A Null in any of the four thus throws while the context is
        // still unchanged, and no mix of old and new limits arises.
        const int32_t requirementText = limitOf(destination.at(0, 0));
        const int32_t versionReason = limitOf(destination.at(0, 1));
        const int32_t fieldValue = limitOf(destination.at(0, 2));
        move.sourceVersionReasonLimit = limitOf(source.at(0, 1));
        move.requirementTextLimit = requirementText;
        move.versionReasonLimit = versionReason;
        move.fieldValueLimit = fieldValue;
    } catch (const com::Error& e) {
        // The table may be missing on either side, as both queries run in the same block. This
        // case stops the move and leaves the limits as they were.
        if (e.number() == repository::dberr::TableMissing) {
            move.moveFailed = true;
            move.errorText = ResourceText(kLimitsUnreadable);
            return;
        }
        // Limits that cannot be read switch every cut off; the move goes on.
        move.requirementTextLimit = kNoLimit;
        // One unreadable value is enough: a Null in VERSIONREASONSIZE also switches off the cuts
        // of requirement texts and field values.
        move.versionReasonLimit = kNoLimit;
        move.fieldValueLimit = kNoLimit;
        move.sourceVersionReasonLimit = kNoLimit;
    }
}

// On false nothing has been written, so the caller still has to set the field itself. On true the
// record holds the cut text and the overflow mark. The record must already be open for editing,
// and storing it is left to the caller; errors pass through to the caller too.
bool TruncateToOverflowLimit(repository::DataRecordset& destination, const QString& text, const QString& fieldName,
                             int32_t limit) {
    if (!repository::exceedsTextLimit(text, limit))
        return false;
    setFieldValue(destination, fieldName, repository::cutToTextLimit(text, limit));
    // The mark is set but not cleared here, so a later short text in the same record leaves an
    // earlier 1 in place.
    setFieldValue(destination, QStringLiteral("OVERFLOWIND"), int16_t(1));
    return true;
}

// An empty result can mean that no row exists or that the read failed and was reported; the return
// value alone does not tell which.
QString GetFullHistoryText(MoveContext& move, int32_t overflowType, int32_t overflowId, const QString& versionNumber) {
    try {
        return sourceText(move, QStringLiteral("SELECT OVERFLOWVERSIONREASON FROM VLOVERFLOWHISTORY WHERE OVERFLOWTYPE = ? "
                                               "AND OVERFLOWID = ? AND OVERFLOWVERSIONNUMBER = ?"),
                          {overflowType, overflowId, versionNumber}, MissingRow::Empty);
    } catch (const com::Error& e) {
        ReportError(move, QStringLiteral("GetFullHistoryText"), e);
        return {};
    }
}

QString GetFullRequirementText(MoveContext& move, int32_t requirementKey) {
    try {
        return sourceText(move, QStringLiteral("SELECT OVERFLOWTEXT FROM VLOVERFLOWTEXT WHERE OVERFLOWID = ?"), {requirementKey}, MissingRow::Empty);
    } catch (const com::Error& e) {
        ReportError(move, QStringLiteral("GetFullRequirementText"), e);
        return {};
    }
}

// Unlike the other two readers, a missing row is an error here. For requirement 12 and field 7 the
// values are bound in that order, and no match makes sourceText throw.
QString GetFullValueText(MoveContext& move, int32_t requirementKey, int32_t fieldKey) {
    try {
        return sourceText(move, QStringLiteral("SELECT OVERFLOWFIELDVALUE FROM VLOVERFLOWVALUES WHERE OVERFLOWREQUIREMENTID = ? "
                                               "AND OVERFLOWFIELDID = ?"),
                          {requirementKey, fieldKey}, MissingRow::Fails);
    } catch (const com::Error& e) {
        ReportError(move, QStringLiteral("GetFullValueText"), e);
        return {};
    }
}

// Fills the same columns that GetFullHistoryText selects by, so type, id and version number
// together identify the entry.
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

// The key is written as given; nothing here translates a source key into a destination key.
void AddNewVlOverflowTextEntry(MoveContext& move, int32_t requirementKey, const QString& text) {
    try {
        addDestinationRow(move, QStringLiteral("VLOVERFLOWTEXT"),
                          {{QStringLiteral("OVERFLOWID"), requirementKey}, {QStringLiteral("OVERFLOWTEXT"), text}});
    } catch (const com::Error& e) {
        ReportError(move, QStringLiteral("AddNewVlOverflowTextEntry"), e);
    }
}

// Each call adds a row, so calling it twice for the same requirement and field tries to store two.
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
