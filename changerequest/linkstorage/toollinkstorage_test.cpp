// The record bookkeeping over records of the tracker stand-in, on both engines: a side that
// fetches, saves and reverts change-request records of a real session.
#include "toollinkstorage.h"

#include "linkstoragemodule.h"

#include "testing/testmodule.h"

#include "dovrel/dovrelentity.h"
#include "dovrel/dovrelfaults.h"
#include "dovrel/testing/trackerfixture.h"
#include "dovrel/trackerschema.h"
#include "repository/testing/testdatabases.h"

#include <gtest/gtest.h>

#include <map>

namespace plexorlinkstorage {
namespace {

using dovrel::DovrelEntity;
using dovrel::DovrelFaults;
using dovrel::testing::commitRecord;
using dovrel::testing::fieldText;
using repository::Engine;
namespace trackerschema = dovrel::trackerschema;

// The side the bookkeeping calls back into: records the test opened are held by id (the
// session gives a fresh copy on each GetEntity); save commits, revert reverts.
class TrackerRecords final : public LinkStorageContract {
public:
    // The session is the one the edits are made in, so commit and revert act on the same copies
    // that open handed out.
    explicit TrackerRecords(com::Ptr<dovrel::DovrelSession> session) : m_session(std::move(session)) {}

    // Leaves the record in edit with an uncommitted headline. Opening an id again replaces the
    // copy held for it, and that newer copy is the one later fetched, saved or reverted.
    com::Ptr<DovrelEntity> open(const QString& id, const QString& headline) {
        com::Ptr<DovrelEntity> record = m_session->getEntity(trackerschema::kDefect, id);
        m_session->editEntity(record, QStringLiteral("Modify"));
        EXPECT_EQ(record->setFieldValue(QStringLiteral("Headline"), com::Variant(headline)), QString());
        m_open[id] = record;
        return record;
    }

    // Gives three answers: a held record, False for an id that was never opened, and True with
    // `record` left as it came for `withoutObject`. The last makes the bookkeeping meet a record
    // that exists but has no object. The count goes up in all three cases, so zero fetches proves
    // that the side was not asked at all.
    bool recordExist(com::Ptr<com::Dispatchable>& record, const QString&, const QString& id) override {
        ++fetches;
        if (id == withoutObject)
            return true;
        const auto held = m_open.find(id);
        record = held == m_open.end() ? com::Ptr<com::Dispatchable>() : held->second;
        return bool(record);
    }
    // Commits before it answers, so a False from here still leaves the new headline stored.
    bool save(const com::Ptr<com::Dispatchable>& record, const com::Ptr<com::Dispatchable>&, const QString& id,
              const QString&, QString&) override {
        com::callMethod(*record, "Commit");
        return id != saveAnswersFalse;
    }
    bool revert(const com::Ptr<com::Dispatchable>& record) override {
        com::callMethod(*record, "Revert");
        return true;
    }
    // Gives back whatever the test put in `referring`, Empty included, without looking at the
    // record or setup.
    bool getTableRecordIDs(const com::Ptr<com::Dispatchable>&, const com::Ptr<com::Dispatchable>&,
                           com::Variant& table) override {
        table = referring;
        return true;
    }
    // Only notes the id, so a test can compare both which links were removed and in what order.
    bool removeLink2(const com::Ptr<com::Dispatchable>&, const QString& id, const com::Ptr<com::Dispatchable>&,
                     QString&) override {
        removed.append(id);
        return true;
    }

    // The tests steer the side through these fields: the first two choose the id that gets a
    // special answer, `referring` is the canned table, and the last two report what was called.
    QString withoutObject;
    QString saveAnswersFalse;
    com::Variant referring;
    QStringList removed;
    int fetches = 0;

private:
    com::Ptr<dovrel::DovrelSession> m_session;
    std::map<QString, com::Ptr<DovrelEntity>> m_open;
};

// An array of strings inside one variant, the shape in which record ids are handed to
// removeBadReferences.
com::Variant texts(std::initializer_list<const char*> values) {
    std::vector<com::Variant> items;
    for (const char* value : values)
        items.emplace_back(QString::fromLatin1(value));
    return com::Variant(com::SafeArray::fromVector(std::move(items)));
}

class ToolLinkStorageOnTheTracker : public ::testing::TestWithParam<Engine> {
protected:
    static void SetUpTestSuite() { common::testing::registerComponents(); }
    // Stores three defects with the headlines "one", "two" and "three" and keeps their ids in that
    // order, so ids[1] is the record whose stored headline starts as "two".
    void SetUp() override {
        for (const char* headline : {"one", "two", "three"})
            ids.append(fieldText(*commitRecord(*session, trackerschema::kDefect, {{"Headline", QString::fromLatin1(headline)}}),
                                 QStringLiteral("id")));
        bookkeeping.bind(&side);
    }
    // The faults belong to one shared instance; a fault left over from one test would otherwise
    // strike in the next.
    void TearDown() override { DovrelFaults::instance().clear(); }
    // The headline as stored, read by another session.
    QString stored(const QString& id) const {
        return fieldText(*reader->getEntity(trackerschema::kDefect, id), QStringLiteral("Headline"));
    }
    // Opens and registers the records in the order of `ids`. Tests that make the second record
    // fail rely on this order.
    void touchAll() {
        for (const QString& id : std::as_const(ids)) {
            side.open(id, id + QStringLiteral(" changed"));
            bookkeeping.addRecordInfo(id, trackerschema::kDefect);
        }
    }

    // Members are built in this order and destroyed in reverse: the sessions need the tracker, the
    // side needs the session, and the bookkeeping, which holds a plain pointer to the side, goes
    // before it.
    dovrel::testing::TrackerFixture tracker{GetParam()};
    com::Ptr<dovrel::DovrelSession> session = tracker.logon();
    com::Ptr<dovrel::DovrelSession> reader = tracker.logon(QStringLiteral("bob"));
    TrackerRecords side{session};
    ToolLinkStorage bookkeeping;
    QStringList ids;
};

// Of the four additions two remain: the repeated "Defect" pair is dropped, with or without a
// record, while "defect" counts as another type because the comparison is case-sensitive.
TEST_P(ToolLinkStorageOnTheTracker, EntriesAreUniqueByTheExactPair) {
    bookkeeping.addRecordInfo(QStringLiteral("CQ00000001"), QStringLiteral("Defect"));
    bookkeeping.addRecordInfo(QStringLiteral("CQ00000001"), QStringLiteral("Defect"));
    bookkeeping.addRecordInfo(QStringLiteral("CQ00000001"), QStringLiteral("defect"));
    const com::Ptr<DovrelEntity> record = session->getEntity(trackerschema::kDefect, ids[0]);
    bookkeeping.addRecordInfoWithRecord(QStringLiteral("CQ00000001"), QStringLiteral("Defect"), record);
    ASSERT_EQ(bookkeeping.recordInfos().size(), 2u);
    EXPECT_FALSE(bookkeeping.recordInfos()[0].record);  // an existing entry keeps what it had
    EXPECT_EQ(bookkeeping.recordInfos()[1].recordType, QStringLiteral("defect"));
}

TEST_P(ToolLinkStorageOnTheTracker, CommitSavesEveryTouchedRecordAndEmptiesTheList) {
    EXPECT_TRUE(bookkeeping.commit({}));  // empty: nothing fetched
    EXPECT_EQ(side.fetches, 0);

    touchAll();
    // The side never opened this id, so its fetch answers False and the commit goes on without
    // calling save for it.
    bookkeeping.addRecordInfo(QStringLiteral("CQ00000999"), trackerschema::kDefect);  // gone: skipped
    side.saveAnswersFalse = ids[0];
    EXPECT_FALSE(bookkeeping.commit({}));  // one save answered False, the others still saved
    for (const QString& id : std::as_const(ids))
        EXPECT_EQ(stored(id), id + QStringLiteral(" changed"));
    EXPECT_TRUE(bookkeeping.recordInfos().empty());
}

// The fault hits the second Commit: the first record is already stored and stays changed, the
// second is reverted after its refusal, and the third is reverted without a save having been
// tried.
TEST_P(ToolLinkStorageOnTheTracker, AFailedSaveRevertsItAndTheRestThenRaises) {
    touchAll();
    DovrelFaults::instance().raiseAt(QStringLiteral("Commit"), 2, 14089, QStringLiteral("refused"));
    const com::Error e = common::testing::raised([&] { bookkeeping.commit({}); });
    EXPECT_EQ(e.number(), com::kObjectErrorBase | 14089);
    EXPECT_TRUE(e.source().contains(QStringLiteral("PlexorLinkStorage.LinkStorage.Commit"))) << e.source().toStdString();
    EXPECT_EQ(stored(ids[0]), ids[0] + QStringLiteral(" changed"));
    EXPECT_EQ(stored(ids[1]), QStringLiteral("two"));
    EXPECT_EQ(stored(ids[2]), QStringLiteral("three"));
    // The side hands out the very objects the bookkeeping worked on, so their edit state shows
    // whether the revert reached them; a fresh copy from the session would not.
    for (const QString& id : {ids[1], ids[2]}) {
        com::Ptr<com::Dispatchable> record;
        ASSERT_TRUE(side.recordExist(record, trackerschema::kDefect, id));
        EXPECT_FALSE(com::callMethod(*record, "IsEditable").toBool()) << id.toStdString();  // nothing left in edit
    }
    EXPECT_TRUE(bookkeeping.recordInfos().empty());
}

TEST_P(ToolLinkStorageOnTheTracker, RollbackRevertsEveryTouchedRecord) {
    touchAll();
    EXPECT_TRUE(bookkeeping.rollback({}));
    EXPECT_EQ(stored(ids[0]), QStringLiteral("one"));
    EXPECT_EQ(stored(ids[2]), QStringLiteral("three"));
    EXPECT_TRUE(bookkeeping.recordInfos().empty());
    // The rollback emptied the list, so this commit answers True and leaves the stored headlines
    // as they were.
    EXPECT_TRUE(bookkeeping.commit({}));  // nothing left to save
    EXPECT_EQ(stored(ids[1]), QStringLiteral("two"));
}

TEST_P(ToolLinkStorageOnTheTracker, ARecordThatExistsWithoutAnObjectIs5111AndTheOthersAreReverted) {
    touchAll();
    side.withoutObject = ids[1];
    // The first pass commits: ids[0] is saved, ids[1] raises 5111 and ids[2] is reverted. The
    // second touches all three again and rolls back, where 5111 comes only after the others have
    // been reverted.
    for (const bool commit : {true, false}) {
        if (!commit)
            touchAll();
        const com::Error e = common::testing::raised([&] { commit ? bookkeeping.commit({}) : bookkeeping.rollback({}); });
        EXPECT_EQ(e.number(), com::kObjectErrorBase | 5111);
        EXPECT_TRUE(e.source().startsWith(commit ? QStringLiteral("PlexorLinkStorage.LinkStorage.Commit")
                                                 : QStringLiteral("PlexorLinkStorage.LinkStorage.Rollback")));
        EXPECT_EQ(stored(ids[2]), QStringLiteral("three"));
        EXPECT_TRUE(bookkeeping.recordInfos().empty());
    }
    EXPECT_EQ(stored(ids[0]), ids[0] + QStringLiteral(" changed"));  // saved before the failure
}

TEST_P(ToolLinkStorageOnTheTracker, RemoveBadReferencesRemovesWhatIsNoLongerLinked) {
    struct Case {
        com::Variant found;
        com::Variant stillLinked;
        QStringList removed;
    };
    // In turn: with no list of linked ids everything found goes; the same ids in another order
    // remove nothing; "g3" does not protect "G3", since ids are compared by case; and an Empty
    // table removes nothing.
    const Case cases[] = {
        {texts({"G1", "G2", "G3"}), {}, {QStringLiteral("G1"), QStringLiteral("G2"), QStringLiteral("G3")}},
        {texts({"G1", "G2", "G3"}), texts({"G3", "G1", "G2"}), {}},
        {texts({"G1", "G2", "G3"}), texts({"G2", "g3"}), {QStringLiteral("G1"), QStringLiteral("G3")}},
        {{}, texts({"G1"}), {}},
    };
    for (const Case& c : cases) {
        side.referring = c.found;
        side.removed.clear();
        // Record and setup may be empty here because this side ignores both.
        EXPECT_TRUE(bookkeeping.removeBadReferences({}, c.stillLinked, {}));
        EXPECT_EQ(side.removed, c.removed);
    }
}

// Binding the same side twice is harmless. A refused second side leaves the first in place, and
// only unload makes room for another.
TEST_P(ToolLinkStorageOnTheTracker, BindingAnotherSideIs5108) {
    bookkeeping.bind(&side);
    EXPECT_EQ(bookkeeping.implementation(), &side);
    TrackerRecords other{session};
    const com::Error e = common::testing::raised([&] { bookkeeping.bind(&other); });
    EXPECT_EQ(e.number(), com::kObjectErrorBase | 5108);
    EXPECT_TRUE(e.source().startsWith(QStringLiteral("PlexorLinkStorage.LinkStorage.Let Integration")));
    EXPECT_EQ(bookkeeping.implementation(), &side);
    bookkeeping.unload();
    bookkeeping.bind(&other);
    EXPECT_EQ(bookkeeping.implementation(), &other);
}

// Runs the tests once on each database engine, with the engine's label in the test name.
INSTANTIATE_TEST_SUITE_P(, ToolLinkStorageOnTheTracker, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace plexorlinkstorage
