// A walk's batches on both engines: what another connection of the database sees while a batch
// is open and after it, where the key draws go, the rows held for multi-row inserts, and a
// failure the walk passed over.
#include "commitbatches.h"
#include "importdata.h"

#include "repository/database/database.h"
#include "repository/model/rowvalues.h"
#include "repository/project/projectstore.h"
#include "repository/testing/printers.h"
#include "repository/testing/testdatabases.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace createprojfrombl {
namespace {

using repository::Engine;

constexpr int kBatch = 2000;

class VlCreateProjFromBLBatches : public ::testing::TestWithParam<Engine> {
protected:
    VlCreateProjFromBLBatches() {
        repository::NewProject made;
        made.name = QStringLiteral("Batches");
        made.prefix = QStringLiteral("B");
        database = repository::createProject(QDir(folder.path()).filePath(QStringLiteral("Batches.vls")), made,
                                             databases.newSettings(GetParam()))
                       .database;
        data = com::makeObject<repository::DataServices>(database);
        other = repository::Database::open(database->settings());
    }
    void insertTrace(int32_t from) {
        importdata::execute(*data, QStringLiteral("INSERT INTO VLTORELATIONSHIPS (REQUIREMENTID, EXTERNALPROJECTID, TOID, "
                                                  "EXTERNALPROJECTTOID, TYPE, STATE, VERSIONNUMBER) VALUES (%1, 0, 1, 0, 0, 0, '1.0')")
                                       .arg(from));
    }
    // What another connection sees.
    int32_t tracesSeen() { return repository::toInt32(other->scalar(QStringLiteral("SELECT COUNT(*) FROM VLTORELATIONSHIPS"))); }
    int32_t lastKeySeen() {
        return repository::toInt32(other->scalar(QStringLiteral("SELECT LASTKEY FROM VLKEYS WHERE KEYCLASS = 'Requirement'")));
    }

    // The batch's commit fails, says so, and leaves nothing of it and no transaction open.
    void expectBatchNotStored(CommitBatches& batches) {
        try {
            batches.finish();
            ADD_FAILURE() << "the batch was taken for stored";
        } catch (const com::Error& error) {
            EXPECT_TRUE(error.description().startsWith(QStringLiteral("The import's statements since its last commit were not stored: ")))
                << error.description().toStdString();
        }
        EXPECT_EQ(database->transactionDepth(), 0);
        EXPECT_EQ(tracesSeen(), 0);
    }

    repository::testing::TestDatabases databases;
    QTemporaryDir folder;
    std::shared_ptr<repository::Database> database;
    com::Ptr<repository::DataServices> data;
    std::shared_ptr<repository::Database> other;
};

TEST_P(VlCreateProjFromBLBatches, EachBatchIsCommittedWholeAndKeysAreCommittedAtOnceOnPostgres) {
    const bool postgres = GetParam() == Engine::PostgreSQL;
    const int32_t keyBefore = lastKeySeen();
    CommitBatches batches(*data);
    EXPECT_EQ(&batches.keys() == data.get(), !postgres);
    for (int i = 1; i <= kBatch; ++i) {
        batches.next();
        insertTrace(i);
    }
    const int32_t key = importdata::nextKey(batches.keys(), QStringLiteral("Requirement"));
    EXPECT_EQ(key, keyBefore + 1);
    // Nothing of the open batch is seen; a key drawn on its own connection is.
    EXPECT_EQ(tracesSeen(), 0);
    EXPECT_EQ(lastKeySeen(), postgres ? key : keyBefore);
    if (postgres) {
        // Other projects draw keys of the class while the batch is open, without waiting for it.
        EXPECT_EQ(other->nextKey(QStringLiteral("Requirement")), key + 1);
    }
    batches.next();  // the first batch is full: committed before the next element
    EXPECT_EQ(tracesSeen(), kBatch);
    EXPECT_EQ(lastKeySeen(), postgres ? key + 1 : key);
    insertTrace(kBatch + 1);
    EXPECT_EQ(tracesSeen(), kBatch);
    batches.finish();
    EXPECT_EQ(tracesSeen(), kBatch + 1);
    EXPECT_EQ(database->transactionDepth(), 0);
}

// The walk's keys come from one block per batch: another program's draw meanwhile comes after
// the block (on PostgreSQL at once, on SQLite once the batch is committed), and the keys the walk
// did not use go back at the commit unless someone drew after the block.
TEST_P(VlCreateProjFromBLBatches, KeysComeABlockABatchAndTheRestGoesBackAtTheCommit) {
    const bool postgres = GetParam() == Engine::PostgreSQL;
    const int32_t keyBefore = lastKeySeen();
    int keyUpdates = 0;
    const auto countKeyUpdates = [&](const QString& text) { keyUpdates += text.startsWith(QStringLiteral("UPDATE VLKEYS")); };
    repository::Database::setProcessStatementObserver(countKeyUpdates);
    {
        CommitBatches batches(*data);
        for (int i = 1; i <= kBatch; ++i) {
            batches.next();
            ASSERT_EQ(batches.nextKey(QStringLiteral("Requirement")), keyBefore + i);
        }
        EXPECT_EQ(keyUpdates, 1);
        EXPECT_EQ(lastKeySeen(), postgres ? keyBefore + kBatch : keyBefore);
        batches.next();  // the next batch: its own block, of the batch's size again
        EXPECT_EQ(batches.nextKey(QStringLiteral("Requirement")), keyBefore + kBatch + 1);
        EXPECT_EQ(batches.nextKey(QStringLiteral("Requirement")), keyBefore + kBatch + 2);
        EXPECT_EQ(keyUpdates, 2);
        batches.finish();
        EXPECT_EQ(lastKeySeen(), keyBefore + kBatch + 2);  // the rest given back

        batches.next();
        EXPECT_EQ(batches.nextKey(QStringLiteral("Requirement")), keyBefore + kBatch + 3);
        if (postgres) {
            EXPECT_EQ(other->nextKey(QStringLiteral("Requirement")), keyBefore + 2 * kBatch + 3);
            batches.finish();
            EXPECT_EQ(lastKeySeen(), keyBefore + 2 * kBatch + 3);  // drawn after the block: nothing given back
        } else {
            batches.finish();
            EXPECT_EQ(other->nextKey(QStringLiteral("Requirement")), keyBefore + kBatch + 4);
        }
    }
    repository::Database::setProcessStatementObserver({});
    EXPECT_EQ(database->transactionDepth(), 0);
}

// PostgreSQL drops a transaction in which a statement failed: a failure the walk passed over is
// found at the commit, which says so, and nothing of the batch is taken for stored. SQLite undoes
// the failed statement alone and keeps the rest.
TEST_P(VlCreateProjFromBLBatches, AFailurePassedOverInABatch) {
    CommitBatches batches(*data);
    batches.next();
    insertTrace(1);
    EXPECT_THROW(importdata::execute(*data, QStringLiteral("SELECT NOSUCHCOLUMN FROM VLTORELATIONSHIPS")), com::Error);
    if (GetParam() == Engine::SQLite) {
        batches.finish();
        EXPECT_EQ(tracesSeen(), 1);
        return;
    }
    expectBatchNotStored(batches);
    insertTrace(2);  // the connection is usable again
    EXPECT_EQ(tracesSeen(), 1);
}

// Held rows go a multi-row insert of bound values at a time: one statement when the rows come
// to a full insert, the rest (in powers of two) before the commit, every row as it was given.
TEST_P(VlCreateProjFromBLBatches, HeldRowsAreWrittenAFullInsertAtATimeAndAllBeforeTheCommit) {
    constexpr int kFull = MultiRowInsert::kRowsPerInsert;
    constexpr int kRows = kFull + 5;
    int inserts = 0;
    database->setStatementObserver([&](const QString& text) { inserts += text.startsWith(QStringLiteral("INSERT INTO VLPACKAGEELEMENTS")); });
    const QStringList columns = {QStringLiteral("PACKAGEID"), QStringLiteral("REQUIREMENTID")};
    const auto seen = [&](repository::Database& db) {
        return repository::testing::rowTexts(db, QStringLiteral("SELECT PACKAGEID, REQUIREMENTID FROM VLPACKAGEELEMENTS "
                                                                "WHERE REQUIREMENTID > 0 ORDER BY REQUIREMENTID"));
    };
    QStringList expected;
    CommitBatches batches(*data);
    batches.next();
    for (int i = 1; i <= kRows; ++i) {
        const std::vector<QVariant> row{QVariant(7), i % 3 == 0 ? QVariant() : QVariant(i)};
        batches.insertLater(QStringLiteral("VLPACKAGEELEMENTS"), columns, row);
        if (i % 3 != 0)
            expected << QStringLiteral("7|%1").arg(i);
        if (i == kFull - 1) {
            EXPECT_EQ(inserts, 0);
        }
        if (i == kFull) {
            EXPECT_EQ(inserts, 1);
            EXPECT_EQ(seen(*database).size(), kFull - kFull / 3);
            EXPECT_TRUE(seen(*other).isEmpty());  // the batch is open
        }
    }
    batches.finish();
    EXPECT_EQ(inserts, 3);  // the full one, then 4 rows and 1
    EXPECT_EQ(seen(*other), expected);
    EXPECT_EQ(repository::toInt32(other->scalar(QStringLiteral("SELECT COUNT(*) FROM VLPACKAGEELEMENTS WHERE PACKAGEID = 7"))),
              kRows);
    database->setStatementObserver({});
}

// A walk that ended early (it reported why) still has its held rows stored with the batch.
TEST_P(VlCreateProjFromBLBatches, HeldRowsOfAWalkThatEndedEarlyAreStored) {
    {
        CommitBatches batches(*data);
        batches.next();
        batches.insertLater(QStringLiteral("VLPACKAGEELEMENTS"), {QStringLiteral("PACKAGEID"), QStringLiteral("REQUIREMENTID")},
                            std::vector<QVariant>{QVariant(8), QVariant(1)});
    }
    EXPECT_EQ(repository::testing::rowTexts(*other, QStringLiteral("SELECT PACKAGEID, REQUIREMENTID FROM VLPACKAGEELEMENTS WHERE PACKAGEID = 8")),
              QStringList{QStringLiteral("8|1")});
    EXPECT_EQ(database->transactionDepth(), 0);
}

// Held rows the database refuses at the commit: the batch is rolled back on both engines and the
// commit says its statements were not stored.
TEST_P(VlCreateProjFromBLBatches, HeldRowsRefusedAtTheCommitStoreNothingOfTheBatch) {
    CommitBatches batches(*data);
    batches.next();
    insertTrace(1);
    batches.insertLater(QStringLiteral("VLPACKAGEELEMENTS"), {QStringLiteral("PACKAGEID"), QStringLiteral("NOSUCHCOLUMN")},
                        std::vector<QVariant>{QVariant(9), QVariant(1)});
    expectBatchNotStored(batches);
}

INSTANTIATE_TEST_SUITE_P(Engines, VlCreateProjFromBLBatches, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace createprojfrombl
