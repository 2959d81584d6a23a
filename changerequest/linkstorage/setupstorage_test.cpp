// SetupStorage on the tracker stand-in, both engines: setups saved, listed, searched, loaded,
// narrowed and removed; the tracker's numbers by fault switch; entries that are not saved.
#include "setupstorage.h"

#include "testing/testmodule.h"

#include "dovrel/dovrelentity.h"
#include "dovrel/dovrelfaults.h"
#include "dovrel/testing/trackerfixture.h"
#include "dovrel/testing/trackertest.h"
#include "dovrel/trackerschema.h"
#include "repository/model/attrvalue.h"
#include "repository/model/reqtype.h"
#include "repository/model/requirement.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/testing/testdatabases.h"

#include <gtest/gtest.h>

namespace plexorlinkstorage {
namespace {

using common::testing::raised;
using repository::Engine;
namespace trackerschema = dovrel::trackerschema;

// Expected numbers are formed by OR-ing a low code onto this base, so a call made without a
// session is checked as kOwn | 5109.
constexpr int32_t kOwn = com::kObjectErrorBase;

// The defaults let a test give only the project name. The members fill in order, so changing just
// the attribute means writing name, path and type first, as in {P2, /p/Sample.vls, {T1}, {A2}}.
struct Entry {
    QString name;
    QString path = QStringLiteral("/p/Sample.vls");
    QString type = QStringLiteral("{T1}");
    QString attr = QStringLiteral("{A1}");
};

// Builds a setup in memory only; nothing reaches the tracker until it is passed to save. The two
// help topics differ, 11 and 12, so a mix-up between the two sides shows in the assertions that
// read them back.
com::Ptr<plexorlinkstorage::Setup> makeSetup(const QString& entityDef, std::vector<Entry> entries, const QString& database = QStringLiteral("CQ")) {
    const com::Ptr<plexorlinkstorage::Setup> setup = com::makeObject<plexorlinkstorage::Setup>();
    setup->setDVDatabase(database);
    setup->setDVDatabasePath(QStringLiteral("TestSet"));
    setup->setDVEntityDefName(entityDef);
    setup->setDVReqListAttName(QStringLiteral("Requirements_List"));
    // Derived from the record type: "Defect" gives "Defects_List", which the listing test expects
    // back.
    setup->setDVBackReqListAttName(entityDef + QStringLiteral("s_List"));
    setup->setDVRepoProjectAttName(QStringLiteral("KAProject"));
    setup->setDVModifyAction(QStringLiteral("Modify"));
    setup->setDVDialogTitle(QStringLiteral("Link requirements"));
    setup->setHelpFileName(QStringLiteral("stored.hlp"));
    setup->setDVHelpContextId(11);
    setup->setYLHelpContextId(12);
    for (const Entry& e : entries) {
        const com::Ptr<YLSetup> entry = com::makeObject<YLSetup>();
        entry->setYLProjectName(e.name);
        entry->setYLProjectPath(e.path);
        entry->setYLReqTypeGuid(e.type);
        entry->setYLAttrGuid(e.attr);
        setup->ylSetups()->add(com::Variant(entry));
    }
    return setup;
}

// Positions count from 1, and the caller keeps the position within the entry count.
com::Ptr<YLSetup> entryOf(const plexorlinkstorage::Setup& setup, int32_t position) {
    return setup.ylSetups()->item(position).toObject().query<YLSetup>();
}

// "<database>/<type>: <project>@<dbid>,..." for each setup of a collection, with its key.
QStringList describe(const vb::Collection& setups) {
    // The result has one string per setup in collection order, holding only database, record type
    // and project names, for example "CQ/Defect: P1,P2". Record ids and keys are not in it, so
    // tests check those separately. A setup without entries ends right after the colon and space.
    QStringList result;
    for (const com::Variant& item : setups) {
        const com::Ptr<plexorlinkstorage::Setup> setup = item.toObject().query<plexorlinkstorage::Setup>();
        QStringList entries;
        // The entry collection is 1-based, so the loop runs from 1 up to and including the count.
        for (int32_t i = 1; i <= setup->ylSetups()->count(); ++i)
            entries.append(entryOf(*setup, i)->ylProjectName());
        result.append(setup->dvDatabase() + QLatin1Char('/') + setup->dvEntityDefName() + QStringLiteral(": ") +
                      entries.join(QLatin1Char(',')));
    }
    return result;
}

// Each test runs once per engine with its own tracker, session and storage, so records saved by
// one test are not expected by another. The helpers wrap the calls that should succeed; a test
// that expects failure calls the storage directly to see its result and error text.
class SetupStorageOnTheTracker : public dovrel::testing::TrackerTest<::testing::TestWithParam<Engine>> {
protected:
    // Runs once before the first test of the suite, ahead of any fixture object, whose member
    // initializers already create components.
    static void SetUpTestSuite() { common::testing::registerComponents(); }
    // The base set-up runs first, then the storage gets its session. Without that session its
    // calls raise 5109, which several tests show with a second, unconnected storage.
    void SetUp() override {
        TrackerTest::SetUp();
        storage->setDovrelOleServerSession(session);
    }

    // For saves that must succeed. A failure is recorded together with the error text but does not
    // stop the test, so later assertions still run.
    bool save(const com::Ptr<plexorlinkstorage::Setup>& setup) {
        QString error;
        const bool saved = storage->save(setup, error);
        EXPECT_TRUE(saved) << error.toStdString();
        return saved;
    }
    // A tracker without setups still gives true and a collection with count 0, so callers can use
    // the result without treating that case apart.
    com::Ptr<vb::Collection> list() {
        com::Ptr<vb::Collection> setups;
        EXPECT_TRUE(storage->getList(setups));
        return setups;
    }
    // Lists everything anew on each call and returns the id of the first entry whose name matches
    // exactly, letter case included. 0 means not found. With a name stored twice, only the first
    // listed id comes back.
    int32_t dbIdOf(const QString& projectName) {
        const com::Ptr<vb::Collection> setups = list();
        for (const com::Variant& item : *setups) {
            const com::Ptr<plexorlinkstorage::Setup> setup = item.toObject().query<plexorlinkstorage::Setup>();
            for (int32_t i = 1; i <= setup->ylSetups()->count(); ++i)
                if (entryOf(*setup, i)->ylProjectName() == projectName)
                    return entryOf(*setup, i)->dbId();
        }
        return 0;
    }
    // A setup record written directly, as another tool would; an empty help topic is not written.
    void commitSetupRecord(const QString& projectName, const char* helpTopic) {
        // Bypasses SetupStorage, which is how a test gets the same entry stored twice: save would
        // find the first record and rewrite it. No attribute GUID is among the values, so such a
        // record reads back with an empty one.
        const com::Ptr<dovrel::DovrelEntity> record = session->buildEntity(trackerschema::kSetup);
        const std::pair<const char*, QString> values[] = {
            {"DVDatabase", QStringLiteral("CQ")},
            {"DVDatabasePath", QStringLiteral("TestSet")},
            {"DVEntityDefName", QStringLiteral("Defect")},
            {"DVReqListAttName", QStringLiteral("Requirements_List")},
            {"DVHelpContextID", QString::fromLatin1(helpTopic)},
            {"YLProjectName", projectName},
            {"YLProjectPath", QStringLiteral("/p/Sample.vls")},
            {"YLReqTypeGUID", QStringLiteral("{T1}")},
        };
        // An empty string from setFieldValue means the value was accepted. A refused value makes
        // ASSERT_EQ leave this helper before the commit, but the calling test carries on.
        for (const auto& [field, value] : values) {
            if (!value.isEmpty()) {
                ASSERT_EQ(record->setFieldValue(QString::fromLatin1(field), com::Variant(value)), QString());
            }
        }
        record->commit();
    }

    // The order of these members matters: they are initialized from top to bottom, and the session
    // comes from the tracker declared above it.
    dovrel::testing::TrackerFixture tracker{GetParam()};
    com::Ptr<dovrel::DovrelSession> session = tracker.logon();
    com::Ptr<SetupStorage> storage = com::makeObject<SetupStorage>();
};

TEST_P(SetupStorageOnTheTracker, TheSessionPassesTheComplianceTestOrTheEarlierOneStays) {
    // A storage of its own, because the fixture's one already has a session and could not show the
    // state before the first assignment.
    const com::Ptr<SetupStorage> fresh = com::makeObject<SetupStorage>();
    EXPECT_FALSE(com::getProperty(*fresh, u"DovrelOleServerSession").toObject());
    EXPECT_FALSE(com::getProperty(*fresh, u"V2PackageApplied").toBool());

    // A Setup is an object but not a tracker session, so the setter refuses it by type before any
    // compliance question arises.
    EXPECT_EQ(raised([&] { fresh->setDovrelOleServerSession(com::makeObject<plexorlinkstorage::Setup>()); }).number(),
              kOwn | com::kErrTypeMismatch);
    // Sets the property by name, while the next line reads it through the typed getter; both must
    // reach the same session.
    com::setProperty(*fresh, u"DovrelOleServerSession", session);
    EXPECT_EQ(fresh->dovrelOleServerSession(), session);
    EXPECT_TRUE(fresh->v2PackageApplied());  // "Veltra" 2.0

    // Replaces the installed packages so that Veltra stands at 1.5 instead of 2.0. Offering a new
    // session now raises 5113.
    tracker.store().database().run(QStringLiteral("DELETE FROM DV_PACKAGE"));
    tracker.store().addPackage({QStringLiteral("Repository"), QStringLiteral("2.1")});
    tracker.store().addPackage({QStringLiteral("Veltra"), QStringLiteral("1.5")});
    const com::Error e = raised([&] { fresh->setDovrelOleServerSession(tracker.logon(QStringLiteral("bob"))); });
    EXPECT_EQ(e.number(), kOwn | 5113);
    EXPECT_TRUE(e.source().startsWith(QStringLiteral("PlexorLinkStorage.SetupStorage.DovrelOleServerSession")));
    // A refused session does not replace the earlier one, yet the package flag does change. After
    // a failed assignment the two therefore no longer describe the same session.
    EXPECT_EQ(fresh->dovrelOleServerSession(), session);
    EXPECT_FALSE(fresh->v2PackageApplied());  // judged on the version the failed test read

    // A compliance test that fails leaves its own trace line before the member's.
    dovrel::DovrelFaults::instance().raiseAt(QStringLiteral("GetInstalledPackages"), 1, 14012, QStringLiteral("database down"));
    const com::Error failed = raised([&] { fresh->setDovrelOleServerSession(tracker.logon(QStringLiteral("bob"))); });
    // The faults sit in one shared instance, so they are cleared as soon as the call under test is
    // done and before other tracker calls run.
    dovrel::DovrelFaults::instance().clear();
    // The source text grows outwards: the inner compliance test comes first and the property that
    // called it last, joined by a line break and "(from)".
    EXPECT_TRUE(failed.source().endsWith(QStringLiteral("\r\n (from) PlexorLinkStorage.DovrelUtil.TestDVDatabaseCompliance\r\n (from) "
                                                        "PlexorLinkStorage.SetupStorage.DovrelOleServerSession")))
        << failed.source().toStdString();
}

TEST_P(SetupStorageOnTheTracker, SavedSetupsListAsOneSetupPerKeyWhateverTheRecordOrder) {
    // The empty tracker is checked first: listing it succeeds and yields a collection, not null.
    const com::Ptr<vb::Collection> empty = list();
    EXPECT_EQ(empty->count(), 0);

    // Records of two setups alternate in the tracker's order; the later one sorts first.
    save(makeSetup(QStringLiteral("EnhancementRequest"), {{QStringLiteral("P1")}}));
    save(makeSetup(QStringLiteral("Defect"), {{QStringLiteral("P1")}}));
    save(makeSetup(QStringLiteral("EnhancementRequest"), {{QStringLiteral("P2")}, {QStringLiteral("P3")}}));
    save(makeSetup(QStringLiteral("Defect"), {{QStringLiteral("P2")}}));

    const com::Ptr<vb::Collection> setups = list();
    // The records arrive as Enhancement P1, Defect P1, Enhancement P2, Enhancement P3, Defect P2.
    // Grouping only neighbouring records would give four setups; grouping by key gives two, with
    // the entries of each still in record order.
    EXPECT_EQ(describe(*setups), QStringList({QStringLiteral("CQ/Defect: P1,P2"), QStringLiteral("CQ/EnhancementRequest: P1,P2,P3")}));
    // The argument type picks the lookup: an int32_t is a position, while the QString on the next
    // line is a key. The int32_t cast keeps the two apart.
    const com::Ptr<plexorlinkstorage::Setup> first = setups->item(int32_t(1)).toObject().query<plexorlinkstorage::Setup>();
    EXPECT_EQ(setups->item(QString::number(entryOf(*first, 1)->dbId())).toObject(), first);  // keyed by its first record
    EXPECT_EQ(first->dvDatabasePath(), QStringLiteral("TestSet"));
    EXPECT_EQ(first->dvBackReqListAttName(), QStringLiteral("Defects_List"));
    EXPECT_EQ(first->dvModifyAction(), QStringLiteral("Modify"));
    EXPECT_EQ(first->dvDialogTitle(), QStringLiteral("Link requirements"));
    EXPECT_EQ(first->helpFileName(), QStringLiteral("stored.hlp"));
    EXPECT_EQ(first->dvHelpContextId(), 11);
    EXPECT_EQ(first->ylHelpContextId(), 12);
    EXPECT_EQ(entryOf(*first, 2)->ylProjectPath(), QStringLiteral("/p/Sample.vls"));
    EXPECT_EQ(entryOf(*first, 2)->ylAttrGuid(), QStringLiteral("{A1}"));

    com::Ptr<vb::Collection> ofP2;
    // Only the matching entries come back, not the whole setups that contain them: the Enhancement
    // setup holds P1, P2 and P3 but is returned with P2 alone.
    ASSERT_TRUE(storage->getList2(ofP2, QStringLiteral("P2")));
    EXPECT_EQ(describe(*ofP2), QStringList({QStringLiteral("CQ/Defect: P2"), QStringLiteral("CQ/EnhancementRequest: P2")}));
    // No match is still a success, with an empty collection in place of the earlier result.
    ASSERT_TRUE(storage->getList2(ofP2, QStringLiteral("p2")));
    EXPECT_EQ(ofP2->count(), 0);  // the tracker compares exactly
}

TEST_P(SetupStorageOnTheTracker, SaveWritesNewRecordsAndRewritesTheStoredOne) {
    save(makeSetup(QStringLiteral("Defect"), {{QStringLiteral("P2")}}));
    // Remembered so that the next save can be shown to rewrite this record instead of deleting it
    // and adding another, which would change the id.
    const int32_t stored = dbIdOf(QStringLiteral("P2"));
    QString error = QStringLiteral("before");
    // P1 is new and P2 is already stored with attribute {A1}. P2 is recognised although {A2} is
    // given, so the attribute does not help identify a record; it is one of the values that get
    // rewritten.
    ASSERT_TRUE(storage->save(makeSetup(QStringLiteral("Defect"), {{QStringLiteral("P1")}, {QStringLiteral("P2"), QStringLiteral("/p/Sample.vls"), QStringLiteral("{T1}"), QStringLiteral("{A2}")}}), error));
    // A successful save leaves the caller's error text as it was, so the text alone does not tell
    // success from failure; the return value does.
    EXPECT_EQ(error, QStringLiteral("before"));
    EXPECT_EQ(dbIdOf(QStringLiteral("P2")), stored);
    const com::Ptr<vb::Collection> setups = list();
    ASSERT_EQ(describe(*setups), QStringList({QStringLiteral("CQ/Defect: P2,P1")}));  // in record order
    const com::Ptr<plexorlinkstorage::Setup> setup = setups->item(int32_t(1)).toObject().query<plexorlinkstorage::Setup>();
    EXPECT_EQ(entryOf(*setup, 1)->ylAttrGuid(), QStringLiteral("{A2}"));

    // A setup without entries returns false, but the error text stays untouched and the stored
    // records stay as they are.
    EXPECT_FALSE(storage->save(makeSetup(QStringLiteral("Defect"), {}), error));
    EXPECT_EQ(error, QStringLiteral("before"));
    EXPECT_EQ(list()->count(), 1);
    // The same empty setup raises when there is no session, so the session is checked before the
    // entries are counted.
    const com::Error e = raised([&] { com::makeObject<SetupStorage>()->save(makeSetup(QStringLiteral("Defect"), {}), error); });
    EXPECT_EQ(e.number(), kOwn | 5109);
}

TEST_P(SetupStorageOnTheTracker, SaveReportsEveryEntryNotSavedAndSavesTheOthers) {
    // Two equal records make the entry ambiguous: save cannot tell which one to rewrite and
    // reports it.
    commitSetupRecord(QStringLiteral("Twice"), "1");
    commitSetupRecord(QStringLiteral("Twice"), "1");
    // Three hundred characters are more than the project name field takes, so setting the field
    // fails for this entry.
    const QString tooLong(300, QLatin1Char('x'));
    QString error = QStringLiteral("before");
    // The good entry stands last on purpose of the check: it is saved only if the loop goes on
    // after both failures.
    EXPECT_FALSE(storage->save(makeSetup(QStringLiteral("Defect"), {{QStringLiteral("Twice")}, {tooLong}, {QStringLiteral("Good")}}), error));
    const QStringList lines = error.split(QStringLiteral("\r\n"));
    // Two failed entries give two lines in entry order, and "before" is gone: when entries are
    // reported, the text is replaced, not appended to.
    ASSERT_EQ(lines.size(), 2) << error.toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("SetupStoredMoreThanOnce : Twice"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("SetCQFieldFailed : "))) << lines[1].toStdString();
    EXPECT_GT(lines[1].size(), QStringLiteral("SetCQFieldFailed : ").size());
    // The entry with the long name is absent, so its half-filled record was not left in the
    // tracker.
    EXPECT_EQ(describe(*list()), QStringList({QStringLiteral("CQ/Defect: Twice,Twice,Good")}));
    com::Ptr<vb::Collection> twice;
    ASSERT_TRUE(storage->getList2(twice, QStringLiteral("Twice")));
    // A save would have written {A1}. The empty attribute shows that the ambiguous records were
    // left alone.
    EXPECT_EQ(entryOf(*twice->item(int32_t(1)).toObject().query<plexorlinkstorage::Setup>(), 1)->ylAttrGuid(), QString());  // not written
}

TEST_P(SetupStorageOnTheTracker, AValidationMessageReportsTheEntryAndRevertsItsRecord) {
    // Makes the dialog title a required field for setup records, so that a setup without a title
    // passes the field setting and fails only at validation.
    tracker.store().database().run(
        QStringLiteral("UPDATE DV_FIELD SET REQUIRED = 1 WHERE RECORDTYPE = ? AND NAME = 'DVDialogTitle'"),
        {trackerschema::kSetup});
    storage->setDovrelOleServerSession(tracker.logon());  // a session that reads the changed schema
    const com::Ptr<plexorlinkstorage::Setup> untitled = makeSetup(QStringLiteral("Defect"), {{QStringLiteral("P1")}});
    untitled->setDVDialogTitle(QString());
    QString error = QStringLiteral("before");
    EXPECT_FALSE(storage->save(untitled, error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("ValidateFailed : "))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("DVDialogTitle"))) << error.toStdString();
    // The refused record is not stored, and the next line shows that the same storage can save a
    // titled setup straight afterwards.
    EXPECT_EQ(list()->count(), 0);
    EXPECT_TRUE(save(makeSetup(QStringLiteral("Defect"), {{QStringLiteral("P1")}})));
}

TEST_P(SetupStorageOnTheTracker, AFailingCommitEndsSaveKeepsTheEarlierRecordAndLeavesNothingInEdit) {
    // The fault strikes the second Commit: P1 goes through on the first, then P2 fails. An entry
    // that fails validation is reported and skipped, whereas a tracker error here ends the whole
    // save with an exception.
    dovrel::DovrelFaults::instance().raiseAt(QStringLiteral("Commit"), 2, 14012, QStringLiteral("database down"));
    QString error;
    const com::Error e = raised([&] {
        storage->save(makeSetup(QStringLiteral("Defect"), {{QStringLiteral("P1")}, {QStringLiteral("P2")}}), error);
    });
    dovrel::DovrelFaults::instance().clear();
    EXPECT_EQ(e.number(), kOwn | 14012);
    EXPECT_TRUE(e.source().contains(QStringLiteral("PlexorLinkStorage.SetupStorage.Save"))) << e.source().toStdString();
    // Entries are committed one by one with no undo across them, so P1 stays stored after P2
    // fails. A caller that catches the error must expect a partly saved setup.
    EXPECT_EQ(describe(*list()), QStringList({QStringLiteral("CQ/Defect: P1")}));
    // Repeating the whole save is enough to finish: P1 is found and rewritten, P2 is added, and
    // neither appears twice.
    EXPECT_TRUE(save(makeSetup(QStringLiteral("Defect"), {{QStringLiteral("P1")}, {QStringLiteral("P2")}})));
    EXPECT_EQ(describe(*list()), QStringList({QStringLiteral("CQ/Defect: P1,P2")}));
}

TEST_P(SetupStorageOnTheTracker, SearchSetupCompleteMatchesTheWholeEntry) {
    // Name and path are stored in capitals, so a search with the lower-case spelling can match
    // only through its upper-cased form.
    save(makeSetup(QStringLiteral("Defect"), {{QStringLiteral("UPPER"), QStringLiteral("/P/UP.VLS")}}));
    // The second name is a decoy: were the percent sign a wildcard, "a'b%" would match both
    // records and the result would not be GotIt.
    save(makeSetup(QStringLiteral("Defect"), {{QStringLiteral("a'b%")}, {QStringLiteral("a'bX")}}));
    commitSetupRecord(QStringLiteral("Twice"), "1");
    commitSetupRecord(QStringLiteral("Twice"), "1");
    // The database path is separate from the entry because it belongs to the setup, and it must
    // match as well.
    struct Case {
        const char* what;
        Entry entry;
        QString databasePath;
        SearchRecord result;
    };
    // The requirement type is compared as given: "{t1}" finds nothing although its upper-cased
    // form "{T1}" is stored, unlike name and path in the first case. The last case, "a'b", is a
    // prefix of two stored names and still finds nothing.
    const Case cases[] = {
        {"stored upper-cased", {QStringLiteral("upper"), QStringLiteral("/p/up.vls")}, QStringLiteral("TestSet"), SearchRecord::GotIt},
        {"quote and percent taken as they stand", {QStringLiteral("a'b%")}, QStringLiteral("TestSet"), SearchRecord::GotIt},
        {"stored twice", {QStringLiteral("Twice")}, QStringLiteral("TestSet"), SearchRecord::TooMany},
        {"another database set", {QStringLiteral("UPPER"), QStringLiteral("/P/UP.VLS")}, QStringLiteral("Other"), SearchRecord::NoRecord},
        {"another requirement type", {QStringLiteral("UPPER"), QStringLiteral("/P/UP.VLS"), QStringLiteral("{t1}")}, QStringLiteral("TestSet"), SearchRecord::NoRecord},
        {"not stored", {QStringLiteral("a'b")}, QStringLiteral("TestSet"), SearchRecord::NoRecord},
    };
    for (const Case& c : cases) {
        const com::Ptr<plexorlinkstorage::Setup> in = makeSetup(QStringLiteral("Defect"), {c.entry});
        in->setDVDatabasePath(c.databasePath);
        // Starts out non-null, so the check below proves that the search clears it for NoRecord
        // and for TooMany alike.
        com::Ptr<plexorlinkstorage::Setup> found = com::makeObject<plexorlinkstorage::Setup>();
        EXPECT_EQ(storage->searchSetupComplete(in, entryOf(*in, 1), found), c.result) << c.what;
        EXPECT_EQ(bool(found), c.result == SearchRecord::GotIt) << c.what;
        if (found) {
            // The found setup carries just the matching entry, even where the same setup has
            // others stored, as with "a'b%" and "a'bX".
            ASSERT_EQ(found->ylSetups()->count(), 1) << c.what;
            EXPECT_EQ(entryOf(*found, 1)->ylProjectName().toUpper(), c.entry.name.toUpper()) << c.what;
            EXPECT_NE(entryOf(*found, 1)->dbId(), 0);
        }
    }
}

TEST_P(SetupStorageOnTheTracker, SearchSetupTakesTheDatabaseInAnyLetterCaseAndTheDefaultHelp) {
    // Listing compares the database name exactly and shows "CQ" and "cq" as two setups, while the
    // searches below bring their entries together.
    save(makeSetup(QStringLiteral("Defect"), {{QStringLiteral("P1")}}, QStringLiteral("CQ")));
    save(makeSetup(QStringLiteral("Defect"), {{QStringLiteral("P1")}}, QStringLiteral("cq")));
    EXPECT_EQ(describe(*list()), QStringList({QStringLiteral("CQ/Defect: P1"), QStringLiteral("cq/Defect: P1")}));
    com::Ptr<plexorlinkstorage::Setup> found;
    ASSERT_EQ(storage->searchSetup(ToolsSupported::Veltra, QStringLiteral("p1"), QStringLiteral("/P/SAMPLE.VLS"),
                                   QStringLiteral("{T1}"), QStringLiteral("{A1}"), found),
              SearchRecord::NoRecord);  // stored mixed case is neither the given nor its upper-cased form
    ASSERT_EQ(storage->searchSetup(ToolsSupported::Veltra, QStringLiteral("P1"), QStringLiteral("/p/Sample.vls"),
                                   QStringLiteral("{T1}"), QStringLiteral("{A1}"), found),
              SearchRecord::GotIt);
    // One entry comes from "CQ" and one from "cq", joined in a single found setup.
    EXPECT_EQ(found->ylSetups()->count(), 2);
    // The tracker side's topic and help file are replaced by defaults: 2 instead of the stored 11,
    // and the default file instead of stored.hlp. The other topic keeps its stored 12.
    EXPECT_EQ(found->dvHelpContextId(), 2);
    EXPECT_EQ(found->helpFileName(), SetupStorage::defaultHelpFile());
    EXPECT_EQ(found->ylHelpContextId(), 12);
    // The meaning of the strings depends on the tool. For Dovrel they are the database, an unused
    // empty one, the record type and the requirement list field; for Veltra they are project name,
    // path, type and attribute.
    ASSERT_EQ(storage->searchSetup(ToolsSupported::Dovrel, QStringLiteral("CQ"), QString(), QStringLiteral("Defect"),
                                   QStringLiteral("Requirements_List"), found),
              SearchRecord::GotIt);
    EXPECT_EQ(found->dvDatabase(), QStringLiteral("CQ"));
    EXPECT_EQ(storage->searchSetup(ToolsSupported::Dovrel, QStringLiteral("CQ"), QString(), QStringLiteral("Defect"),
                                   QStringLiteral("Other_List"), found),
              SearchRecord::NoRecord);
    // The setup found by the previous search is cleared, so a caller cannot go on with a stale
    // result.
    EXPECT_FALSE(found);
    // An unknown tool value raises 5112 instead of being reported as NoRecord.
    const com::Error e = raised([&] { storage->searchSetup(ToolsSupported(3), {}, {}, {}, {}, found); });
    EXPECT_EQ(e.number(), kOwn | 5112);
}

TEST_P(SetupStorageOnTheTracker, LoadFindsTheSetupOfEitherSidesObject) {
    repository::testing::SampleModel sample{GetParam()};
    const com::Ptr<repository::Project> project = sample.open();
    const auto requirement = project->getRequirement(sample.main().requirements.value(QStringLiteral("FEAT1")), 1);
    const com::Ptr<com::Dispatchable> value = requirement->attrValue(QStringLiteral("Defect"), 4);
    // Type and attribute GUIDs come from the sample model itself, so the setup saved below fits
    // the value that is later passed to load.
    const QString attr = com::getProperty(*com::getProperty(*value, u"Attr").toObject(), u"GUID").toString();
    const QString type = requirement->reqType()->guid();
    save(makeSetup(QStringLiteral("Defect"), {{project->name(), QStringLiteral("/p/Sample.vls"), type, attr}}));
    const com::Ptr<com::Dispatchable> defect =
        dovrel::testing::commitRecord(*session, trackerschema::kDefect, {{"Headline", QStringLiteral("D")}});

    com::Ptr<plexorlinkstorage::Setup> setup;
    // Only the value and the project's name and path are passed; the requirement type and
    // attribute are not arguments, so load has to get them from the value.
    EXPECT_TRUE(storage->load(ToolsSupported::Veltra, value, QString(), project->name(), QStringLiteral("/p/Sample.vls"), setup));
    ASSERT_TRUE(setup);
    EXPECT_EQ(entryOf(*setup, 1)->ylAttrGuid(), attr);
    // On this side the object is a tracker record. The field name and database are passed, while
    // the record type "Defect" is not.
    EXPECT_TRUE(storage->load(ToolsSupported::Dovrel, defect, QStringLiteral("Requirements_List"), QStringLiteral("CQ"), QString(), setup));
    EXPECT_EQ(setup->dvEntityDefName(), QStringLiteral("Defect"));
    // An unknown project gives false and clears the setup left by the previous load.
    EXPECT_FALSE(storage->load(ToolsSupported::Veltra, value, QString(), QStringLiteral("Other"), QStringLiteral("/p/Sample.vls"), setup));
    EXPECT_FALSE(setup);

    const com::Ptr<SetupStorage> without = com::makeObject<SetupStorage>();  // 5112 comes before any search
    const com::Error e = raised([&] { without->load(ToolsSupported::Empty, value, QString(), QString(), QString(), setup); });
    EXPECT_EQ(e.number(), kOwn | 5112);
    EXPECT_TRUE(e.source().startsWith(QStringLiteral("PlexorLinkStorage.SetupStorage.Load")));
    // With a known tool the missing session is what remains to complain about, so the same storage
    // now raises 5109.
    EXPECT_EQ(raised([&] { without->load(ToolsSupported::Dovrel, defect, QString(), QString(), QString(), setup); }).number(),
              kOwn | 5109);
}

TEST_P(SetupStorageOnTheTracker, CleanNarrowsTheCallersSetup) {
    const com::Ptr<plexorlinkstorage::Setup> setup =
        makeSetup(QStringLiteral("Defect"), {{QStringLiteral("Main")}, {QStringLiteral("Other")}, {QStringLiteral("MAIN")}});
    // For Veltra several entries mean false and an unchanged setup, even though "Main" is among
    // them.
    EXPECT_FALSE(storage->clean(ToolsSupported::Veltra, setup, QStringLiteral("Main")));  // two or more entries
    EXPECT_EQ(setup->ylSetups()->count(), 3);
    // For Dovrel the entries of other projects are taken out of the caller's own setup. Names
    // match in any letter case, so "main" keeps "Main" and "MAIN" and drops "Other".
    EXPECT_TRUE(storage->clean(ToolsSupported::Dovrel, setup, QStringLiteral("main")));
    ASSERT_EQ(setup->ylSetups()->count(), 2);
    EXPECT_EQ(entryOf(*setup, 1)->ylProjectName(), QStringLiteral("Main"));
    EXPECT_EQ(entryOf(*setup, 2)->ylProjectName(), QStringLiteral("MAIN"));
    // With no match every entry is removed and the result is false. The setup is empty from here
    // on, so a caller who still needs the entries has to keep them elsewhere.
    EXPECT_FALSE(storage->clean(ToolsSupported::Dovrel, setup, QStringLiteral("Elsewhere")));
    EXPECT_EQ(setup->ylSetups()->count(), 0);
    // A single entry is enough for Veltra; the project name is empty here and does not have to
    // match.
    EXPECT_TRUE(storage->clean(ToolsSupported::Veltra, makeSetup(QStringLiteral("Defect"), {{QStringLiteral("One")}}), QString()));
    EXPECT_EQ(raised([&] { storage->clean(ToolsSupported::Empty, setup, QString()); }).number(), kOwn | 5112);
}

TEST_P(SetupStorageOnTheTracker, RemoveDeletesOneRecordAndMapsTheTrackersNumbers) {
    save(makeSetup(QStringLiteral("Defect"), {{QStringLiteral("P1")}, {QStringLiteral("P2")}}));
    EXPECT_TRUE(storage->remove(dbIdOf(QStringLiteral("P1"))));
    EXPECT_EQ(describe(*list()), QStringList({QStringLiteral("CQ/Defect: P2")}));
    // An id that no record has gives false, not an error.
    EXPECT_FALSE(storage->remove(987654));

    const int32_t p2 = dbIdOf(QStringLiteral("P2"));
    // Names the tracker call that fails, the number it fails with and the number Remove should
    // raise for it.
    struct Case {
        const char* member;
        int32_t tracker;
        int32_t raised;  // 0: False
    };
    // The same number is judged by the call it comes from and falls into one of three groups: some
    // give False, some a number of the storage's own, such as 14012 from DeleteEntity becoming
    // 5104, and others pass through, such as 22015.
    const Case cases[] = {
        {"GetEntity", 19002, 0},          {"GetEntity", 18028, 0},         {"DeleteEntity", 14094, 0},
        {"GetEntity", 5103, kOwn | 5103}, {"DeleteEntity", 14012, kOwn | 5104}, {"DeleteEntity", 22015, kOwn | 22015},
    };
    for (const Case& c : cases) {
        dovrel::DovrelFaults::instance().raiseAt(QString::fromLatin1(c.member), 1, c.tracker);
        if (c.raised == 0) {
            EXPECT_FALSE(storage->remove(p2)) << c.member << ' ' << c.tracker;
        } else {
            const com::Error e = raised([&] { storage->remove(p2); });
            EXPECT_EQ(e.number(), c.raised) << c.tracker;
            // Numbers that Remove maps itself carry only its own name as source. The number that
            // passes through has a longer source, since it was raised further down.
            if (c.tracker != 22015)
                EXPECT_EQ(e.source(), QStringLiteral("PlexorLinkStorage.SetupStorage.Remove"));  // no trace line
            else
                EXPECT_NE(e.source(), QStringLiteral("PlexorLinkStorage.SetupStorage.Remove"));
        }
        dovrel::DovrelFaults::instance().clear();
    }
    // Each failed removal must leave the record in place; the cases above also depend on that, as
    // they all use the same id.
    EXPECT_EQ(dbIdOf(QStringLiteral("P2")), p2);
    EXPECT_EQ(raised([&] { com::makeObject<SetupStorage>()->remove(p2); }).number(), kOwn | 5109);
}

TEST_P(SetupStorageOnTheTracker, ListingReadsAnEmptyNumberAsZeroAndFailsWholeOnTrackerErrors) {
    // The empty topic is not written at all, so the number field of this record has no value to
    // convert.
    commitSetupRecord(QStringLiteral("NoTopic"), "");
    const com::Ptr<vb::Collection> setups = list();
    ASSERT_EQ(setups->count(), 1);
    EXPECT_EQ(setups->item(int32_t(1)).toObject().query<plexorlinkstorage::Setup>()->dvHelpContextId(), 0);

    dovrel::DovrelFaults::instance().raiseAt(QStringLiteral("Execute"), 1, 14012);
    // Starts out null and is an empty collection after the error, so the list is created before
    // the query runs and no partial content is handed out.
    com::Ptr<vb::Collection> failed;
    const com::Error e = raised([&] { storage->getList(failed); });
    EXPECT_EQ(e.number(), kOwn | 14012);
    EXPECT_TRUE(e.source().contains(QStringLiteral("PlexorLinkStorage.SetupStorage.GetList"))) << e.source().toStdString();
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->count(), 0);

    const com::Ptr<SetupStorage> without = com::makeObject<SetupStorage>();
    com::Ptr<plexorlinkstorage::Setup> setup;
    // Each listing and search call is run on a storage without a session, and all must raise 5109
    // whatever their arguments are, even empty ones.
    for (const auto& call : std::vector<std::function<void()>>{
             [&] { without->getList(failed); },
             [&] { without->getList2(failed, QStringLiteral("P")); },
             [&] { without->searchSetup(ToolsSupported::Dovrel, {}, {}, {}, {}, setup); },
             [&] { without->searchSetupComplete(makeSetup({}, {{}}), entryOf(*makeSetup({}, {{}}), 1), setup); },
         })
        EXPECT_EQ(raised(call).number(), kOwn | 5109);
    EXPECT_EQ(failed->count(), 0);
}

// Runs every test once on SQLite and once on PostgreSQL; GetParam passes the engine to the tracker
// fixture, and the label makes the test names tell the engines apart.
INSTANTIATE_TEST_SUITE_P(, SetupStorageOnTheTracker, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace plexorlinkstorage
