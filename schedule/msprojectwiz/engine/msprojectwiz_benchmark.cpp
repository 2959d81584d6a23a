// The refresh's report step and its real run over 5,000 linked tasks with 10 mappings (half of
// the tasks differing in three of them), the schedule application in its own process, beside
// the same comparisons on the schedule file read directly and the proxies' values fetched by one
// query, and the real run beside its floor ("floor": that comparison with the schedule calls
// and the writes the run must make, done plainly); the requirement view of 5,000 requirements with 2,000 linked tasks beside the same
// rows made from two queries and the schedule file. The real run also runs at a quarter of the
// tasks, for its growth; each of its runs starts from a fresh fixture, since a run applies the
// differences it finds.

#include "clsattrmapper.h"
#include "clswizardutil.h"
#include "standinschedule.h"
#include "stepoperations.h"
#include "tasklinks.h"
#include "testwizardwindow.h"
#include "tracelists.h"
#include "wizardstate.h"

#include "office/project/mspdifile.h"
#include "repository/database/database.h"
#include "repository/database/rowview.h"
#include "repository/model/testing/samplemodel.h"
#include "testing/ratiobenchmark.h"
#include "testing/testmodule.h"
#include "testing/textfile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

using namespace msprojectwiz;
using com::LateBound;

constexpr int kTasks = 5000;
constexpr int kGrowthFactor = 4;
constexpr int kViewRequirements = 5000;
constexpr int kViewLinkedTasks = 2000;
constexpr int kSlotFieldBase = 188743680;
constexpr int kScheduleNumber = 1;
constexpr int32_t kByPrefix = 4;
constexpr int32_t kByLabel = 4;
const QString kFloorVersion = QStringLiteral("floor");
// The mapped task fields with attributes of their own, and the three that differ on odd tasks.
constexpr int kMappedFields[] = {24, 25, 49, 29, 36, 35, 5};
constexpr int kDifferingFields[] = {24, 25, 49};

// A mapped value of a task's proxy; the task's own differs on odd tasks in three fields.
QString proxyValue(int field, int task) { return QStringLiteral("%1-%2").arg(field).arg(task); }
QString taskValue(int field, int task) {
    const bool differs = task % 2 == 1 && std::find(std::begin(kDifferingFields), std::end(kDifferingFields), field) !=
                                              std::end(kDifferingFields);
    return proxyValue(field, task) + (differs ? QStringLiteral("x") : QString());
}

struct Fixture {
    explicit Fixture(int taskCount) : tasks(taskCount) {
        common::testing::registerComponents();
        project = LateBound(model.open());
        activate();
        window.setLocation(model.mainPath());
        const auto started = std::chrono::steady_clock::now();

        clsAttrMapper setup;
        setup.Load();
        if (!setup.SetupMapping(project))
            throw std::runtime_error("mapping set-up failed");
        for (const clsAttrMapping& mapping : setup.m_attrMapping) {
            labels.insert(mapping.m_FieldID.toInt(), mapping.m_reqName);
            if (mapping.m_FieldID.toInt() >= 0)
                fieldAttrs.emplace_back(mapping.m_FieldID.toInt(), mapping.m_reqId);
        }
        project.object("ReqTypes").call("Add", QStringLiteral("Bench requirements"), QStringLiteral("BR"),
                                        com::Variant::missing(), com::Variant::missing(), com::Variant::missing(),
                                        com::Variant::missing(), com::Variant::missing(), com::Variant::missing());
        benchType = project.object("ReqTypes").object("Item", QStringLiteral("BR"), kByPrefix).get("Key").toLong();

        schedulePath = QFileInfo(QDir(folder.path()).filePath(QStringLiteral("bench.xml"))).absoluteFilePath();
        std::vector<int32_t> requirementKeys;
        for (int i = 0; i < kViewRequirements; ++i) {
            const LateBound requirement = project.object("CreateRequirement", QStringLiteral("Bench %1").arg(i),
                                                         QStringLiteral("Bench text %1").arg(i), QStringLiteral("BR"),
                                                         kByPrefix, QString(), QString(), 0, 0);
            requirement.call("Save");
            requirementKeys.push_back(requirement.get("Key").toLong());
        }
        const LateBound other = project.object("GetRequirement", model.main().requirementKeys.front(), 1);
        clsWizardUtil util;
        QByteArray xml = "<?xml version=\"1.0\"?><Project xmlns=\"http://schemas.microsoft.com/project\"><Tasks>";
        for (int i = 1; i <= tasks; ++i) {
            const QString name = QStringLiteral("T%1").arg(i);
            const LateBound proxy = util.CreateProxyReq(project, name);
            const LateBound values = proxy.object("AttrValues");
            values.object("Item", labels.value(86), kByLabel).let("Text", QString::number(i));
            values.object("Item", labels.value(-1), kByLabel).let("Text", schedulePath);
            for (int field : kMappedFields)
                values.object("Item", labels.value(field), kByLabel).let("Text", proxyValue(field, i));
            proxy.call("Save");
            util.SetupTraceToRelation(i <= kViewLinkedTasks ? project.object("GetRequirement", requirementKeys[size_t(i - 1)], 1)
                                                             : other,
                                      proxy, false);
            xml += "<Task><UID>" + QByteArray::number(i) + "</UID><ID>" + QByteArray::number(i) + "</ID><Name>" +
                   name.toUtf8() + "</Name><OutlineNumber>" + QByteArray::number(i) + "</OutlineNumber>";
            const auto slot = [&](int field, const QString& value) {
                xml += "<ExtendedAttribute><FieldID>" + QByteArray::number(kSlotFieldBase + field) + "</FieldID><Value>" +
                       value.toUtf8() + "</Value></ExtendedAttribute>";
            };
            slot(taskfield::kProxyKey, QString::number(proxy.get("Key").toLong()));
            slot(taskfield::kProjectKey, QString::number(project.get("Key").toLong()));
            slot(taskfield::kProjectPath, window.txtLocation());
            for (int field : kMappedFields)
                slot(field, taskValue(field, i));
            xml += "</Task>";
        }
        xml += "</Tasks></Project>";
        testing_env::writeFile(schedulePath, xml);
        schedule.app.call("FileOpen", schedulePath);
        std::fprintf(stderr, "set-up: %d tasks and proxies, %d requirements in %.1f s\n", tasks, kViewRequirements,
                     std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    }

    // The wizard's state points at this fixture's project, window and schedule.
    void activate() {
        ScheduleWizardState& state = wizardState();
        state.window = &window;
        state.project = project;
        state.title = resourceText(8100);
        state.msProject = schedule.app;
    }

    // The plain way: the file read directly, the proxies' values by one query, compared in memory.
    int plainDifferences() {
        office::project::Schedule read(kScheduleNumber);
        office::project::readMspdi(schedulePath, read);
        QHash<int32_t, QHash<int32_t, QString>> values;  // requirement -> attribute -> value
        model.mainDatabase().forEachRow(
            QStringLiteral("SELECT REQUIREMENTID, FIELDID, FIELDVALUE FROM VLUSERDEFINEDFIELDVALUES"), {},
            [&](const repository::RowView& row) { values[row.text(0).toInt()].insert(row.text(1).toInt(), row.text(2)); });
        int differences = 0;
        for (int r = 1; r <= read.rowCount(); ++r) {
            const office::project::TaskRow& task = read.row(r);
            const auto proxyKey = task.slotTexts.find(taskfield::kProxyKey);
            if (proxyKey == task.slotTexts.end())
                continue;
            const QHash<int32_t, QString> proxy = values.value(proxyKey->second.toInt());
            for (int field : kMappedFields) {
                const auto slot = task.slotTexts.find(field);
                const QString text = slot == task.slotTexts.end() ? QString() : slot->second;
                bool same = false;
                for (const QString& value : proxy)
                    same |= value == text;
                differences += !same;
            }
        }
        return differences;
    }

    // The least the real run must do: the plain comparison; the schedule calls its result needs
    // (each row's task, name and link, each mapped field, the file's name once, each proxy's
    // task by its id); and its writes the plainest way, prepared statements in one transaction:
    // a version and a history row per proxy, each differing value. Rolled back, so that the
    // real run still finds the differences.
    void floorRun() {
        plainDifferences();
        office::project::Schedule read(kScheduleNumber);
        office::project::readMspdi(schedulePath, read);
        const LateBound tasks = schedule.app.object("ActiveProject").object("Tasks");
        const int32_t rows = tasks.get("Count").toLong();
        for (int32_t row = 1; row <= rows; ++row) {
            const LateBound task = tasks.object("Item", row);
            task.get("Name");
            task.get("GetField", taskfield::kProxyKey);
            for (const auto& [field, attr] : fieldAttrs)
                task.get("GetField", field);
        }
        schedule.app.object("ActiveProject").get("FullName");
        for (int r = 1; r <= read.rowCount(); ++r)
            tasks.object("UniqueID", QString::number(read.row(r).uid));

        repository::Database& db = model.mainDatabase();
        QHash<int32_t, QHash<int32_t, QString>> values;  // requirement -> attribute -> value
        db.forEachRow(QStringLiteral("SELECT REQUIREMENTID, FIELDID, FIELDVALUE FROM VLUSERDEFINEDFIELDVALUES"), {},
                      [&](const repository::RowView& row) { values[row.integer(0, 0)].insert(row.integer(1, 0), row.text(2)); });
        const QVariant now = QDateTime::currentDateTimeUtc();
        repository::Transaction work(db);
        for (int r = 1; r <= read.rowCount(); ++r) {
            const office::project::TaskRow& task = read.row(r);
            const auto proxyKey = task.slotTexts.find(taskfield::kProxyKey);
            if (proxyKey == task.slotTexts.end())
                continue;
            const int32_t proxy = proxyKey->second.toInt();
            const QHash<int32_t, QString> stored = values.value(proxy);
            for (const auto& [field, attr] : fieldAttrs) {
                const auto slot = task.slotTexts.find(field);
                if (slot != task.slotTexts.end() && stored.value(attr) != slot->second)
                    db.run(QStringLiteral("UPDATE VLUSERDEFINEDFIELDVALUES SET FIELDVALUE = ? WHERE REQUIREMENTID = ? AND FIELDID = ?"),
                           {slot->second, proxy, attr});
            }
            db.run(QStringLiteral("UPDATE VLREQUIREMENTS SET VERSIONNUMBER = ?, VERSIONDATETIME = ? WHERE ID = ?"),
                   {kFloorVersion, now, proxy});
            db.run(QStringLiteral("INSERT INTO VLREQUIREMENTHISTORY (ID, VERSIONNUMBER, VERSIONLABEL, VERSIONUSERID, "
                                  "VERSIONDATETIME, VERSIONREASON, FLAGS, OVERFLOWIND) VALUES (?, ?, '', 0, ?, '', 0, 0)"),
                   {proxy, kFloorVersion, now});
        }
    }

    // The plain requirement view: the type's requirements, their traces to proxies, the file.
    int plainViewRows() {
        office::project::Schedule read(kScheduleNumber);
        office::project::readMspdi(schedulePath, read);
        QHash<int32_t, int32_t> linkedTasks;  // proxy -> task uid
        for (int r = 1; r <= read.rowCount(); ++r)
            if (const auto key = read.row(r).slotTexts.find(taskfield::kProxyKey); key != read.row(r).slotTexts.end())
                linkedTasks.insert(key->second.toInt(), read.row(r).uid);
        QHash<int32_t, int> tasksOf;
        model.mainDatabase().forEachRow(QStringLiteral("SELECT REQUIREMENTID, TOID FROM VLTORELATIONSHIPS"), {},
                                        [&](const repository::RowView& row) {
                                            if (linkedTasks.contains(row.text(1).toInt()))
                                                ++tasksOf[row.text(0).toInt()];
                                        });
        QStringList rows;
        const QVariant type(benchType);
        model.mainDatabase().forEachRow(
            QStringLiteral("SELECT ID, TAG, REQUIREMENTNAME FROM VLREQUIREMENTS WHERE REQUIREMENTTYPEID = ?"),
            std::span<const QVariant>(&type, 1),
            [&](const repository::RowView& row) {
                rows.append(row.text(1) + QStringLiteral(": ") + row.text(2));
                for (int t = 0; t < tasksOf.value(row.text(0).toInt()); ++t)
                    rows.append(QStringLiteral("task"));
            });
        return int(rows.size());
    }

    int tasks = 0;
    repository::testing::SampleModel model{repository::Engine::SQLite};
    LateBound project;
    enginetesting::TestWizardWindow window;
    enginetesting::StandInSchedule schedule;
    QTemporaryDir folder;
    QString schedulePath;
    QHash<int, QString> labels;
    std::vector<std::pair<int, int32_t>> fieldAttrs;  // the mapped task fields and their attributes
    int32_t benchType = 0;
};

Fixture& fixture() {
    static const std::unique_ptr<Fixture> made = std::make_unique<Fixture>(kTasks);
    made->activate();
    return *made;
}

// Runs first, before the kept fixture is made: its own fixture's schedule application ends with it.
void RealRun(benchmark::State& state) {
    // The run's own fixture starts from a fresh state; the kept fixture's comes back after it.
    const ScheduleWizardState kept = wizardState();
    wizardState() = ScheduleWizardState();
    Fixture f(int(state.range(0)));
    wizardState().action = WizardAction::Refresh;
    modReqMSPrj::PrepForSyncReportStep();
    const double floorStart = vl::benchmarking::secondsNow(vl::benchmarking::Timing::Wall);
    f.floorRun();
    const double floor = vl::benchmarking::secondsNow(vl::benchmarking::Timing::Wall) - floorStart;
    int32_t outcome = 0;
    vl::benchmarking::compareWithBaseline(
        state, 1, [&] { outcome = modReqMSPrj::ExecuteSyncAction(true); }, [&] { f.plainDifferences(); },
        vl::benchmarking::Timing::Wall);
    state.counters["result"] = outcome;
    state.counters["floor"] = floor;
    wizardState() = kept;
}
BENCHMARK(RealRun)
    ->ArgName("tasks")
    ->Arg(kTasks / kGrowthFactor)
    ->Arg(kTasks)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

void ReportStep5000Tasks(benchmark::State& state) {
    Fixture& f = fixture();
    int plain = 0;
    vl::benchmarking::compareWithBaseline(
        state, 1,
        [&] {
            wizardState().action = WizardAction::Refresh;
            modReqMSPrj::PrepForSyncReportStep();
        },
        [&] { plain = f.plainDifferences(); }, vl::benchmarking::Timing::Wall);
    state.counters["differences"] = plain;
    state.counters["reportLines"] = double(f.window.report().count(QStringLiteral("\r\n")));
}
BENCHMARK(ReportStep5000Tasks)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

void RequirementView5000With2000Tasks(benchmark::State& state) {
    Fixture& f = fixture();
    f.window.queryType = f.benchType;
    f.window.query = QStringLiteral("ReqType.Key(%1) %1.Criteria(-16=0)").arg(f.benchType);
    f.window.fullQuery = QStringLiteral("ReqType.Key(%1)").arg(f.benchType);
    int plain = 0;
    vl::benchmarking::compareWithBaseline(
        state, 1, [&] { modReqMSPrj::PopulateTListForReqView(); }, [&] { plain = f.plainViewRows(); },
        vl::benchmarking::Timing::Wall);
    state.counters["rows"] = f.window.traceRows().itemCount();
    state.counters["plainRows"] = plain;
}
BENCHMARK(RequirementView5000With2000Tasks)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
