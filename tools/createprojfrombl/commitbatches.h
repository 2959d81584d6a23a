#pragma once

#include "multirowinsert.h"

#include "repository/database/keyblock.h"
#include "repository/dataservices/dataservices.h"

#include "com/dispatch.h"

#include <map>
#include <span>
#include <vector>

namespace createprojfrombl {

// The statements of a walk (the requirements of the package files, their traces) committed
// together, a batch of elements at a time, in one transaction without a savepoint a statement:
// a killed run is taken back whole by the creation mark, and a batch holds the database's
// locks only for its own statements, never for the whole run. The walk's lookups see the
// batch's rows: the data services are the project's own, on its connection.
//
// On PostgreSQL the walk draws its keys through data services of their own (keys()), on a
// connection of its own: each draw is committed at once, and the key table is never held by a
// batch. On SQLite the key table lives in the file the batch holds the write lock of, so the
// draws go with the batch (a killed batch takes back its keys with the rows that use them).
// The walk's keys are drawn a block at a time (nextKey): one update of the key table for the
// elements left in the batch, the keys not used given back as the batch is committed when no
// other program drew keys of the class after the block.
// Rows the walk gives to insertLater() are held and written a multi-row insert at a time
// (MultiRowInsert), all of them before the batch's commit and by writeHeld(), which the walk
// calls before it reads what they hold.
// A statement that fails on PostgreSQL leaves the batch unusable: the walks end at a failure
// they report, and a failure they pass over is found before the commit (finish() raises).
class CommitBatches {
public:
    explicit CommitBatches(repository::DataServices& data);
    // Commits a batch still open, after a walk that ended early (it reported why).
    ~CommitBatches();
    CommitBatches(const CommitBatches&) = delete;
    CommitBatches& operator=(const CommitBatches&) = delete;

    // Before each element: commits the batch that is full and opens the next.
    void next();
    // Commits the open batch; raises when its statements could not be stored.
    void finish();
    // The data services the walk's key draws go to.
    repository::DataServices& keys();
    // The next key of the class for the walk, from the class's block.
    int32_t nextKey(const QString& keyClass);
    // A row of `table` (as the import names it) held for a multi-row insert of the batch; every
    // row of a table has the columns of its first.
    void insertLater(const QString& table, const QStringList& columns, std::span<const QVariant> row);
    // Writes the rows held.
    void writeHeld();

private:
    void commit();
    // The blocks' keys not used, given back on the key connection.
    void giveBackKeys();
    // The data services' database; raises when none is open.
    repository::Database& database() const;
    // The database of keys(); raises when none is open.
    repository::Database& keyDatabase();

    static constexpr int kElementsPerBatch = 2000;
    repository::DataServices& m_data;
    const bool m_ownKeyConnection;
    com::Ptr<repository::DataServices> m_keys;
    std::map<QString, repository::KeyBlock> m_blocks;
    // One a table, in the order of their first rows.
    std::vector<std::pair<QString, MultiRowInsert>> m_held;
    bool m_open = false;
    int m_count = 0;
};

}  // namespace createprojfrombl
