// The change-request side on the sample project and the tracker stand-in, on both engines:
// proxy keys in the records' lists, read back by another session after Commit.
#include "dvlinkstorageimpl.h"

#include "dvlinkstorage.h"

#include "proxyrecords.h"
#include "setup.h"

#include "testing/testmodule.h"

#include "dovrel/dovrelentity.h"
#include "dovrel/dovrelfaults.h"
#include "dovrel/testing/trackerfixture.h"
#include "dovrel/trackerschema.h"
#include "repository/model/attrvalue.h"
#include "repository/model/requirement.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/testing/testdatabases.h"
#include "vb/errobject.h"

#include "entry.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace plexorlinkstorage {
namespace {

using dovrel::DovrelFaults;
using dovrel::testing::commitRecord;
using dovrel::testing::fieldText;
using repository::Engine;
namespace trackerschema = dovrel::trackerschema;

// Field and action names passed to the storage on calls for defects; the Task type of a later test
// is defined with the same names so that the same calls work on it.
const QString kList = QStringLiteral("Requirements_List");
const QString kRepoField = QStringLiteral("RepoProject");
const QString kModify = QStringLiteral("Modify");
// Defaults of the link helper. The case table of the repository-project test repeats both values
// as literals, so a change here has to be made there too.
const QString kRepoName = QStringLiteral("Sample Project");
const QString kRepoPath = QStringLiteral("/projects/sample");

// Two tracker sessions run side by side: `session` belongs to the storage under test, while
// `reader` sees what has been committed. Each test runs once per engine, with the sample project
// and the tracker on the same one.
class DVLinkStorageOnTheSample : public ::testing::TestWithParam<Engine> {
protected:
    static void SetUpTestSuite() { common::testing::registerComponents(); }
    void SetUp() override {
        // The fault switches are one shared instance, so a fault left armed by one test would fire
        // in the next; they are cleared both before and after.
        DovrelFaults::instance().clear();
        // Three defects, D0 to D2, each with no links yet. The helpers take an index into
        // `defects`, and a test may append further records.
        for (int i = 0; i < 3; ++i)
            defects.push_back(id(commitRecord(*session, trackerschema::kDefect, {{"Headline", QStringLiteral("D%1").arg(i)}})));
        storage.setSession(session);
    }
    void TearDown() override { DovrelFaults::instance().clear(); }

    static QString id(const com::Ptr<dovrel::DovrelEntity>& record) { return fieldText(*record, QStringLiteral("id")); }
    com::Ptr<com::Dispatchable> linkValue(const char* tag) {
        const auto requirement = project->getRequirement(sample.main().requirements.value(QString::fromLatin1(tag)), 1);
        return requirement->attrValue(QStringLiteral("Defect"), 4);
    }
    // `on` chooses the storage, and with it the session, so two storages can compete for the same
    // record. The link is left uncommitted, and the keys createLink returns are dropped.
    bool link(DVLinkStorageImpl& on, const char* tag, size_t defect, const QString& repoName = kRepoName,
              const QString& repoPath = kRepoPath) {
        QString keys;
        return on.createLink(linkValue(tag), defects.at(defect), trackerschema::kDefect, kList, kRepoField, kModify,
                             repoName, repoPath, keys);
    }
    bool unlink(DVLinkStorageImpl& on, const char* tag, size_t defect) {
        QString keys;
        return on.removeLink(linkValue(tag), defects.at(defect), trackerschema::kDefect, kList, kModify, keys);
    }
    // A field of a record as stored, read by another session.
    QString stored(const QString& type, const QString& display, const QString& field) const {
        // The other session does not see edits still open in `session`, so this gives the old
        // value until Commit. The record has to exist, since the result is dereferenced at once.
        return fieldText(*reader->getEntity(type, display), field);
    }
    // The raw text keeps the keys in stored order, one per line, which lets a test check order as
    // well as content; listOf serves tests that ask for membership.
    QString storedList(size_t defect) const { return stored(trackerschema::kDefect, defects.at(defect), kList); }
    QStringList listOf(const QString& display) const {
        // Without SkipEmptyParts an empty field would give a list of one empty string instead of
        // an empty list.
        return stored(trackerschema::kDefect, display, kList).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    bool inEdit(size_t defect) const {
        // Asked of `session`, because the edit state belongs to the session that opened the
        // record; an edit opened by a storage on another session does not show here.
        return com::callMethod(*session->getEntity(trackerschema::kDefect, defects.at(defect)), u"IsEditable").toBool();
    }
    // The dbids of every proxy of the requirement.
    QStringList proxiesOf(const char* tag) {
        // The store is queried directly by the requirement's GUID, past any session. All matches
        // are returned, so a second proxy made for the same requirement shows up as a count above
        // 1.
        const QString guid = com::getProperty(*com::getProperty(*linkValue(tag), u"Requirement").toObject(), u"GUID").toString();
        QStringList found;
        for (int32_t dbid : tracker.store()
                                .query({trackerschema::kRequirement, {QStringLiteral("Req_GUID")},
                                        {1, {{QStringLiteral("Req_GUID"), 1, {guid}}}, {}}})
                                .dbids)
            found.append(QString::number(dbid));
        return found;
    }
    // Empty string when the requirement has no proxy; an equality check against an empty list
    // would then pass, so tests use this after the proxy is known to exist.
    QString proxyOf(const char* tag) { return proxiesOf(tag).value(0); }

    // Declaration order matters: the project comes from `sample` and the sessions from `tracker`,
    // so both must be built first. Destruction runs backwards, releasing the storage before its
    // session and the sessions before the tracker.
    repository::testing::SampleModel sample{GetParam()};
    dovrel::testing::TrackerFixture tracker{GetParam()};
    com::Ptr<repository::Project> project = sample.open();
    com::Ptr<dovrel::DovrelSession> session = tracker.logon();
    com::Ptr<dovrel::DovrelSession> reader = tracker.logon(QStringLiteral("bob"));
    std::vector<QString> defects;
    DVLinkStorageImpl storage;
};

TEST_P(DVLinkStorageOnTheSample, LinksAreStoredAtCommitAndRemoved) {
    ASSERT_TRUE(link(storage, "FEAT1", 0));
    ASSERT_TRUE(link(storage, "FEAT2", 0));
    // FEAT1 is linked to a second record on purpose: both links must share one proxy.
    ASSERT_TRUE(link(storage, "FEAT1", 1));
    EXPECT_EQ(storedList(0), QString()) << "nothing is committed before Commit";
    EXPECT_TRUE(inEdit(0));
    // The proxy is in the store already, before Commit, although the defects' lists are still
    // empty; the second FEAT1 link found it instead of making another.
    ASSERT_EQ(proxiesOf("FEAT1").size(), 1);
    // A null value is enough here: Commit works through all the records the storage has touched,
    // in this case defects 0 and 1.
    EXPECT_TRUE(storage.commit({}));
    EXPECT_EQ(storedList(0), proxyOf("FEAT1") + QLatin1Char('\n') + proxyOf("FEAT2"));
    EXPECT_EQ(storedList(1), proxyOf("FEAT1"));
    EXPECT_EQ(stored(trackerschema::kDefect, defects[0], kRepoField), kRepoName);
    EXPECT_EQ(stored(trackerschema::kRepositoryProject, kRepoName, QStringLiteral("KA_Project_Path")), kRepoPath);
    EXPECT_FALSE(inEdit(0));
    EXPECT_TRUE(storage.bookkeeping().recordInfos().empty());

    // FEAT2 does have a proxy, so its False comes from record 1's list not holding the key. Record
    // 2 has no links at all.
    EXPECT_TRUE(storage.testLink(linkValue("FEAT1"), defects[1], trackerschema::kDefect, kList));
    EXPECT_FALSE(storage.testLink(linkValue("FEAT2"), defects[1], trackerschema::kDefect, kList));
    EXPECT_FALSE(storage.testLink(linkValue("FEAT1"), defects[2], trackerschema::kDefect, kList));

    // One removal and one addition are pending on different records, so a single Rollback has to
    // undo both kinds of change.
    ASSERT_TRUE(unlink(storage, "FEAT1", 0));
    ASSERT_TRUE(link(storage, "FEAT3", 2));
    EXPECT_TRUE(storage.rollback({}));
    EXPECT_FALSE(inEdit(0));
    EXPECT_FALSE(inEdit(2));
    EXPECT_EQ(storedList(0), proxyOf("FEAT1") + QLatin1Char('\n') + proxyOf("FEAT2"));
    EXPECT_EQ(storedList(2), QString());

    // The same removal as before the Rollback, this time committed, which shows that the abandoned
    // edit left the record usable.
    ASSERT_TRUE(unlink(storage, "FEAT1", 0));
    EXPECT_TRUE(storage.commit({}));
    EXPECT_EQ(storedList(0), proxyOf("FEAT2"));
    EXPECT_TRUE(unlink(storage, "FEAT1", 0)) << "a key the list does not hold";
    QString keys;
    EXPECT_TRUE(storage.removeLink(linkValue("FEAT1"), QStringLiteral("CQ00000999"), trackerschema::kDefect, kList, kModify, keys));
}

TEST_P(DVLinkStorageOnTheSample, TheRepositoryProjectDecidesWhetherARecordTakesTheLink) {
    // The stored path ends in one backslash (two in the literal) and has a capital letter, so the
    // rows can test both parts of the path comparison.
    commitRecord(*session, trackerschema::kRepositoryProject,
                 {{"Name", QStringLiteral("Other")}, {"KA_Project_Path", QStringLiteral("/projects/Other\\")}});
    struct Case {
        const char* before;    // the record's repository field
        bool holdsKeys;        // the record's list holds a key already
        const char* repoName;  // the link's project and path
        const char* repoPath;
        int32_t raised;        // 0: linked
        const char* after;     // the repository field after Commit
    };
    // Row 1: the stored path loses its trailing backslash and then equals "/PROJECTS/other"
    // without regard to case. Row 2 keeps the backslash on the link's side, so the paths differ:
    // 5114. Rows 4 and 5 differ in holdsKeys alone: an empty record moves to the new project, one
    // with keys is refused with 5115. In the last row no project record exists, so the matching
    // name decides and the path plays no part.
    const Case cases[] = {
        {"", false, "Other", "/PROJECTS/other", 0, "Other"},            // letter case and one trailing "\" of the stored path
        {"", false, "Other", "/projects/Other\\", 5114, ""},              // a path given with "\" does not match
        {"other", true, "Other", "/projects/other", 0, "other"},          // the same project in other letters
        {"Other", false, "Sample Project", "/projects/sample", 0, "Sample Project"},  // moved
        {"Other", true, "Sample Project", "/projects/sample", 5115, "Other"},
        {"Gone", true, "gone", "/anywhere", 0, "Gone"},                   // same name, no project record: on
    };
    for (const Case& c : cases) {
        // A new record for each row, so the repository field and list left by one row cannot
        // affect the next.
        auto record = commitRecord(*session, trackerschema::kDefect,
                                   {{"Headline", QStringLiteral("R")}, {"RepoProject", QString::fromLatin1(c.before)}});
        // The existing key belongs to another requirement, FEAT4, so that the later check for
        // FEAT5 is not met by it. It is added through the session, not the storage, so the storage
        // holds no pending change for it.
        if (c.holdsKeys) {
            com::Ptr<com::Dispatchable> proxy;
            QString dbid;
            ASSERT_TRUE(proxyrecords::getRequirementProxy(session, linkValue("FEAT4"), proxy, dbid, true));
            // The record must be opened for editing before a field changes; an empty string from
            // addFieldValue means success. Without the commit the key would be a pending edit
            // rather than part of the stored record.
            session->editEntity(record, kModify);
            ASSERT_EQ(record->addFieldValue(kList, com::Variant(dbid)), QString());
            record->commit();
        }
        defects.push_back(id(record));
        QString keys;
        // Gives 0 when nothing is raised. On an error the EXPECT_TRUE inside is never evaluated,
        // so the number alone decides the refused rows.
        const int32_t number = dovrel::testing::errorNumberOf([&] {
            EXPECT_TRUE(storage.createLink(linkValue("FEAT5"), defects.back(), trackerschema::kDefect, kList, kRepoField,
                                           kModify, QString::fromLatin1(c.repoName), QString::fromLatin1(c.repoPath), keys));
        });
        EXPECT_EQ(number, c.raised ? com::kObjectErrorBase | c.raised : 0) << c.before << " " << c.repoPath;
        // Also run after a refused link, where it must succeed and store nothing of the attempt:
        // the field keeps its `before` value.
        EXPECT_TRUE(storage.commit({}));
        EXPECT_EQ(stored(trackerschema::kDefect, defects.back(), kRepoField), QString::fromLatin1(c.after)) << c.before;
        // The first row makes FEAT5's proxy, so in the refused rows that follow a missing key
        // really means that it was not added.
        EXPECT_EQ(listOf(defects.back()).contains(proxyOf("FEAT5")), c.raised == 0) << c.before;
        EXPECT_FALSE(inEdit(defects.size() - 1));
    }
}

TEST_P(DVLinkStorageOnTheSample, TrackerNumbersMapAtTheirMembers) {
    // This also fixes the starting state the ordinals below count on: with the proxy and project
    // already there, createLink finds them rather than making them, and its n-th call to a member
    // is a known one.
    ASSERT_TRUE(link(storage, "FEAT1", 0));  // the proxy, the repository project and a held key exist
    ASSERT_TRUE(storage.commit({}));
    const auto recordExist = [&](size_t defect) {
        com::Ptr<com::Dispatchable> record;
        return storage.recordExist(record, trackerschema::kDefect, defects.at(defect));
    };
    const auto tableOf = [&](const char* tag) {
        const auto setup = com::makeObject<plexorlinkstorage::Setup>();
        setup->setDVBackReqListAttName(QStringLiteral("Defects_List"));
        // Filled beforehand so that an Empty result shows the method reset the variable itself.
        // When the method raises, the check after it is not reached.
        com::Variant table(QStringLiteral("unchanged"));
        const bool result = storage.getTableRecordIDs(linkValue(tag), setup, table);
        EXPECT_TRUE(table.isEmpty());
        return result;
    };
    struct Case {
        const char* operation;
        const char* member;  // where the tracker raises, at its n-th call from the operation's start
        int ordinal;
        int32_t number;
        int32_t raised;  // the operation's error (0: none, then `result`)
        bool result;
    };
    const int32_t own = com::kObjectErrorBase;
    // The same tracker number has different results by member. 14012 is passed over in Validate
    // and DeleteFieldValue, means "not found" from RecordExist's GetEntity, and becomes 5104 from
    // GetFieldValue or TestLink's Execute.
    const Case cases[] = {
        // The repository project counts as missing: it is made again, which the tracker refuses.
        {"CreateLink", "GetEntity", 3, 19002, own, false},
        {"CreateLink", "GetEntity", 3, 18028, own, false},
        {"CreateLink", "Validate", 2, 18005, 0, true},
        {"CreateLink", "Validate", 2, 14012, 0, true},
        {"CreateLink", "GetEntity", 2, 5103, own | 5103, false},
        {"CreateLink", "AddFieldValue", 1, 14012, own, false},  // the key is not in the list: raised
        {"RemoveLink", "DeleteFieldValue", 1, 14012, 0, true},
        {"GetTableRecordIDs", "Execute", 1, 19002, 0, true},
        {"GetTableRecordIDs", "GetEntity", 1, 18028, 0, true},
        {"GetTableRecordIDs", "GetFieldValue", 1, 14094, 0, true},
        {"GetTableRecordIDs", "GetFieldValue", 1, 14012, own | 5104, false},
        {"GetTableRecordIDs", "Execute", 1, 5103, own | 5103, false},
        {"TestLink", "Execute", 1, 14012, own | 5104, false},
        {"RecordExist", "GetEntity", 1, 18028, 0, false},
        {"RecordExist", "GetEntity", 1, 13042, 0, false},
        {"RecordExist", "GetEntity", 1, 14094, 0, false},
        {"RecordExist", "GetEntity", 1, 14137, 0, false},  // exists without an object: not found
        {"RecordExist", "GetEntity", 1, 14012, 0, false},
        {"RecordExist", "GetEntity", 1, 1, own | 5103, false},
        {"TestLink", "GetEntity", 1, 14137, 0, false},
    };
    // CreateLink works on defect 1, which has no link, the others on the link already committed to
    // defect 0. Each row therefore relies on the Rollback of the row before to bring that state
    // back.
    const std::map<std::string, std::function<bool()>> operations{
        {"CreateLink", [&] { return link(storage, "FEAT1", 1); }},
        {"RemoveLink", [&] { return unlink(storage, "FEAT1", 0); }},
        {"GetTableRecordIDs", [&] { return tableOf("FEAT1"); }},
        {"TestLink", [&] { return storage.testLink(linkValue("FEAT1"), defects[0], trackerschema::kDefect, kList); }},
        {"RecordExist", [&] { return recordExist(0); }},
    };
    for (const Case& c : cases) {
        // Armed directly before the operation, because the ordinal counts calls from this point;
        // any tracker call in between would shift it.
        DovrelFaults::instance().raiseAt(QString::fromLatin1(c.member), c.ordinal, c.number);
        // Starts as the opposite of the expected answer, so it can match only if the operation
        // really returned.
        bool result = !c.result;
        const int32_t number = dovrel::testing::errorNumberOf([&] { result = operations.at(c.operation)(); });
        // Cleared before the Rollback, which calls the tracker too and must not meet a fault that
        // is still armed.
        DovrelFaults::instance().clear();
        EXPECT_EQ(number, c.raised) << c.operation << " " << c.member << " " << c.number;
        // An operation that raised has no return value, so `result` in those rows is a filler and
        // is not compared.
        if (!c.raised) {
            EXPECT_EQ(result, c.result) << c.operation << " " << c.member << " " << c.number;
        }
        EXPECT_TRUE(storage.rollback({}));
        EXPECT_FALSE(inEdit(0) || inEdit(1)) << c.operation << " " << c.member << " " << c.number;
    }
    // After all the rows there is still one proxy, the committed link is intact and none of the
    // attempts on defect 1 was stored.
    EXPECT_EQ(proxiesOf("FEAT1").size(), 1);
    EXPECT_EQ(storedList(0), proxyOf("FEAT1"));
    EXPECT_EQ(storedList(1), QString());
}

TEST_P(DVLinkStorageOnTheSample, ARefusedCommitAnswersFalseAndAStaleOneIsMadeAgain) {
    // Refused for good: False with the tracker's error, the record reverted.
    ASSERT_TRUE(link(storage, "FEAT1", 1));
    // The refusal stays on, so making the commit again cannot help and the attempts run out. The
    // error object is cleared first so that the 14089 read below comes from this Commit.
    DovrelFaults::instance().setCommitRefused(true);
    vb::err().clear();
    EXPECT_FALSE(storage.commit({}));
    DovrelFaults::instance().setCommitRefused(false);
    EXPECT_EQ(vb::err().number(), 14089);
    EXPECT_FALSE(inEdit(1));
    EXPECT_EQ(storedList(1), QString());

    // Another session commits the record in between: this storage's change is made again on
    // what it stored, and both links stay.
    DVLinkStorageImpl other;
    other.setSession(reader);
    // The order is essential: this storage opens the record before the other one commits, which
    // makes its copy out of date. Linking after that commit would read the new state and never
    // reach the retry.
    ASSERT_TRUE(link(storage, "FEAT1", 1));
    ASSERT_TRUE(link(other, "FEAT2", 1));
    ASSERT_TRUE(other.commit({}));
    EXPECT_TRUE(storage.commit({}));
    // FEAT2 comes first because FEAT1 was added to the list the other session had stored. Writing
    // back the stale copy would have lost FEAT2.
    EXPECT_EQ(storedList(1), proxyOf("FEAT2") + QLatin1Char('\n') + proxyOf("FEAT1"));
    ASSERT_TRUE(unlink(other, "FEAT2", 1));
    // Both storages start from a list of two keys. The other stores it without FEAT2; this one
    // then removes FEAT1 from that fresh list, leaving it empty. Its stale copy would have brought
    // FEAT2 back.
    ASSERT_TRUE(unlink(storage, "FEAT1", 1));
    ASSERT_TRUE(other.commit({}));
    EXPECT_TRUE(storage.commit({}));
    EXPECT_EQ(storedList(1), QString());
    EXPECT_FALSE(inEdit(1));
}

TEST_P(DVLinkStorageOnTheSample, RemovalsAndReadsMakeNoProxy) {
    // FEAT6 has no links in this test and so no proxy. The removal counts as done, and the record
    // is not even opened for editing.
    EXPECT_TRUE(unlink(storage, "FEAT6", 0));
    const auto setup = com::makeObject<plexorlinkstorage::Setup>();
    setup->setDVBackReqListAttName(QStringLiteral("Defects_List"));
    com::Variant table;
    EXPECT_TRUE(storage.getTableRecordIDs(linkValue("FEAT6"), setup, table));
    EXPECT_TRUE(table.isEmpty());
    EXPECT_TRUE(proxiesOf("FEAT6").isEmpty());
    EXPECT_FALSE(inEdit(0));
}

TEST_P(DVLinkStorageOnTheSample, ARecordThatDoesNotValidateIsReverted) {
    // A record type with a required field, which the defects here do not offer, so that validation
    // fails for a reason the link operations did not cause.
    dovrel::RecordType task{QStringLiteral("Task"), 1, dovrel::kIdField, {},
                            {{QStringLiteral("Owner"), dovrel::FieldKind::Text, {}, 64},
                             {kList, dovrel::FieldKind::ReferenceList, trackerschema::kRequirement, 0},
                             {kRepoField, dovrel::FieldKind::Text, {}, 128}},
                            {{kModify, dovrel::kActionModify}}};
    // Marks Owner as required through its position, so it has to stay first in the field list
    // above.
    task.fields.front().required = true;
    tracker.store().defineRecordType(task);
    const auto tasks = tracker.logon();  // sessions know the types there were at their logon
    DVLinkStorageImpl onTasks;
    onTasks.setSession(tasks);
    com::Ptr<com::Dispatchable> proxy;
    QString key;
    ASSERT_TRUE(proxyrecords::getRequirementProxy(tasks, linkValue("FEAT2"), proxy, key, true));
    // Put straight into the store with no Owner, so the record is invalid from the start. It holds
    // FEAT2's key to give removeLink something to remove.
    dovrel::StoredRecord record;
    record.type = task.name;
    record.values.insert(kList, {key});
    const QString display = tracker.store().insert(record).displayName;

    QString keys;
    const com::Error e = common::testing::raised([&] {
        onTasks.createLink(linkValue("FEAT1"), display, task.name, kList, kRepoField, kModify, kRepoName, kRepoPath, keys);
    });
    // The same invalid record gets two answers: createLink raises 5122 with the field's name in
    // the text, while removeLink below returns False.
    EXPECT_EQ(e.number(), com::kObjectErrorBase | 5122);
    EXPECT_TRUE(e.description().contains(QStringLiteral("Owner"))) << e.description().toStdString();
    EXPECT_FALSE(onTasks.removeLink(linkValue("FEAT2"), display, task.name, kList, kModify, keys));
    EXPECT_TRUE(onTasks.bookkeeping().recordInfos().empty());
    // inEdit cannot be used, as it asks the fixture's session about a defect. The last check
    // likewise needs a new logon, since `reader` was logged on before the type existed.
    EXPECT_FALSE(com::callMethod(*tasks->getEntity(task.name, display), u"IsEditable").toBool());
    EXPECT_EQ(fieldText(*tracker.logon(QStringLiteral("bob"))->getEntity(task.name, display), kList), key);
}

TEST_P(DVLinkStorageOnTheSample, IdsLeaveTheSourceAndStaleReferencesAreRemoved) {
    struct Case {
        const char* text;
        const char* remove;
        const char* after;
    };
    const auto value = linkValue("FEAT1");
    // "CQ2, CQ4" leaves "CQ1,CQ3": the blank after the comma is ignored. "cq1" removes nothing, as
    // IDs are compared with case. An empty text or an empty removal list changes nothing.
    for (const Case& c : {Case{"CQ1,CQ2,CQ3,CQ4", "CQ2, CQ4", "CQ1,CQ3"}, Case{"CQ1,CQ2", "cq1", "CQ1,CQ2"},
                          Case{"", "CQ1", ""}, Case{"CQ1", "", "CQ1"}}) {
        com::letProperty(*value, u"Text", QString::fromLatin1(c.text));
        storage.removeLinkAtSource(value, QString::fromLatin1(c.remove));
        EXPECT_EQ(com::getProperty(*value, u"Text").toString(), QString::fromLatin1(c.after)) << c.text;
    }

    ASSERT_TRUE(link(storage, "FEAT1", 0));
    ASSERT_TRUE(link(storage, "FEAT1", 1));
    ASSERT_TRUE(storage.commit({}));
    // removeBadReferences finds the records to check through the proxy's back list, so the test
    // fills that list itself, one ID per line, and commits it.
    auto proxy = session->getEntity(trackerschema::kRequirement, proxyOf("FEAT1"));
    session->editEntity(proxy, kModify);
    ASSERT_EQ(proxy->setFieldValue(QStringLiteral("Defects_List"), com::Variant(defects[0] + QLatin1Char('\n') + defects[1])),
              QString());
    proxy->commit();
    // The setup supplies what removeLink takes as arguments: record type, list field and modify
    // action, plus the name of the proxy's back list.
    const auto setup = com::makeObject<plexorlinkstorage::Setup>();
    setup->setDVEntityDefName(trackerschema::kDefect);
    setup->setDVReqListAttName(kList);
    setup->setDVBackReqListAttName(QStringLiteral("Defects_List"));
    setup->setDVModifyAction(kModify);
    com::Variant stillLinked;
    common::entry::getIDsList(defects[1], QStringLiteral(","), stillLinked);
    // The back list names defects 0 and 1 and just defect 1 is still linked, so the key leaves
    // defect 0. As with other link operations, the stored list changes at Commit.
    EXPECT_TRUE(storage.removeBadReferences(linkValue("FEAT1"), stillLinked, setup));
    EXPECT_TRUE(storage.commit({}));
    EXPECT_EQ(storedList(0), QString());
    EXPECT_EQ(storedList(1), proxyOf("FEAT1"));
    // An Empty list means that no record is still linked, so defect 1 loses the key too. Defect 0
    // is still in the back list but no longer holds the key, which does not make the call fail.
    EXPECT_TRUE(storage.removeBadReferences(linkValue("FEAT1"), com::Variant(), setup));
    EXPECT_TRUE(storage.commit({}));
    EXPECT_EQ(storedList(1), QString());
}

TEST_P(DVLinkStorageOnTheSample, MembersNeedASessionAndATextValue) {
    DVLinkStorageImpl without;
    const auto setup = com::makeObject<plexorlinkstorage::Setup>();
    com::Ptr<com::Dispatchable> record;
    com::Variant table;
    // The setup is blank and the table Empty, yet each call raises 5109: the session is checked
    // before the other arguments can matter.
    for (const auto& call : std::vector<std::function<void()>>{
             [&] { link(without, "FEAT1", 0); },
             [&] { unlink(without, "FEAT1", 0); },
             [&] { without.getTableRecordIDs(linkValue("FEAT1"), setup, table); },
             [&] { without.removeBadReferences(linkValue("FEAT1"), table, setup); },
             [&] { without.testLink(linkValue("FEAT1"), defects[0], trackerschema::kDefect, kList); },
             [&] { without.recordExist(record, trackerschema::kDefect, defects[0]); },
         }) {
        const com::Error e = common::testing::raised(call);
        EXPECT_EQ(e.number(), com::kObjectErrorBase | 5109);
    }
    EXPECT_TRUE(without.ylPackageVersion().isEmpty());
    EXPECT_EQ(storage.ylPackageVersion(), QStringLiteral("2.0"));

    // A database that fails the compliance test: 5113, the session and version held stay; the
    // project query has run, its rows are not returned.
    tracker.store().database().run(QStringLiteral("DELETE FROM DV_PACKAGE"));
    tracker.store().addPackage({QStringLiteral("Repository"), QStringLiteral("2.1")});
    tracker.store().addPackage({QStringLiteral("Veltra"), QStringLiteral("1.5")});
    // Logged on after the package rows were replaced. `storage` took its session earlier, so the
    // change affects it only when it is offered this new one.
    const auto refused = tracker.logon(QStringLiteral("bob"));
    EXPECT_EQ(common::testing::raised([&] { storage.setSession(refused); }).number(), com::kObjectErrorBase | 5113);
    EXPECT_EQ(storage.session(), session);
    EXPECT_EQ(storage.ylPackageVersion(), QStringLiteral("2.0"));
    const auto publicStorage = com::makeObject<DVLinkStorage>();
    EXPECT_EQ(common::testing::raised([&] { publicStorage->dvGetAllYLProjectRequirements(refused, QStringLiteral("KA")); })
                  .number(),
              com::kObjectErrorBase | 5113);
    // With no earlier session to fall back on, a refusal leaves the storage without one.
    EXPECT_FALSE(publicStorage->implementation().session());

    const auto requirement = project->getRequirement(sample.main().requirements.value(QStringLiteral("FEAT1")), 1);
    const com::Ptr<com::Dispatchable> effort = requirement->attrValue(QStringLiteral("Effort"), 4);
    QString keys;
    // These calls pass the session check because `storage` kept its first session, so the 5102
    // comes from the value: Effort is not a text attribute.
    for (const auto& call : std::vector<std::function<void()>>{
             [&] { storage.createLink(effort, defects[0], trackerschema::kDefect, kList, kRepoField, kModify, kRepoName, kRepoPath, keys); },
             [&] { storage.removeLink(effort, defects[0], trackerschema::kDefect, kList, kModify, keys); },
             [&] { storage.removeBadReferences(effort, table, setup); },
         }) {
        const com::Error e = common::testing::raised(call);
        EXPECT_EQ(e.number(), com::kObjectErrorBase | 5102);
    }
    // Neither the calls without a session nor those with the wrong kind of value got as far as
    // making a proxy.
    EXPECT_TRUE(proxiesOf("FEAT1").isEmpty());
}

// The engine label becomes the test name's suffix, so it must be unique for each engine and valid
// in a GoogleTest name.
INSTANTIATE_TEST_SUITE_P(, DVLinkStorageOnTheSample, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace plexorlinkstorage
