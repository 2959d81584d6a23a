// The refresh of proxies and requirements on the sample project (with its proxy-reference
// attribute) and the tracker stand-in, on both engines, with and without a log file.
#include "refresh.h"
#include "refreshdue.h"

#include "proxyrecords.h"
#include "trackerquery.h"

#include "testing/testmodule.h"

#include "com/safearray.h"

#include "dovrel/dovrelentity.h"
#include "dovrel/dovrelfaults.h"
#include "dovrel/testing/trackerfixture.h"
#include "dovrel/trackerschema.h"
#include "repository/model/attr.h"
#include "repository/model/attrvalue.h"
#include "repository/model/modelerrors.h"
#include "repository/model/reqtype.h"
#include "repository/model/requirement.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/sample/samplebuilder.h"
#include "repository/testing/testdatabases.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace plexorlinkstorage {
namespace {

using dovrel::DovrelFaults;
using dovrel::testing::commitRecord;
using dovrel::testing::fieldText;
using repository::Engine;
namespace trackerschema = dovrel::trackerschema;

// The label of the attribute the fixture adds to the sample; it has to be the one
// ylRefreshRequirement looks up for the proxy key, or the key would never be written.
const QString kProxyReference = QStringLiteral("Change-Request Proxy");

// Gives each test its own sample project and tracker on the engine under test. The helpers read
// results back through a second logon or a second project object, so that they see what was stored
// and not what the object under test holds in memory.
class RefreshOnTheSample : public ::testing::TestWithParam<Engine> {
protected:
    static void SetUpTestSuite() { common::testing::registerComponents(); }
    // The faults live in one shared instance, so they are cleared before and after a test;
    // otherwise a test that stops early would pass its fault on to the next one.
    void SetUp() override { DovrelFaults::instance().clear(); }
    void TearDown() override { DovrelFaults::instance().clear(); }

    com::Ptr<repository::Requirement> requirement(const char* tag, repository::Project& in) const {
        return in.getRequirement(sample.main().requirements.value(QString::fromLatin1(tag)), 1);
    }
    com::Ptr<repository::Requirement> requirement(const char* tag) const { return requirement(tag, *project); }
    // Takes the GUID from FEAT1's own value, so the label has to be an attribute FEAT1 has.
    QString attrGuid(const char* label) const {
        return requirement("FEAT1")->attrValue(QString::fromLatin1(label), 4)->attr()->guid();
    }
    // The requirement's proxy, made with its fields as the newer generation writes them.
    QString proxyOf(const char* tag) {
        QString keys;
        EXPECT_TRUE(proxyrecords::createRequirement(session, requirement(tag)->attrValue(QStringLiteral("Defect"), 4), keys,
                                                    QStringLiteral("2.0")));
        return keys;
    }
    // Reads through a separate logon as bob, so values written in an edit that `session` has not
    // committed do not show.
    QString proxyField(const QString& dbid, const char* field) const {
        return fieldText(*tracker.logon(QStringLiteral("bob"))->getEntity(trackerschema::kRequirement, dbid),
                         QString::fromLatin1(field));
    }
    // Asks through the same session the refresh uses, where an edit it left open can be seen.
    bool proxyInEdit(const QString& dbid) const {
        return com::callMethod(*session->getEntity(trackerschema::kRequirement, dbid), u"IsEditable").toBool();
    }
    // An attribute's text as stored, read by another project object.
    QString stored(const char* tag, const QString& label) {
        return requirement(tag, *sample.open())->attrValue(label, 4)->text();
    }
    // The setup rows of the feature type: the link attributes and their back-reference lists.
    void setups() {
        // The Defect row is committed first. ARequirementRefreshFailureIsLoggedOrRaised relies on
        // that order when it lets the second MoveNext fail and expects only Defect to be
        // refreshed.
        const QString type = requirement("FEAT1")->reqType()->guid();
        commitRecord(*session, trackerschema::kSetup,
                     {{"YLReqTypeGUID", type}, {"DVBackReqListAttName", QStringLiteral("Defects_List")},
                      {"YLAttrGUID", attrGuid("Defect")}});
        commitRecord(*session, trackerschema::kSetup,
                     {{"YLReqTypeGUID", type}, {"DVBackReqListAttName", QStringLiteral("EnhancementRequests_list")},
                      {"YLAttrGUID", attrGuid("EnhancementRequest")}});
    }
    // Changes one list of the proxy and commits it; entries in `values` are separated by line
    // feeds, as the refresh expects them.
    void setBackReferences(const QString& dbid, const char* field, const QString& values) {
        const auto proxy = session->getEntity(trackerschema::kRequirement, dbid);
        session->editEntity(proxy, QStringLiteral("Modify"));
        // setFieldValue answers with an empty string when it takes the value. ASSERT_EQ leaves
        // only this helper, so the calling test runs on after a refusal.
        ASSERT_EQ(proxy->setFieldValue(QString::fromLatin1(field), com::Variant(values)), QString());
        proxy->commit();
    }
    QStringList logLines() const {
        QFile file(logFile);
        // A log that was never written reads as no lines.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // The file is read raw and split at line feeds, so a line may still end in a carriage
        // return; the tests therefore look for contained text and do not compare whole lines.
        return QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    bool ylRefresh(const char* tag, const QString& dbid, const QString& log) {
        // An empty dbid stands for a requirement without a proxy and is passed on as a null
        // pointer.
        const auto proxy = dbid.isEmpty() ? com::Ptr<dovrel::DovrelEntity>()
                                          : session->getEntity(trackerschema::kRequirement, dbid);
        return refresh::ylRefreshRequirement(session, requirement(tag), proxy, log, false);
    }

    repository::testing::SampleModel sample{GetParam()};
    // Members are initialised in the order they are declared, and this one is here for its side
    // effect: the attribute has to be in the database before `project` opens it below.
    const int32_t proxyReferenceKey =
        repository::sample::addTextAttribute(sample.mainDatabase(), sample.main(), kProxyReference, {QStringLiteral("FEAT")});
    dovrel::testing::TrackerFixture tracker{GetParam()};
    com::Ptr<repository::Project> project = sample.open();
    com::Ptr<dovrel::DovrelSession> session = tracker.logon();
    QTemporaryDir folder;
    // Uses `folder`, so it has to be declared after it. This sets only the path; the file appears
    // when the first failure is logged.
    QString logFile = folder.filePath(QStringLiteral("refresh.log"));
};

TEST_P(RefreshOnTheSample, TheProxyIsRewrittenWhenTheRequirementHasANewVersion) {
    QString dbid = proxyOf("FEAT1");
    const QString key = proxyField(dbid, "Req_Key");
    // The requirement has not changed since its proxy was made, so the versions are equal and both
    // modes return false. With fromYL an edit is opened first and has to be gone afterwards.
    for (bool fromYL : {false, true}) {
        EXPECT_FALSE(refresh::dvRefreshRequirement(session, requirement("FEAT1"), dbid, QString(), false, fromYL));
        EXPECT_FALSE(proxyInEdit(dbid)) << "an edit opened here is abandoned again";
    }

    const auto edited = requirement("FEAT1");
    // Saving a new name gives the requirement a new version, which is what makes the refresh go
    // past its version check.
    edited->setName(QStringLiteral("Refreshed proxies"));
    edited->save();
    QString found;  // empty: the requirement's proxy, its dbid filled in
    EXPECT_TRUE(refresh::dvRefreshRequirement(session, requirement("FEAT1"), found, QString(), false, true));
    EXPECT_EQ(found, dbid);
    EXPECT_FALSE(proxyInEdit(dbid));
    EXPECT_EQ(proxyField(dbid, "Name"), QStringLiteral("Refreshed proxies"));
    EXPECT_EQ(proxyField(dbid, "Req_Version"), requirement("FEAT1")->versionNumber());
    // The key and the GUID identify the requirement and are not among the rewritten fields.
    EXPECT_EQ(proxyField(dbid, "Req_Key"), key);
    EXPECT_EQ(proxyField(dbid, "Req_GUID"), requirement("FEAT1")->guid());

    // Without fromYL the caller holds the edit and commits it.
    const auto again = requirement("FEAT1");
    again->setName(QStringLiteral("Edited once more"));
    again->save();
    // The refresh gets the record by dbid from the same session, so it writes into the edit opened
    // here, and committing this `proxy` stores what it wrote.
    const auto proxy = session->getEntity(trackerschema::kRequirement, dbid);
    session->editEntity(proxy, QStringLiteral("Modify"));
    EXPECT_TRUE(refresh::dvRefreshRequirement(session, requirement("FEAT1"), dbid, QString(), false, false));
    EXPECT_TRUE(proxyInEdit(dbid));
    // The refresh returned true, but the second logon still sees the old name until the caller
    // commits.
    EXPECT_EQ(proxyField(dbid, "Name"), QStringLiteral("Refreshed proxies"));
    proxy->commit();
    EXPECT_EQ(proxyField(dbid, "Name"), QStringLiteral("Edited once more"));

    QString none;
    // FEAT2 has no proxy: the lookup's missing number is taken as "nothing to refresh", not as a
    // failure, and the dbid stays empty.
    EXPECT_FALSE(refresh::dvRefreshRequirement(session, requirement("FEAT2"), none, QString(), false, true));
    EXPECT_TRUE(none.isEmpty());
}

TEST_P(RefreshOnTheSample, AProxyRefreshFailureIsLoggedOrRaisedAndLeavesNoEdit) {
    QString dbid = proxyOf("FEAT1");
    // With a new version the refresh reaches SetFieldValue and Validate. No case gets as far as a
    // commit, so the proxy stays outdated and the next case can use it again.
    const auto edited = requirement("FEAT1");
    edited->setName(QStringLiteral("A new version"));
    edited->save();
    // One injected failure and its outcome: either `raised` is the expected error number, or it is
    // 0 and the log is checked for `line` and `lines`.
    struct Case {
        const char* member;
        int32_t number;
        bool log;
        int32_t raised;
        const char* line;  // what the log line holds
        int lines;         // the proxy's identification ends in a line break
    };
    // Error 5103 is logged as a fixed text alone, which gives one line. Error 14012 is logged with
    // the proxy's identification and a line break before it, which gives two.
    const Case cases[] = {
        {"Validate", 5103, true, 0, "could not be read", 1},
        {"Validate", 5103, false, com::kObjectErrorBase | 5103, nullptr, 0},
        {"SetFieldValue", 14012, true, 0, "Proxy record", 2},
        {"SetFieldValue", 14012, false, com::kObjectErrorBase | 14012, nullptr, 0},
    };
    for (const Case& c : cases) {
        // Starts the log anew, so that the line count covers this case only.
        QFile::remove(logFile);
        DovrelFaults::instance().raiseAt(QString::fromLatin1(c.member), 1, c.number);
        bool result = true;
        // A logging case raises nothing and gets an error numbered 0, so the one comparison with
        // c.raised below serves both kinds.
        const com::Error e = c.raised ? common::testing::raised([&] {
            refresh::dvRefreshRequirement(session, requirement("FEAT1"), dbid, QString(), false, true);
        })
                                      : com::Error(0);
        if (!c.raised)
            result = refresh::dvRefreshRequirement(session, requirement("FEAT1"), dbid, logFile, false, true);
        DovrelFaults::instance().clear();
        // The result counts only when logging; where an error is raised, `result` keeps its
        // starting value true.
        EXPECT_FALSE(result && !c.raised) << c.member;
        EXPECT_EQ(e.number(), c.raised) << c.member;
        if (c.raised) {
            EXPECT_TRUE(e.source().contains(QStringLiteral("PlexorLinkStorage.Entry.DVRefreshRequirement"))) << c.member;
        } else {
            ASSERT_EQ(logLines().size(), c.lines) << c.member;
            EXPECT_TRUE(logLines().join(QLatin1Char('\n')).contains(QLatin1String(c.line))) << c.member;
        }
        // Whether the failure was raised or logged, the edit the refresh opened must be closed and
        // none of its values stored.
        EXPECT_FALSE(proxyInEdit(dbid)) << c.member;
        EXPECT_NE(proxyField(dbid, "Name"), QStringLiteral("A new version")) << c.member;
    }
}

TEST_P(RefreshOnTheSample, TheRequirementTakesTheProxysBackReferencesAndKey) {
    // Without setup rows the refresh would touch the proxy key only, since the rows name the link
    // attributes.
    setups();
    const QString dbid = proxyOf("FEAT1");
    setBackReferences(dbid, "Defects_List", QStringLiteral("SAMPL00000012\nSAMPL00000020"));
    setBackReferences(dbid, "EnhancementRequests_list", QStringLiteral("SAMPL00000031"));
    EXPECT_TRUE(ylRefresh("FEAT1", dbid, QString()));
    EXPECT_EQ(stored("FEAT1", QStringLiteral("Defect")), QStringLiteral("SAMPL00000012,SAMPL00000020"));
    EXPECT_EQ(stored("FEAT1", QStringLiteral("EnhancementRequest")), QStringLiteral("SAMPL00000031"));
    EXPECT_EQ(stored("FEAT1", kProxyReference), dbid);
    // The second run compares texts, finds them equal and returns before Save.
    EXPECT_FALSE(ylRefresh("FEAT1", dbid, QString())) << "nothing changed: not saved";

    // Without a proxy every link attribute and the proxy key are emptied.
    EXPECT_TRUE(ylRefresh("FEAT1", QString(), QString()));
    EXPECT_EQ(stored("FEAT1", QStringLiteral("Defect")), QString());
    EXPECT_EQ(stored("FEAT1", QStringLiteral("EnhancementRequest")), QString());
    EXPECT_EQ(stored("FEAT1", kProxyReference), QString());
    EXPECT_FALSE(ylRefresh("FEAT1", QString(), QString()));

    // And back.
    EXPECT_TRUE(ylRefresh("FEAT1", dbid, QString()));
    EXPECT_EQ(stored("FEAT1", kProxyReference), dbid);
}

// A batch leaves alone what refreshesDue calls not due: exactly what the two refreshes would
// not change.
TEST_P(RefreshOnTheSample, RefreshesDueNamesWhatTheRefreshWouldChange) {
    setups();
    const QString first = proxyOf("FEAT1");
    const QString second = proxyOf("FEAT2");
    // FEAT2 always comes with its own proxy, so its answer shows that a change to FEAT1 does not
    // spill over.
    const auto due = [&](const QString& dbid) {
        return refresh::refreshesDue(session, {requirement("FEAT1"), requirement("FEAT2")}, {dbid, second});
    };
    // The proxies' values as the batch reads them with its rows, handed to the check in place of
    // its own read.
    const auto readWithTheRows = [&](const QStringList& labels) {
        // `labels` names the fields and `rows` holds their values in the same order, one row per
        // requirement.
        refresh::KnownProxyValues known{labels, {}};
        const com::Ptr<com::Dispatchable> rows = trackerquery::executed(
            session, trackerschema::kRequirement, QStringList{QStringLiteral("dbid")} + labels,
            {{QStringLiteral("dbid"), trackerquery::kInList,
              com::Variant(com::SafeArray::fromVector(std::vector<com::Variant>{com::Variant(first), com::Variant(second)}))}});
        // Collected by dbid because the query promises no row order; the rows are put into the
        // order of the requirements afterwards.
        QHash<QString, QStringList> byDbid;
        while (com::callMethod(*rows, u"MoveNext").toLong() == 1) {
            QStringList values;
            // Column 1 is the dbid, so the labels start at column 2: with three labels, c runs
            // from 2 to 4.
            for (int32_t c = 2; c <= labels.size() + 1; ++c)
                values << com::callMethod(*rows, u"GetColumnValue", c).toString();
            byDbid.insert(com::callMethod(*rows, u"GetColumnValue", int32_t(1)).toString(), values);
        }
        // The order has to match the requirements handed to refreshesDue, FEAT1 and then FEAT2.
        known.rows = {byDbid.value(first), byDbid.value(second)};
        return known;
    };
    const auto dueFromTheRows = [&](const refresh::KnownProxyValues& known) {
        return refresh::refreshesDue(session, {requirement("FEAT1"), requirement("FEAT2")}, {first, second}, &known);
    };
    // The version and each setup's list field, once.
    EXPECT_EQ(refresh::fieldsDue(session), QStringList({QStringLiteral("Req_Version"), QStringLiteral("Defects_List"),
                                                        QStringLiteral("EnhancementRequests_list")}));
    // Both refreshes run into locals before the ||, so a change made by the first does not skip
    // the second. The dbid is taken by value because dvRefreshRequirement needs a variable it may
    // fill.
    const auto refreshed = [&](const char* tag, QString dbid) {  // both refreshes, in the batch's order
        const bool yl = ylRefresh(tag, dbid, QString());
        const bool dv = refresh::dvRefreshRequirement(session, requirement(tag), dbid, QString(), false, true);
        return yl || dv;
    };
    EXPECT_EQ(due(first), (std::vector<bool>{true, true})) << "no proxy key written yet";
    // Brings both pairs up to date, so that from here on only the change a case makes can be due.
    refreshed("FEAT1", first);
    refreshed("FEAT2", second);
    const auto edit = [&](const QString& label, const QString& text) {
        const auto edited = requirement("FEAT1");
        edited->attrValue(label, 4)->setText(text);
        edited->save();
    };
    // The cases build on one another: each starts from the state the one before left refreshed.
    // The first changes nothing and shows that this starting state is really not due.
    const struct {
        const char* change;
        std::function<void()> make;
        bool due;
    } cases[] = {
        {"nothing", [] {}, false},
        {"back-references in the tracker",
         [&] { setBackReferences(first, "Defects_List", QStringLiteral("SAMPL00000012\nSAMPL00000020")); }, true},
        {"another back-reference list", [&] { setBackReferences(first, "EnhancementRequests_list", QStringLiteral("SAMPL00000031")); },
         true},
        {"a link attribute", [&] { edit(QStringLiteral("Defect"), QStringLiteral("SAMPL00000099")); }, true},
        {"the proxy key", [&] { edit(kProxyReference, QStringLiteral("77")); }, true},
        {"a new version",
         [&] {
             const auto edited = requirement("FEAT1");
             edited->setName(QStringLiteral("Renamed"));
             edited->save();
         },
         true},
    };
    for (const auto& c : cases) {
        c.make();
        // Four checks per case: the forecast, the same forecast from values read beforehand,
        // whether the refreshes really changed something, and that nothing is due afterwards. The
        // third ties the forecast to what the refreshes do.
        EXPECT_EQ(due(first), (std::vector<bool>{c.due, false})) << c.change;
        EXPECT_EQ(dueFromTheRows(readWithTheRows(refresh::fieldsDue(session))), (std::vector<bool>{c.due, false}))
            << c.change << ": from the values read with the rows";
        EXPECT_EQ(refreshed("FEAT1", first), c.due) << c.change;
        EXPECT_EQ(due(first), (std::vector<bool>{false, false})) << c.change << ": refreshed, nothing is due";
    }

    // What cannot be told is due: no dbid, a proxy that does not exist, no session, a setup
    // whose list field the proxies do not have.
    EXPECT_EQ(refresh::refreshesDue(session, {requirement("FEAT1"), requirement("FEAT2")}, {QString(), QStringLiteral("99999")}),
              (std::vector<bool>{true, true}));
    // Without a session the setups cannot be read, so the answer is due and no error is raised.
    EXPECT_EQ(refresh::refreshesDue({}, {requirement("FEAT1")}, {first}), std::vector<bool>{true});
    // Values handed in that lack a field a setup names, or a value, are read again.
    const refresh::KnownProxyValues withTheRows = readWithTheRows(refresh::fieldsDue(session));
    // Lacks the last field altogether: its label and its value in both rows are removed, so the
    // labels and rows still match each other.
    refresh::KnownProxyValues short1 = withTheRows;
    short1.labels.removeLast();
    for (QStringList& row : short1.rows)
        row.removeLast();
    // Keeps all labels, but FEAT1's row is one value short.
    refresh::KnownProxyValues short2 = withTheRows;
    short2.rows.front().removeLast();
    setBackReferences(first, "Defects_List", QStringLiteral("SAMPL00000077"));  // since the values were read
    // The list changed after the values were read. The incomplete sets make refreshesDue read
    // again and find FEAT1 due.
    for (const refresh::KnownProxyValues* known : {&short1, &short2})
        EXPECT_EQ(dueFromTheRows(*known), (std::vector<bool>{true, false}));
    // The complete set still holds the old list, so the answer is "not due"; this shows that no
    // second read takes place.
    EXPECT_EQ(dueFromTheRows(withTheRows), (std::vector<bool>{false, false})) << "the values handed in stand";
    commitRecord(*session, trackerschema::kSetup,
                 {{"YLReqTypeGUID", requirement("FEAT1")->reqType()->guid()}, {"DVBackReqListAttName", QStringLiteral("No_Such_List")},
                  {"YLAttrGUID", attrGuid("Defect")}});
    // Both requirements are of the type the new setup names, so the unreadable list makes both
    // due. Values handed in do not help, as they have no such field.
    EXPECT_EQ(due(first), (std::vector<bool>{true, true}));
    EXPECT_EQ(dueFromTheRows(withTheRows), (std::vector<bool>{true, true}));
}

TEST_P(RefreshOnTheSample, ARequirementRefreshFailureIsLoggedOrRaised) {
    setups();
    const QString dbid = proxyOf("FEAT1");
    setBackReferences(dbid, "Defects_List", QStringLiteral("SAMPL00000012"));
    setBackReferences(dbid, "EnhancementRequests_list", QStringLiteral("SAMPL00000031"));

    // Kept to show later that the row after the failure left this attribute alone.
    const QString enhancements = stored("FEAT1", QStringLiteral("EnhancementRequest"));
    // The second row cannot be read: one line, the first row and the proxy key are refreshed.
    DovrelFaults::instance().raiseAt(QStringLiteral("MoveNext"), 2, 14012, QStringLiteral("row refused"));
    // True despite the failure, because the first row's Defect list and the proxy key did change
    // and were saved.
    EXPECT_TRUE(ylRefresh("FEAT1", dbid, logFile));
    DovrelFaults::instance().clear();
    // One failure gives two lines: the requirement's tag and project file, then the error text.
    ASSERT_EQ(logLines().size(), 2);
    EXPECT_TRUE(logLines().at(1).contains(QStringLiteral("row refused")));
    EXPECT_TRUE(logLines().at(0).contains(requirement("FEAT1")->tag(2))) << logLines().at(0).toStdString();
    EXPECT_EQ(stored("FEAT1", QStringLiteral("Defect")), QStringLiteral("SAMPL00000012"));
    EXPECT_EQ(stored("FEAT1", QStringLiteral("EnhancementRequest")), enhancements);
    EXPECT_EQ(stored("FEAT1", kProxyReference), dbid);

    // Without a log file the tracker's own error is raised.
    DovrelFaults::instance().raiseAt(QStringLiteral("MoveNext"), 2, 14012, QStringLiteral("row refused"));
    // With an empty log file name the same fault comes out as an error, with its own number and
    // text and the refresh named in its source.
    const com::Error e = common::testing::raised([&] { ylRefresh("FEAT1", dbid, QString()); });
    DovrelFaults::instance().clear();
    EXPECT_EQ(e.number(), com::kObjectErrorBase | 14012);
    EXPECT_EQ(e.description(), QStringLiteral("row refused"));
    EXPECT_TRUE(e.source().contains(QStringLiteral("PlexorLinkStorage.Entry.YLRefreshRequirement")));

    // A refused save is no change.
    setBackReferences(dbid, "Defects_List", QStringLiteral("SAMPL00000044"));
    // Removes the earlier entries, so the two lines counted below come from the refused save.
    QFile::remove(logFile);
    // Set on `project`, the object requirement() reads from by default, so the Save inside the
    // refresh is the call that is refused.
    project->faults().refuseSaves(repository::modelerr::TextRuleRefused, QStringLiteral("save refused"));
    EXPECT_FALSE(ylRefresh("FEAT1", dbid, logFile));
    EXPECT_EQ(logLines().size(), 2);
    EXPECT_EQ(common::testing::raised([&] { ylRefresh("FEAT1", dbid, QString()); }).number(),
              repository::modelerr::TextRuleRefused);
    project->faults().allowSaves();
    // Read by another project object, this shows that the new list never reached the database.
    EXPECT_EQ(stored("FEAT1", QStringLiteral("Defect")), QStringLiteral("SAMPL00000012"));
}

// Runs the tests above once per engine, with the engine's label in the test name.
INSTANTIATE_TEST_SUITE_P(, RefreshOnTheSample, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace plexorlinkstorage
