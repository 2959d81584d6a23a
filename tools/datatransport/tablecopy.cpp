#include "clssc.h"
#include "modprojectmove.h"
#include "moveinterruption.h"
#include "recordfields.h"

#include "repository/database/errors.h"
#include "repository/database/recordset.h"
#include "repository/model/textlimit.h"

#include <QCoreApplication>

#include <malloc.h>

#include <algorithm>
#include <array>
#include <vector>

namespace datatransport::modProjectMove {
namespace {

using repository::DataRecordset;

constexpr int32_t kProviderFailure = 440;

// Ends a row whose failure a procedure the member called has reported.
struct RowReported {};
constexpr int32_t kKindWithoutNumericValues = 3;

QString withoutMarker(const QString& markedTableName) {
    return markedTableName.startsWith(marker()) ? markedTableName.mid(marker().size()) : markedTableName;
}

// The destination's new rows are written without being read back, and each is forgotten once the
// next is added: the copy never comes back to a row it stored.
com::Ptr<DataRecordset> emptyDestination(MoveContext& move, const QString& markedTableName) {
    com::Variant status;
    com::Ptr<DataRecordset> destination = move.destData->openRecordset(
        QStringLiteral("Select * from ") + markedTableName + QStringLiteral(" where 1=2"), move.destData->updateCursorType(0),
        move.destData->updateLockType(0), 0, status, 0);
    if (destination)
        destination->rows().setAppendOnly(true);
    return destination;
}

// "TABLE, COLUMN = value": the row a report names, by its first column.
QString rowName(const QString& table, DataRecordset& source) {
    if (source.eof() || source.bof() || source.rows().fieldCount() == 0)
        return table;
    const com::Variant key = source.value(0);
    return QStringLiteral("%1, %2 = %3").arg(table, source.rows().column(0).name, key.isNull() ? QStringLiteral("Null") : key.toString());
}

// The long texts the driver keeps whole and cuts to the destination's limit.
enum class KeptText { None, RequirementText, VersionReason, FieldValue };

KeptText keptTextOf(const QString& column) {
    if (column == u"REQUIREMENTTEXT")
        return KeptText::RequirementText;
    if (column == u"VERSIONREASON")
        return KeptText::VersionReason;
    if (column == u"FIELDVALUE")
        return KeptText::FieldValue;
    return KeptText::None;
}

QString* keptTextFor(MoveContext& move, KeptText kind, int32_t& limit) {
    switch (kind) {
    case KeptText::RequirementText:
        limit = move.requirementTextLimit;
        return &move.keptRequirementText;
    case KeptText::VersionReason:
        limit = move.versionReasonLimit;
        return &move.keptVersionReason;
    case KeptText::FieldValue:
        limit = move.fieldValueLimit;
        return &move.keptFieldValue;
    case KeptText::None:
        break;
    }
    return nullptr;
}

// Which source column fills each destination column, worked out once per table.
struct ColumnCopy {
    int field = 0;  // in the destination
    int from = 0;   // in the source
    KeptText kept = KeptText::None;
};

std::vector<ColumnCopy> columnCopies(MoveContext& move, DataRecordset& source, DataRecordset& destination, const QString& table) {
    std::vector<ColumnCopy> copies;
    const repository::Recordset& target = destination.rows();
    for (int field = 0; field < target.fieldCount(); ++field) {
        const QString column = target.column(field).name.toUpper();
        const int from = source.rows().fieldIndex(column);
        if (from < 0)
            continue;
        if ((table == u"VLUSERDEFINEDFIELDVALUES" && column == u"NUMERICVALUE" && move.destKind == kKindWithoutNumericValues) ||
            (table == u"VLTORELATIONSHIPS" && column == u"ID" && move.destKind == repository::Database::kind))
            continue;
        copies.push_back({field, from, keptTextOf(column)});
    }
    return copies;
}

void copyValues(MoveContext& move, DataRecordset& source, DataRecordset& destination, const std::vector<ColumnCopy>& copies) {
    for (const ColumnCopy& copy : copies) {
        com::Variant value = source.value(copy.from);
        if (isNullOrEmpty(value))
            continue;
        int32_t limit = kNoLimit;
        if (QString* kept = keptTextFor(move, copy.kept, limit); kept && limit >= 0) {
            *kept = textOf(value);
            value = repository::cutToTextLimit(*kept, limit);
        } else if (value.value().type() == com::VarType::Boolean) {
            value = int32_t(value.value().toBool() ? 1 : 0);
        }
        destination.setFieldValue(com::Variant(copy.field), value);
    }
}

// Discussions that named a discussion read later get its key once the table is copied.
void fixThreadLinks(MoveContext& move) {
    repository::Database& database = *move.destData->database();
    for (const MoveContext::PendingThreadLink& link : move.pendingThreadLinks) {
        const com::Ptr<clsKeyMap> target = move.keyMaps.DiscussionKeyMap.item(com::Variant(QString::number(link.oldTarget)));
        if (target)
            database.run(QStringLiteral("UPDATE VLDISCUSSIONS SET %1 = ? WHERE ID = ?").arg(link.column),
                         {target->newKey(), link.discussion});
    }
    move.pendingThreadLinks.clear();
}

// Each source row into a new destination row through the table's member, in a nested
// transaction of its own unless the caller undoes the whole transaction on a failure: a failed
// row is undone whole and reported once (unless a procedure the member called reported it), and
// the table ends there. Answers whether the row was copied.
bool copyRow(MoveContext& move, clsSC& copier, const std::vector<ColumnCopy>& copies, DataRecordset& source,
             com::Ptr<DataRecordset>& destination, com::Ptr<DataRecordset>& sourceRow, const QString& table,
             bool ownSavepoint = true) {
    repository::Database& database = *move.destData->database();
    // Within a batch or a table's transaction the row's own savepoint undoes a failed
    // statement: no savepoint per statement within it.
    using Mode = repository::Database::TransactionMode;
    if (ownSavepoint)
        database.beginTransaction(database.transactionDepth() > 0 ? Mode::AllOrNothing : Mode::StatementSavepoints);
    try {
        if (table == u"VLVIEWS") {
            const com::Variant properties = fieldValue(source, QStringLiteral("PROPERTIES"));
            move.keptViewProperties = properties.isNull() ? QString() : textOf(properties);
        }
        destination->addNew();
        copyValues(move, source, *destination, copies);
        const bool failedBefore = move.moveFailed;
        copier.callMember(table, destination, sourceRow);
        if (move.moveFailed && !failedBefore)
            throw RowReported{};
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
        move.clearKeptTexts();
        destination->update();
        if (ownSavepoint)
            database.commitTransaction();
        return true;
    } catch (const RowReported&) {
        // A procedure the member called reported its failure already.
        destination->cancelUpdate();
        if (ownSavepoint)
            database.rollbackTransaction();
        move.clearKeptTexts();
        return false;
    } catch (const com::Error& e) {
        destination->cancelUpdate();
        if (ownSavepoint)
            database.rollbackTransaction();
        move.clearKeptTexts();
        const QString row = rowName(table, source);
        if (e.number() == kProviderFailure)
            ReportDataServiceErrors(move, QStringLiteral("ExchangeTableValues"), row, e);
        else
            ReportError(move, QStringLiteral("ExchangeTableValues (%1)").arg(row), e);
        return false;
    }
}

// What a batch's rows change beside the destination: the keys they take, the mappings they add
// and the overflow history rows they note. A batch undone by a failed row is written again from
// it, so its rows take the same keys.
class BatchStart {
public:
    BatchStart(MoveContext& move, const clsSC& copier) : m_move(move), m_keysAhead(copier.keysAhead()) {
        const auto maps = move.keyMaps.all();
        for (size_t i = 0; i < maps.size(); ++i)
            m_mappings[i] = maps[i]->count();
        move.overflowHistoryAdded = &m_overflowHistoryAdded;
    }
    ~BatchStart() { m_move.overflowHistoryAdded = nullptr; }
    BatchStart(const BatchStart&) = delete;
    BatchStart& operator=(const BatchStart&) = delete;

    void restore(clsSC& copier) {
        copier.restoreKeysAhead(m_keysAhead);
        const auto maps = m_move.keyMaps.all();
        for (size_t i = 0; i < maps.size(); ++i)
            maps[i]->truncate(m_mappings[i]);
        for (const MoveContext::OverflowHistoryEntry& entry : m_overflowHistoryAdded)
            m_move.overflowHistoryWritten.erase(entry);
        m_overflowHistoryAdded.clear();
    }

private:
    MoveContext& m_move;
    clsSC::KeysAhead m_keysAhead;
    std::array<int32_t, KeyMaps::kCount> m_mappings{};
    std::vector<MoveContext::OverflowHistoryEntry> m_overflowHistoryAdded;
};

// After a failed row, reported, undid its transaction: the `count` rows from `first`, copied
// before it, written again as they were the first time and committed.
void writeRowsAgain(MoveContext& move, clsSC& copier, const std::vector<ColumnCopy>& copies, com::Ptr<DataRecordset>& source,
                    com::Ptr<DataRecordset>& destination, const QString& table, int first, int count) {
    repository::Database& database = *move.destData->database();
    move.moveFailed = false;
    database.beginTransaction(repository::Database::TransactionMode::AllOrNothing);
    source->moveFirst();
    for (int row = 0; row < first; ++row)
        source->moveNext();
    bool well = true;
    for (int row = 0; well && row < count; ++row, source->moveNext())
        well = copyRow(move, copier, copies, *source, destination, source, table, false);
    if (well)
        database.commitTransaction();
    else
        database.rollbackTransaction();
    move.moveFailed = true;
}

// Rows of a table whose member draws one key per row, in batches: the batch's keys are drawn
// first as one block, committed and journaled, then its rows are written in one transaction
// without a savepoint per row, so that neither the key table nor the destination's write lock
// is held longer than a batch. A row that fails is reported and undoes the batch; the rows
// before it are then written again with the same keys and committed, as a savepoint per row
// would have left them.
void copyRowsInBatches(MoveContext& move, com::Ptr<DataRecordset>& source, com::Ptr<DataRecordset>& destination,
                       const QString& table, const QString& keyClass) {
    using Mode = repository::Database::TransactionMode;
    repository::Database& database = *move.destData->database();
    clsSC copier(move);
    const std::vector<ColumnCopy> copies = columnCopies(move, *source, *destination, table);
    const int rows = source->recordCount();
    source->moveFirst();
    for (int first = 0; first < rows;) {
        const int batch = std::max(1, std::min(rows - first, move.rowsPerBatch));
        copier.drawKeysAhead(keyClass, batch);
        BatchStart start(move, copier);
        database.beginTransaction(Mode::AllOrNothing);
        int copied = 0;
        bool well = true;
        try {
            while (copied < batch && well) {
                well = copyRow(move, copier, copies, *source, destination, source, table, false);
                if (well) {
                    ++copied;
                    reachKillPoint(table);
                    MoveInterruption::stopIfInterrupted();
                    source->moveNext();
                }
            }
        } catch (const com::Error&) {
            database.commitTransaction();  // the rows before are whole
            throw;
        }
        if (well) {
            database.commitTransaction();
            first += batch;
            continue;
        }
        database.rollbackTransaction();
        start.restore(copier);
        writeRowsAgain(move, copier, copies, source, destination, table, first, copied);
        return;
    }
}

// The rows of a table that draws no keys, in one transaction without a savepoint per row. A row
// that fails is reported and undoes the transaction; the rows before it are then written again
// and committed, as a savepoint per row would have left them.
void copyRowsTogether(MoveContext& move, com::Ptr<DataRecordset>& source, com::Ptr<DataRecordset>& destination,
                      const QString& table) {
    using Mode = repository::Database::TransactionMode;
    repository::Database& database = *move.destData->database();
    clsSC copier(move);
    const std::vector<ColumnCopy> copies = columnCopies(move, *source, *destination, table);
    const auto overflowHistoryWritten = move.overflowHistoryWritten;
    database.beginTransaction(Mode::AllOrNothing);
    int copied = 0;
    bool well = true;
    try {
        for (source->moveFirst(); well && !source->eof();) {
            well = copyRow(move, copier, copies, *source, destination, source, table, false);
            if (well) {
                reachKillPoint(table);
                MoveInterruption::stopIfInterrupted();
                ++copied;
                source->moveNext();
            }
        }
    } catch (const com::Error&) {
        database.commitTransaction();  // the rows before are whole
        throw;
    }
    if (well) {
        database.commitTransaction();
        return;
    }
    database.rollbackTransaction();
    move.overflowHistoryWritten = overflowHistoryWritten;
    writeRowsAgain(move, copier, copies, source, destination, table, 0, copied);
}

void copyRows(MoveContext& move, com::Ptr<DataRecordset>& source, com::Ptr<DataRecordset>& destination, const QString& table) {
    clsSC copier(move);
    const std::vector<ColumnCopy> copies = columnCopies(move, *source, *destination, table);
    for (source->moveFirst(); !source->eof(); source->moveNext()) {
        if (!copyRow(move, copier, copies, *source, destination, source, table))
            return;
        reachKillPoint(table);
        MoveInterruption::stopIfInterrupted();
    }
}

}  // namespace

void AddTable(MoveContext& move, const QString& markedTableName, const QString& sql) {
    try {
        com::Variant status;
        const com::Ptr<DataRecordset> source = move.sourceData->getRecordset(sql, status, 0, 0);
        const com::Ptr<DataRecordset> destination = emptyDestination(move, markedTableName);
        if (source && destination)
            ExchangeTableValues(move, source, destination, markedTableName);
    } catch (const com::Error& e) {
        ReportError(move, QStringLiteral("AddTable (%1)").arg(withoutMarker(markedTableName)), e);
    }
    // The table's rows, read at once, are gone: the heap pages they took go back to the system,
    // so that the next table's rows, which fill the freed heap only in part, do not come on top.
    ::malloc_trim(0);
}

void ExchangeTableValues(MoveContext& move, com::Ptr<DataRecordset> source, com::Ptr<DataRecordset> destination,
                         const QString& markedTableName) {
    const QString table = withoutMarker(markedTableName).toUpper();
    if (source->eof())
        return;  // a table without rows
    // Rows that draw one key each commit in batches after their keys, each key committed at
    // once; rows of the other tables that draw keys commit one by one, so that every drawn key
    // is committed at once; the other tables' rows commit together at the table's end. Either
    // way each row has a nested transaction of its own that a failure undoes.
    if (const QString keyClass = clsSC::keyClassPerRow(table); !keyClass.isEmpty()) {
        copyRowsInBatches(move, source, destination, table, keyClass);
    } else if (clsSC::drawsKeys(table)) {
        copyRows(move, source, destination, table);
    } else {
        copyRowsTogether(move, source, destination, table);
    }
    if (table == u"VLDISCUSSIONS")
        fixThreadLinks(move);
}

void ExchangePackageValues(MoveContext& move, int32_t sourceProjectKey) {
    try {
        const com::Ptr<DataRecordset> destination = emptyDestination(move, markedTable(QStringLiteral("VLPACKAGES")));
        ExchangePackageLevel(move, destination, QStringLiteral("PARENTID IS NULL AND PROJECTID = ?"), sourceProjectKey);
    } catch (const com::Error& e) {
        ReportError(move, QStringLiteral("ExchangePackageValues"), e);
    }
}

void ExchangePackageLevel(MoveContext& move, com::Ptr<DataRecordset> destination, const QString& condition,
                          const QVariant& conditionValue) {
    com::Ptr<DataRecordset> packages = com::makeObject<DataRecordset>(repository::Recordset::open(
        move.sourceData->database(), QStringLiteral("SELECT * FROM VLPACKAGES WHERE ") + condition, false,
        std::vector<QVariant>{conditionValue}));
    repository::DataServices& data = *move.destData;
    clsSC copier(move);
    if (packages->eof() && packages->bof())
        return;
    const std::vector<ColumnCopy> copies = columnCopies(move, *packages, *destination, QStringLiteral("VLPACKAGES"));
    for (packages->moveFirst(); !packages->eof(); packages->moveNext()) {
        const QVariant oldKey = packages->rows().value(QStringLiteral("ID"));
        data.beginTransaction();
        try {
            destination->addNew();
            copyValues(move, *packages, *destination, copies);
            copier.VlPackages(destination, packages);
            destination->update();
            data.endTransaction();
        } catch (const com::Error&) {
            destination->cancelUpdate();
            data.rollbackTransaction();
            throw;
        }
        ExchangePackageLevel(move, destination, QStringLiteral("PARENTID = ?"), oldKey);
    }
}

}  // namespace datatransport::modProjectMove
