// The upgrade of 1,000 defects with three old links each (SQLite sample and tracker) through
// the real engine, beside a plain run of the tracker calls the upgrade makes for as many
// records (the stand-in's share): the records read, the old records given their GUIDs, the
// proxies looked up, the lists rewritten and the purge query, without engine and repository;
// and beside its floor: those calls with the engine's own proxy lookup per link, and each link
// stored in its requirement's link attribute and saved through the model, the plainest way.
#include "program.h"
#include "upgrademodule.h"

#include "featuresetup_testing.h"

#include "testing/testmodule.h"

#include "dovrel/admin/adminproject.h"
#include "dovrel/admin/heskrepository.h"
#include "dovrel/dovrelentity.h"
#include "dovrel/testing/trackerfixture.h"
#include "dovrel/trackerschema.h"
#include "linklist.h"
#include "repository/model/attrvalue.h"
#include "repository/model/project.h"
#include "repository/database/database.h"
#include "repository/model/requirement.h"
#include "repository/model/testing/samplemodel.h"
#include "testing/ratiobenchmark.h"
#include "testing/regsvr.h"
#include "testing/testenvironment.h"
#include "ui/form.h"
#include "ui/testing/harness.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

namespace trackerschema = dovrel::trackerschema;
using dovrel::testing::commitRecord;
using dovrel::testing::fieldText;

// Each benchmark builds two sets of this size, one to upgrade and one for the baseline. At three
// old records a defect, a world holds 2,000 defects and 6,000 old records.
constexpr int kRecords = 1000;
const QString kAdminName = QStringLiteral("Sample Administration");
const QString kList = QStringLiteral("Requirements_List");
const QString kLinkAttribute = QStringLiteral("Defect");
constexpr int32_t kByLabel = 4;
const QString kDatabase = QStringLiteral("CQ");

// Members are initialised in the order they stand, and some need an earlier one: session logs on
// to tracker, and adminFile is a path inside folder. Destruction runs the other way, so project
// and session are released before the databases they came from.
struct UpgradeWorld {
    repository::testing::SampleModel sample{repository::Engine::SQLite};
    dovrel::testing::TrackerFixture tracker{repository::Engine::SQLite};
    com::Ptr<dovrel::DovrelSession> session = tracker.logon();
    QTemporaryDir folder;
    QString adminFile = folder.filePath(QStringLiteral("Sample.adm"));
    QStringList guids;
    QStringList keys;
    com::Ptr<repository::Project> project;

    // The name kAdminName ties the parts together: it stands in the administration file, in the
    // requirement project's own row, in both tracker records and in the defects to upgrade. The
    // order matters too, since the feature setup is saved last, with the open project and the
    // tracker records in place.
    UpgradeWorld() {
        trackerschema::addUser(tracker.store(), QStringLiteral("admin"), QString(), false);
        dovrel::admin::AdminProject::write(adminFile, {kAdminName, sample.mainPath(), QStringLiteral("CQ"),
                                                       dovrel::testing::TrackerFixture::kSet, {}});
        dovrel::admin::HeskProject::writeRepositoryProjects(adminFile, {{kAdminName, sample.mainPath()}});
        // Written straight to the database before sample.open(), so the project is opened with the
        // value in place. The text names the administration file and the project in it behind
        // bars, as in "clsid:{...}:|<folder>/Sample.adm|Sample Administration".
        sample.mainDatabase().run(QStringLiteral("UPDATE VLPROJECTS SET VIZU = ? WHERE ID = ?"),
                                  {QStringLiteral("clsid:{6B2C1A55-0000-4000-8000-00000000AD01}:|%1|%2").arg(adminFile, kAdminName),
                                   sample.main().project.projectKey});
        project = sample.open();
        commitRecord(*session, trackerschema::kRepositoryProject,
                     {{"Name", kAdminName}, {"KA_Project_Path", adminFile}, {"YLProjectPath", sample.mainPath()}});
        commitRecord(*session, QStringLiteral("repoproject"), {{"Name", kAdminName}, {"QK_Repo", QStringLiteral("SAMPLE")}});
        const auto feature = [&](const char* tag) {
            return project->getRequirement(sample.main().requirements.value(QString::fromLatin1(tag)), 1);
        };
        QString error;
        // A world without its setup would give a meaningless time, so the process ends here
        // instead of measuring it.
        if (!plexorintegration::testing::saveFeatureSetup(session, project, feature("FEAT1"), sample.mainPath(), error))
            qFatal("setup not saved: %s", qPrintable(error));
        // guids and keys are filled in one order, so entry i of both belongs to the same feature.
        // The baseline relies on this when it gives the i-th old record of a defect the i-th GUID.
        for (const char* tag : {"FEAT1", "FEAT2", "FEAT3"}) {
            guids << feature(tag)->guid();
            keys << QString::number(sample.main().requirements.value(QString::fromLatin1(tag)));
        }
    }
    // `count` defects of the repository project, each naming three old records.
    QStringList defects(int count, const QString& repoProject) {
        QStringList ids;
        for (int i = 0; i < count; ++i) {
            QStringList old;
            // Every defect gets old records of its own, even though all defects name the same
            // three features. They carry only "Req_ID" and no "Req_GUID", which is what makes them
            // old.
            for (const QString& key : keys)
                old << fieldText(*commitRecord(*session, trackerschema::kRequirement, {{"Req_ID", key}}), QStringLiteral("dbid"));
            // The list field takes one dbid per line, while the defect itself is handed back by
            // its id, which the baseline later passes to getEntity.
            ids << fieldText(*commitRecord(*session, trackerschema::kDefect,
                                           {{"Headline", QStringLiteral("D")}, {"RepoProject", repoProject}, {"Requirements_List", old.join(u'\n')}}),
                             QStringLiteral("id"));
        }
        return ids;
    }
};

// What the upgrade asks of the tracker for one record, with the requirement side left out.
void trackerCallsOfOneRecord(dovrel::DovrelSession& session, const QString& id, const QStringList& guids) {
    const auto record = session.getEntity(trackerschema::kDefect, id);
    // The whole list is copied out before anything is edited, since the entries are needed twice:
    // to find the old records and to delete them from the list. The array's own bounds are used,
    // and the upper one is inclusive.
    const com::Variant list = com::callMethod(*com::callMethod(*record, u"GetFieldValue", kList).toObject(), u"GetValueAsList");
    QStringList old;
    for (int32_t i = list.toArray().lowerBound(); i <= list.toArray().upperBound(); ++i)
        old << list.toArray().get(i).toString();
    QStringList proxies;
    for (qsizetype i = 0; i < old.size(); ++i) {
        // Entry i is paired with guids[i], so a defect may not hold more entries than there are
        // GUIDs; the defects made here hold exactly three.
        const auto oldRecord = session.getEntity(trackerschema::kRequirement, old.at(i));
        session.editEntity(oldRecord, QStringLiteral("Modify"));
        com::callMethod(*oldRecord, u"SetFieldValue", QStringLiteral("Req_GUID"), guids.at(i));
        // An empty answer from Validate means the change may be committed; any text sends the
        // record to Revert, which ends the edit without it. As the tracker keeps the GUID unique,
        // one record at most of the thousand made for a feature can hold it, and the query below
        // finds that holder for all of them.
        if (com::callMethod(*oldRecord, u"Validate").toString().isEmpty())
            com::callMethod(*oldRecord, u"Commit");
        else
            com::callMethod(*oldRecord, u"Revert");
        const auto query = session.buildQuery(trackerschema::kRequirement);
        com::callMethod(*query, u"BuildField", QStringLiteral("dbid"));
        com::callMethod(*com::callMethod(*query, u"BuildFilterOperator", int32_t(1)).toObject(), u"BuildFilter",
                        QStringLiteral("Req_GUID"), int32_t(1), guids.at(i));
        // Execute has to come before the first MoveNext, which answers 1 as long as it reaches a
        // row. Column 1 is the dbid, the one field the query was built with.
        const auto results = session.buildResultSet(query);
        com::callMethod(*results, u"Execute");
        while (com::callMethod(*results, u"MoveNext").toLong() == 1)
            proxies << com::callMethod(*results, u"GetColumnValue", int32_t(1)).toString();
    }
    // The old entries go before the proxies are added, because an old record can itself be the
    // proxy. With A and B in the list and A the holder of the GUID, deleting both and adding A
    // leaves A; adding first would let the deletion take A out again.
    session.editEntity(record, QStringLiteral("Modify"));
    for (const QString& entry : old)
        com::callMethod(*record, u"DeleteFieldValue", kList, entry);
    for (const QString& proxy : proxies)
        com::callMethod(*record, u"AddFieldValue", kList, proxy);
    if (com::callMethod(*record, u"Validate").toString().isEmpty())
        com::callMethod(*record, u"Commit");
}

// The engine's share of a link, the plainest way: its proxy looked up by GUID, and the record's
// id stored in the requirement's link attribute, saved at once.
void linkCallsOfOneRecord(dovrel::DovrelSession& session, const QString& id, const QStringList& guids,
                          const std::vector<com::Ptr<repository::Requirement>>& features, QStringList& texts) {
    // guids, features and texts run in parallel, one entry per feature. The GUIDs must already be
    // committed in the tracker for the lookup to find a row, so this is called after
    // trackerCallsOfOneRecord.
    for (qsizetype i = 0; i < guids.size(); ++i) {
        const auto query = session.buildQuery(trackerschema::kRequirement);
        com::callMethod(*query, u"BuildField", QStringLiteral("dbid"));
        com::callMethod(*com::callMethod(*query, u"BuildFilterOperator", int32_t(1)).toObject(), u"BuildFilter",
                        QStringLiteral("Req_GUID"), int32_t(1), guids.at(i));
        const auto results = session.buildResultSet(query);
        com::callMethod(*results, u"Execute");
        // The value is fetched and dropped: only the cost of the call counts here.
        while (com::callMethod(*results, u"MoveNext").toLong() == 1)
            com::callMethod(*results, u"GetColumnValue", int32_t(1));
        repository::Requirement& feature = *features[size_t(i)];
        // The new text is kept for the next record, so the list grows through the run without
        // being read back. Each link has its own save, three per record and 3,000 in all.
        texts[i] = plexorlinkstorage::storeLink(texts.at(i), id, kDatabase);
        feature.attrValue(kLinkAttribute, kByLabel)->setText(texts.at(i));
        feature.save();
    }
}

// The logon windows of a run, answered.
void answerLogons(ui::testing::Harness& harness) {
    harness.whenShown(QStringLiteral("frmDovrelLogon"), [&harness](ui::Form& form) {
        harness.type(form, QStringLiteral("txtUser"), QStringLiteral("alice"));
        harness.type(form, QStringLiteral("txtPassword"), dovrel::testing::TrackerFixture::kPassword);
        harness.click(form, QStringLiteral("cmdOK"));
    });
    // Registered twice, one handler for each YLLogon window.
    for (int i = 0; i < 2; ++i)
        harness.whenShown(QStringLiteral("YLLogon"), [&harness](ui::Form& form) {
            harness.type(form, QStringLiteral("txtUserName"), QStringLiteral("admin"));
            harness.click(form, QStringLiteral("cmdOK"));
        });
}

void Upgrade1000RecordsWithThreeOldLinks(benchmark::State& state) {
    UpgradeWorld world;
    world.defects(kRecords, kAdminName);
    // No tracker record or administration project made by UpgradeWorld has this name. The upgrade
    // therefore passes these defects over, and the baseline finds their old lists whole.
    const QStringList plain = world.defects(kRecords, QStringLiteral("Plain Baseline"));  // never upgraded
    ui::testing::Harness harness;
    answerLogons(harness);
    // Starts as a failure, so that a run that never took place is reported too.
    int exitCode = -1;
    vl::benchmarking::compareWithBaseline(
        state, kRecords,
        [&] {
            // The console functions drop their text and the wait returns at once, which keeps
            // output and pauses out of the time.
            exitCode = plexorupgrade::run({world.adminFile}, {[](const QString&) { return true; }, [] {}, [](const QString&) {}});
        },
        [&] {
            // The logon is inside the measured call, as the upgrade's own logons are inside the
            // other.
            const auto other = world.tracker.logon(QStringLiteral("bob"));
            for (const QString& id : plain)
                trackerCallsOfOneRecord(*other, id, world.guids);
        },
        vl::benchmarking::Timing::Wall);
    if (exitCode != 0)
        state.SkipWithError("the upgrade did not complete");
    // The counters exist only after compareWithBaseline has run, and hold seconds per record. With
    // 0.005 and 0.002 the line prints 5.0 s, 2.0 s, a ratio of 2.5 and a share of 40%.
    const double perRecord = state.counters["project"];
    const double plainPerRecord = state.counters["baseline"];
    std::printf("upgrade of %d records: %.1f s; the same tracker calls alone: %.1f s (ratio %.1f, the stand-in's share %.0f%%)\n",
                kRecords, perRecord * kRecords, plainPerRecord * kRecords, perRecord / plainPerRecord,
                100.0 * plainPerRecord / perRecord);
}

// One iteration, because the upgrade uses up its input: a second pass over the same world would
// meet links already upgraded.
BENCHMARK(Upgrade1000RecordsWithThreeOldLinks)->Unit(benchmark::kMillisecond)->Iterations(1);

void Upgrade1000RecordsBesideItsOwnCalls(benchmark::State& state) {
    UpgradeWorld world;
    world.defects(kRecords, kAdminName);
    const QStringList plain = world.defects(kRecords, QStringLiteral("Plain Baseline"));  // never upgraded
    QStringList texts;  // each link list as the upgrade found it: the floor's lists grow alike
    // Read before the upgrade runs; afterwards each list would already hold a thousand links, and
    // the floor would start from longer texts than the upgrade did.
    for (const QString& guid : world.guids)
        texts << world.project->getRequirement(guid, 9, 2, 0)->attrValue(kLinkAttribute, kByLabel)->text();
    ui::testing::Harness harness;
    answerLogons(harness);
    int exitCode = -1;
    vl::benchmarking::compareWithBaseline(
        state, kRecords,
        [&] {
            exitCode = plexorupgrade::run({world.adminFile}, {[](const QString&) { return true; }, [] {}, [](const QString&) {}});
        },
        [&] {
            const auto other = world.tracker.logon(QStringLiteral("bob"));
            // The features as the upgrade left them, in a project opened after it.
            const auto project = world.sample.open();
            // Fetched once for the whole run and in the order of world.guids, which
            // linkCallsOfOneRecord needs to match feature, GUID and text by index.
            std::vector<com::Ptr<repository::Requirement>> features;
            for (const QString& guid : world.guids)
                features.push_back(project->getRequirement(guid, 9, 2, 0));
            for (const QString& id : plain) {
                trackerCallsOfOneRecord(*other, id, world.guids);
                linkCallsOfOneRecord(*other, id, world.guids, features, texts);
            }
        },
        vl::benchmarking::Timing::Wall);
    if (exitCode != 0)
        state.SkipWithError("the upgrade did not complete");
}
BENCHMARK(Upgrade1000RecordsBesideItsOwnCalls)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    testing_env::prepare();
    QApplication application(argc, argv);
    qunsetenv("VL_RESOURCE_ECHO");
    common::testing::registerComponents();
    for (const char* library : {VL_LIB_PLEXORLINKSTORAGE, VL_LIB_DOVREL, VL_LIB_PLEXORINTEGRATION, VL_LIB_KADMINSERVER,
                                VL_LIB_HESKEXTENSION, VL_LIB_VLREQUIREMENTGUI})
        testing_env::regsvr({QString::fromUtf8(library)});
    // QApplication and the benchmark library each take their own options out of argc and argv. The
    // benchmarks run while application is alive, since the upgrade's logons are windows.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
