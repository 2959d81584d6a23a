/*
 * Groups the statements of an import walk into transactions of up to 2000 elements. The walk calls
 * next() before each element, draws keys and hands over rows in between, and calls finish() at the
 * end; the destructor commits for a walk that left early. Rows still held are written and unused
 * keys given back just before a commit. The element count that next() keeps also sizes the key
 * blocks.
 */
#include "commitbatches.h"

#include "repository/database/database.h"

#include <algorithm>

namespace createprojfrombl {
namespace {

using Mode = repository::Database::TransactionMode;
constexpr int32_t kObjectNotSet = 91;
const QString kKeyTable = QStringLiteral("VLKEYS");
const QString kKeyClassColumn = QStringLiteral("KEYCLASS");
const QString kLastKeyColumn = QStringLiteral("LASTKEY");

bool onPostgres(repository::DataServices& data) {
    return data.databaseEngineName() == repository::engineName(repository::Engine::PostgreSQL);
}

// The error of a batch rolled back: its statements since the last commit are not stored.
com::Error notStored(const com::Error& error) {
    return com::Error(error.number(), error.source(),
                      QStringLiteral("The import's statements since its last commit were not stored: %1").arg(error.description()));
}

}  // namespace

CommitBatches::CommitBatches(repository::DataServices& data) : m_data(data), m_ownKeyConnection(onPostgres(data)) {}

CommitBatches::~CommitBatches() {
    if (!m_open)
        return;
    try {
        // The steps run in the order commit() uses, but an error ends here, since an exception
        // must not leave a destructor.
        writeHeld();
        giveBackKeys();
        database().commitTransaction();
    } catch (const com::Error&) {
    }
}

void CommitBatches::next() {
    // The count goes up only while a batch is open: the first call leaves it at 0 and the 2001st
    // brings it to 2000, so that call commits elements 1 to 2000 and opens a batch for its own
    // element.
    if (m_open && ++m_count % kElementsPerBatch == 0)
        commit();
    if (!m_open) {
        database().beginTransaction(Mode::AllOrNothing);
        m_open = true;
    }
}

void CommitBatches::finish() {
    if (m_open)
        commit();
    m_count = 0;
}

void CommitBatches::commit() {
    repository::Database& database = this->database();
    // Cleared before anything can throw, so the destructor does not try to commit a batch that was
    // rolled back here.
    m_open = false;
    try {
        writeHeld();
    } catch (const com::Error& error) {
        database.rollbackTransaction();
        throw notStored(error);
    }
    // On SQLite this goes through the batch's own connection, so it must precede the commit to be
    // part of it.
    giveBackKeys();
    if (m_ownKeyConnection) {
        // An aborted transaction would answer COMMIT with a rollback: ask it first.
        try {
            database.run(QStringLiteral("SELECT 1"));
        } catch (const com::Error& error) {
            database.rollbackTransaction();
            throw notStored(error);
        }
    }
    database.commitTransaction();
}

repository::Database& CommitBatches::database() const {
    repository::Database* database = m_data.database().get();
    if (!database)
        throw com::Error(kObjectNotSet, QStringLiteral("VlCreateProjFromBL"), QStringLiteral("The data services have no database open."));
    return *database;
}

int32_t CommitBatches::nextKey(const QString& keyClass) {
    auto block = m_blocks.find(keyClass);
    if (block == m_blocks.end())
        block = m_blocks.emplace(keyClass, repository::KeyBlock(kKeyTable, kKeyClassColumn, keyClass, kLastKeyColumn)).first;
    // During element 1 the count is 0 and 2000 are left; during element 2000 it is 1999 and 1 is
    // left.
    const int32_t leftInBatch = kElementsPerBatch - m_count % kElementsPerBatch;
    return block->second.next(keyDatabase(), leftInBatch);
}

void CommitBatches::insertLater(const QString& table, const QStringList& columns, std::span<const QVariant> row) {
    // New tables are appended, so writeHeld() writes them in the order of their first rows. For a
    // table already held, the columns passed are not looked at.
    auto held = std::find_if(m_held.begin(), m_held.end(), [&](const auto& entry) { return entry.first == table; });
    if (held == m_held.end())
        held = m_held.emplace(m_held.end(), table, MultiRowInsert(table, columns));
    held->second.add(database(), row);
}

void CommitBatches::writeHeld() {
    for (auto& [table, rows] : m_held)
        if (rows.heldRows() > 0)
            rows.write(database());
}

void CommitBatches::giveBackKeys() {
    for (auto& [keyClass, block] : m_blocks)
        if (block.left() > 0)
            block.giveBack(keyDatabase());
}

repository::Database& CommitBatches::keyDatabase() {
    repository::Database* database = keys().database().get();
    if (!database)
        throw com::Error(kObjectNotSet, QStringLiteral("VlCreateProjFromBL"), QStringLiteral("The key connection is not open."));
    return *database;
}

repository::DataServices& CommitBatches::keys() {
    if (!m_ownKeyConnection)
        return m_data;
    // Opened when first asked for, with the settings of the walk's database, then kept for later
    // batches.
    if (!m_keys)
        m_keys = com::makeObject<repository::DataServices>(repository::Database::open(database().settings()));
    return *m_keys;
}

}  // namespace createprojfrombl
