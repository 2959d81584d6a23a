// Requirement proxy records on the sample project and the tracker stand-in, on both engines.
#include "proxyrecords.h"

#include "fieldwriter.h"
#include "main.h"

#include "testing/testmodule.h"

#include "dovrel/dovrelentity.h"
#include "dovrel/dovrelfaults.h"
#include "dovrel/dovrelhooks.h"
#include "dovrel/testing/trackerfixture.h"
#include "dovrel/trackerschema.h"
#include "repository/model/attrvalue.h"
#include "repository/model/requirement.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/testing/testdatabases.h"
#include "win/codepage.h"
#include "win/localesettings.h"

#include <gtest/gtest.h>

namespace plexorlinkstorage {
namespace {

using dovrel::DovrelFaults;
using dovrel::testing::fieldText;
using repository::Engine;
namespace trackerschema = dovrel::trackerschema;

// Gives each test its own sample project and tracker on the engine under test. linkValue supplies
// the attribute value the proxy functions take, and proxyDbIds shows what was really stored for
// it.
class ProxyRecords : public ::testing::TestWithParam<Engine> {
protected:
    static void SetUpTestSuite() { common::testing::registerComponents(); }
    // The faults sit in a shared instance, so one that a test armed but did not reach would
    // otherwise strike in the next test.
    void TearDown() override { DovrelFaults::instance().clear(); }

    com::Ptr<com::Dispatchable> linkValue(const char* tag) {
        const auto requirement = project->getRequirement(sample.main().requirements.value(QString::fromLatin1(tag)), 1);
        return requirement->attrValue(QStringLiteral("Defect"), 4);
    }
    static com::Ptr<com::Dispatchable> requirementOf(const com::Ptr<com::Dispatchable>& value) {
        return com::getProperty(*value, u"Requirement").toObject();
    }
    // Asks the tracker's store directly and not through the functions under test, so a duplicate
    // proxy shows up as a second dbid instead of as error 5116.
    QStringList proxyDbIds(const com::Ptr<com::Dispatchable>& value) {
        const QString guid = com::getProperty(*requirementOf(value), u"GUID").toString();
        QStringList found;
        for (const auto& record : tracker.store().query({trackerschema::kRequirement, {QStringLiteral("Req_GUID")},
                                                         {1, {{QStringLiteral("Req_GUID"), 1, {guid}}}, {}}})
                                      .dbids)
            found.append(QString::number(record));
        return found;
    }

    // The order of these members matters: project is opened from sample and session comes from
    // tracker, so both sources must be built first, and they are destroyed last.
    repository::testing::SampleModel sample{GetParam()};
    dovrel::testing::TrackerFixture tracker{GetParam()};
    com::Ptr<repository::Project> project = sample.open();
    com::Ptr<com::Dispatchable> session = tracker.logon();
};

TEST_P(ProxyRecords, BothGenerationsWriteTheirFieldsInOrder) {
    const auto value = linkValue("FEAT1");
    const auto names = [&](bool newer) {
        QStringList fields;
        for (const auto& [field, written] : proxyrecords::proxyValues(value, newer))
            fields.append(field);
        return fields.join(QLatin1Char(' '));
    };
    EXPECT_EQ(names(false), QStringLiteral("Req_Key Req_Text Req_Tag Name Req_Project"));
    EXPECT_EQ(names(true), QStringLiteral("Req_Key Req_Text Req_Tag Name Req_TypeName Req_TypeGUID Req_Version Req_Project"
                                          " Req_AdminProject Req_VersionDate"));

    // Version 1.7 must take the older field set and 2.0 the newer one. Each uses a different
    // requirement, so neither finds a proxy the other has filled.
    for (const auto& [version, newer] : {std::pair{"1.7", false}, std::pair{"2.0", true}}) {
        const auto linked = linkValue(newer ? "FEAT2" : "FEAT3");
        // Starting with a key in the list shows that the dbid is appended after a comma and that
        // the earlier entry is kept.
        QString keys = QStringLiteral("7");
        ASSERT_TRUE(proxyrecords::createRequirement(session, linked, keys, QString::fromLatin1(version)));
        const QStringList dbids = proxyDbIds(linked);
        ASSERT_EQ(dbids.size(), 1);
        EXPECT_EQ(keys, QStringLiteral("7,") + dbids.front());
        // Read through a second logon, so the values compared below come from the committed record
        // and not from a copy held by the first session.
        const auto proxy = tracker.logon(QStringLiteral("bob"))->getEntity(trackerschema::kRequirement, dbids.front());
        const auto requirement = requirementOf(linked);
        EXPECT_EQ(fieldText(*proxy, QStringLiteral("Req_Key")), QString::number(com::getProperty(*requirement, u"Key").toLong()));
        EXPECT_EQ(fieldText(*proxy, QStringLiteral("Name")), com::getProperty(*requirement, u"Name").toString());
        EXPECT_EQ(fieldText(*proxy, QStringLiteral("Req_Tag")), com::getProperty(*requirement, u"Tag", int32_t(2)).toString());
        EXPECT_EQ(fieldText(*proxy, QStringLiteral("Req_Project")), project->name());
        // Both sides are conditions: for 1.7 the field must be empty, for 2.0 it must be filled.
        EXPECT_EQ(fieldText(*proxy, QStringLiteral("Req_TypeName")).isEmpty(), !newer) << version;
        EXPECT_EQ(fieldText(*proxy, QStringLiteral("Req_Version")).isEmpty(), !newer) << version;
        EXPECT_FALSE(com::callMethod(*proxy, u"IsEditable").toBool());
    }
}

TEST_P(ProxyRecords, AProxyIsFoundOrMadeOnceAndUpdatedInPlace) {
    const auto value = linkValue("FEAT1");
    com::Ptr<com::Dispatchable> proxy;
    // A recognisable start value proves that a lookup without a match leaves dbid alone.
    QString dbid = QStringLiteral("unchanged");
    EXPECT_FALSE(proxyrecords::getRequirementProxy(session, value, proxy, dbid, false));
    EXPECT_EQ(dbid, QStringLiteral("unchanged"));
    EXPECT_FALSE(proxy);

    QString keys;
    // No proxy exists yet, so the update has to make it. keys was empty, hence it now holds the
    // bare dbid without a comma.
    ASSERT_TRUE(proxyrecords::updateRequirementProxy(session, value, keys));
    ASSERT_EQ(proxyDbIds(value), QStringList{keys});
    ASSERT_TRUE(proxyrecords::updateRequirementProxy(session, value, keys));
    // The second update finds the same record and appends its dbid again: a dbid of 12 gives
    // "12,12", while the store still has one proxy.
    EXPECT_EQ(keys, proxyDbIds(value).front() + QLatin1Char(',') + proxyDbIds(value).front());
    EXPECT_TRUE(proxyrecords::getRequirementProxy(session, value, proxy, dbid, false));
    EXPECT_EQ(dbid, proxyDbIds(value).front());
}

TEST_P(ProxyRecords, ARequirementMadeTwiceAtOnceKeepsTheProxyThatWon) {
    const auto value = linkValue("FEAT1");
    const auto other = tracker.logon(QStringLiteral("bob"));
    const QString guid = com::getProperty(*requirementOf(value), u"GUID").toString();
    bool raced = false;
    // The hook runs inside the first session's commit, after its lookup found nothing. That is the
    // gap in which another session can store the same GUID.
    const int hook = dovrel::DovrelHooks::add(trackerschema::kRequirement, dovrel::HookEvent::Commit,
                                              [&](dovrel::DovrelSession& committing, dovrel::DovrelEntity&) {
                                                  // The other session's own commit fires this hook
                                                  // too. Without the check the hook would call itself
                                                  // through commitRecord.
                                                  if (raced || &committing == other.get())
                                                      return;
                                                  raced = true;  // the other session commits first
                                                  dovrel::testing::commitRecord(*other, trackerschema::kRequirement,
                                                                                {{"Req_GUID", guid}});
                                              });
    com::Ptr<com::Dispatchable> proxy;
    QString dbid;
    const bool found = proxyrecords::getRequirementProxy(session, value, proxy, dbid, true);
    // Removed before the first ASSERT, which may leave the test early; the hook holds references
    // to locals that would then be gone.
    dovrel::DovrelHooks::remove(hook);
    ASSERT_TRUE(found);
    EXPECT_TRUE(raced);
    // One proxy in the store, and its dbid is the one returned: the losing session took the
    // winner's record and left none of its own.
    EXPECT_EQ(proxyDbIds(value), QStringList{dbid});
    ASSERT_TRUE(proxy);
    EXPECT_EQ(fieldText(*proxy, QStringLiteral("dbid")), dbid);
}

TEST_P(ProxyRecords, AProxyAnotherSessionWritesMeanwhileIsWrittenAgainFromAFreshRead) {
    const auto value = linkValue("FEAT1");
    QString keys;
    ASSERT_TRUE(proxyrecords::updateRequirementProxy(session, value, keys));  // the proxy exists
    const auto other = tracker.logon(QStringLiteral("bob"));
    int raced = 0;
    // The proxy already exists, so the lookup commits nothing and the first commit that fires this
    // hook is the one writing the fields.
    const int hook = dovrel::DovrelHooks::add(trackerschema::kRequirement, dovrel::HookEvent::Commit,
                                              [&](dovrel::DovrelSession& committing, dovrel::DovrelEntity&) {
                                                  // Interferes once only, so the first attempt is
                                                  // refused and the second can succeed. The other
                                                  // session's own commit is let through by the second
                                                  // condition.
                                                  if (raced || &committing == other.get())
                                                      return;
                                                  ++raced;  // the other session writes the proxy first
                                                  // keys holds a single dbid at this point, which is
                                                  // why it can serve as the record's id.
                                                  const auto proxy = com::callMethod(*other, u"GetEntity",
                                                                                     trackerschema::kRequirement, keys)
                                                                         .toObject();
                                                  com::callMethod(*other, u"EditEntity", com::Variant(proxy),
                                                                  schemaName(schema::kProxyModifyAction));
                                                  com::callMethod(*proxy, u"SetFieldValue", QStringLiteral("Name"),
                                                                  QStringLiteral("other"));
                                                  com::callMethod(*proxy, u"Commit");
                                              });
    com::Ptr<com::Dispatchable> proxy;
    QString written;
    const bool done = proxyrecords::createRequirementProxyHelper2(session, value, written, proxy, QString());
    dovrel::DovrelHooks::remove(hook);
    ASSERT_TRUE(done);
    EXPECT_EQ(raced, 1);
    // The dbid is appended before the write loop begins, so the retry does not add it a second
    // time.
    EXPECT_EQ(written, keys);
    ASSERT_TRUE(proxy);
    EXPECT_FALSE(com::callMethod(*proxy, u"IsEditable").toBool());
    const auto stored = com::callMethod(*session, u"GetEntity", trackerschema::kRequirement, keys).toObject();
    // The stored name is the requirement's and not "other", which shows that the second attempt
    // wrote its fields over the rival commit.
    EXPECT_EQ(fieldText(*stored, QStringLiteral("Name")),
              shortenedName(com::getProperty(*requirementOf(value), u"Name").toString()));
}

// Arms one tracker fault per case and checks the number that comes out of the creation helper: two
// numbers are mapped, some pass on, and a record that cannot be found gives False.
TEST_P(ProxyRecords, TrackerFailuresMapToTheLibrarysNumbers) {
    struct Case {
        const char* member;
        int32_t tracker;
        int32_t raised;  // 0: False without an error
    };
    const Case cases[] = {
        {"EditEntity", 5103, com::kObjectErrorBase | 5103},
        {"EditEntity", 14012, com::kObjectErrorBase | 5104},
        {"Validate", 14012, com::kObjectErrorBase | 5104},
        {"SetFieldValue", 14012, com::kObjectErrorBase | 14012},  // the field writer's own error passes on
        {"Commit", 14089, com::kObjectErrorBase | 14089},
        {"GetEntity", 18028, 0},
        {"Execute", 19002, 0},
        {"Execute", 5103, com::kObjectErrorBase | 5103},
    };
    // With a proxy in place the lookup neither validates nor commits, so the Validate and Commit
    // faults strike while the fields are written. GetEntity is reached for the same reason.
    const auto value = linkValue("FEAT1");
    QString keys;
    ASSERT_TRUE(proxyrecords::updateRequirementProxy(session, value, keys));  // the proxy exists
    for (const Case& c : cases) {
        // Cleared for each case, so that a fault left over from the case before cannot be mistaken
        // for this one's.
        DovrelFaults::instance().clear();
        DovrelFaults::instance().raiseAt(QString::fromLatin1(c.member), 1, c.tracker, QStringLiteral("injected"));
        com::Ptr<com::Dispatchable> proxy;
        keys.clear();
        try {
            EXPECT_FALSE(proxyrecords::createRequirementProxyHelper(session, value, keys, proxy)) << c.member;
            // Reached when the call returned without an error, so a case that expected a number
            // fails here instead of passing unnoticed.
            EXPECT_EQ(c.raised, 0) << c.member << " " << c.tracker;
        } catch (const com::Error& e) {
            EXPECT_EQ(e.number(), c.raised) << c.member << " " << c.tracker;
            // The error may start deeper down, yet its source must still name the helper the
            // caller used.
            EXPECT_TRUE(e.source().contains(QStringLiteral("PlexorLinkStorage.Entry.DVCreateRequirementProxyHelper")));
        }
        // Cases that fail in the lookup leave proxy null and have nothing to check.
        if (proxy) {
            EXPECT_FALSE(com::callMethod(*proxy, u"IsEditable").toBool()) << c.member;  // nothing left in edit
        }
    }
}

TEST(ProxyNames, AreShortenedByBytesOfTheConfiguredCodePage) {
    const QString japanese = QString(70, QChar(0x65E5));  // two bytes each in 932
    struct Case {
        QString name;
        QString expected;
    };
    {
        // The limit is 128 bytes, and each "a" takes one. 128 letters stay whole; 129 are cut to
        // 124 plus three dots, 127 bytes in all, so the result can be shorter than the limit.
        const Case cases[] = {
            {QString(130, QLatin1Char('a')), QString(124, QLatin1Char('a')) + QStringLiteral("...")},
            {QString(129, QLatin1Char('a')), QString(124, QLatin1Char('a')) + QStringLiteral("...")},
            {QString(128, QLatin1Char('a')), QString(128, QLatin1Char('a'))},
            {QString(), QString()},
        };
        for (const Case& c : cases)
            EXPECT_EQ(shortenedName(c.name), c.expected) << c.name.size();
    }
    win::LocaleSettings settings = win::LocaleSettings::unitedStates();
    settings.codePage = 932;
    // Holds for the rest of the scope; the cases above ran before the code page was changed.
    win::ScopedLocale scoped(settings);
    const QString shortened = shortenedName(japanese);
    // 70 characters are 140 bytes and too long. The 124 bytes kept before the dots hold 62
    // characters, which makes 127 bytes with the dots.
    EXPECT_EQ(shortened, QString(62, QChar(0x65E5)) + QStringLiteral("..."));
    EXPECT_LE(win::ansiByteLength(shortened), 128);
    // 64 characters are exactly 128 bytes and stay uncut, although 64 is far below the limit when
    // counted in characters.
    EXPECT_EQ(shortenedName(QString(64, QChar(0x65E5))), QString(64, QChar(0x65E5)));
    // Of 4 bytes, "a" takes one and the first Japanese character two. The next would end at byte
    // 5, so it is left out whole rather than split.
    EXPECT_EQ(fitToBytes(QStringLiteral("a") + japanese, 4), QStringLiteral("a") + QString(1, QChar(0x65E5)));
}

TEST_P(ProxyRecords, TheFieldWriterCutsByBytesAndRaisesARefusal) {
    win::LocaleSettings settings = win::LocaleSettings::unitedStates();
    settings.codePage = 932;
    win::ScopedLocale scoped(settings);
    // The tracker is set to code page 932 as well, to match the locale in which the writer
    // measures its bytes.
    const dovrel::testing::TrackerFixture japanese(GetParam(), 932, QStringLiteral("JP"));
    const auto record = japanese.logon()->buildEntity(trackerschema::kRequirement);
    com::Variant tag(QString(40, QChar(0x65E5)));  // 80 bytes; the field takes 64
    EXPECT_TRUE(setDVFieldValueErr(record, QStringLiteral("Req_Tag"), tag));
    // 64 bytes hold 32 characters of two bytes. The caller's variant is shortened too, so it shows
    // what was stored.
    EXPECT_EQ(tag.toString(), QString(32, QChar(0x65E5)));
    EXPECT_EQ(fieldText(*record, QStringLiteral("Req_Tag")), tag.toString());

    com::Variant key(QStringLiteral("12"));
    // Here the tracker refuses the field with an answer text instead of failing, and the writer
    // turns that answer into an error.
    const com::Error e = common::testing::raised([&] { setDVFieldValueErr(record, QStringLiteral("dbid"), key); });
    EXPECT_EQ(e.number(), com::kObjectErrorBase);
    EXPECT_TRUE(e.description().startsWith(QStringLiteral("\r\n"))) << e.description().toStdString();
    // The description opens with a line break of two characters, so a greater length proves that
    // the answer's text follows it.
    EXPECT_GT(e.description().size(), 2);
    EXPECT_TRUE(e.source().startsWith(QStringLiteral("PlexorLinkStorage.Entry.SetDVFieldValueErr")));

    // A failing write passes both writers, each with its trace line.
    DovrelFaults::instance().raiseAt(QStringLiteral("SetFieldValue"), 1, 14012, QStringLiteral("database down"));
    const com::Error failed = common::testing::raised([&] { setDVFieldValueErr(record, QStringLiteral("Req_Tag"), tag); });
    // The names run from the inside out: SetDVFieldValue saw the error first and
    // SetDVFieldValueErr passed it on.
    EXPECT_TRUE(failed.source().endsWith(QStringLiteral("\r\n (from) PlexorLinkStorage.Entry.SetDVFieldValue\r\n (from) "
                                                        "PlexorLinkStorage.Entry.SetDVFieldValueErr")))
        << failed.source().toStdString();
}

INSTANTIATE_TEST_SUITE_P(, ProxyRecords, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace plexorlinkstorage
