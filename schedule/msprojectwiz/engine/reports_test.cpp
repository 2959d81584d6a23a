// The change reports of the refresh against golden files, with the resource texts echoed as
// their numbers: labels, a task whose proxy is gone, a proxy whose task is gone, unlinked rows,
// a proxy of another schedule, both directions.

#include "clswizardutil.h"
#include "scheduleprojecttest.h"
#include "stepoperations.h"

#include "testing/textfile.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using namespace msprojectwiz;
using com::LateBound;

// Every resource text as its number ("R<id>"), so that the reports show structure, not wording.
class EchoTexts : public ::testing::Environment {
public:
    void SetUp() override { qputenv("VL_RESOURCE_ECHO", "1"); }
};
[[maybe_unused]] ::testing::Environment* const kEchoTexts = ::testing::AddGlobalTestEnvironment(new EchoTexts);

class VlMSProjectWizReports : public enginetesting::ScheduleProjectTest {
protected:
    void SetUp() override {
        enginetesting::ScheduleProjectTest::SetUp();
        schedule.open({{QStringLiteral("REQ12: Design the parser"), {}},
                       {QStringLiteral(":Test"), {}},
                       {QStringLiteral("Build"), {}},
                       {QStringLiteral("Gone"), {}},
                       {QStringLiteral("Elsewhere"), {}},
                       {QStringLiteral("Zero"), {}},
                       {QStringLiteral("Blank"), {}}});
        schedule.control.call("Select", QStringLiteral("1,2,3,4,5"));
        window.selectedReqs = {model.main().requirementKeys.front()};
        window.setCurrentStep(6);
        ASSERT_EQ(modReqMSPrj::ExecuteCreateTraceAction(), 31);
        // Unlinked rows whose other link fields are set.
        for (const auto& [row, text] : {std::pair{6, QStringLiteral("0")}, std::pair{7, QStringLiteral("  ")}}) {
            schedule.task(row).call("SetField", taskfield::kProxyKey, text);
            schedule.task(row).call("SetField", taskfield::kProjectKey, QStringLiteral("7"));
            schedule.task(row).call("SetField", taskfield::kProjectPath, window.txtLocation());
        }
        // The proxy of "Build" deleted; "Gone" deleted from the schedule; the proxy of
        // "Elsewhere" names the schedule's path in other letter case.
        requirement(field(3, taskfield::kProxyKey).toInt()).call("Delete");
        const LateBound elsewhere = requirement(field(5, taskfield::kProxyKey).toInt());
        elsewhere.object("AttrValues").object("Item", QStringLiteral("MSProjectFileName"), 4).let("Text", otherCase());
        elsewhere.call("Save");
        schedule.task(4).call("Delete");
        wizardState().msProject.object("ActiveProject").object("Tasks").object("Item", 1).call(
            "SetField", 24, QStringLiteral("Yes"));
        schedule.task(2).let("Name", QStringLiteral(":Tested"));
    }
    // The requirements, their attribute values and their traces, row by row.
    QStringList repositoryRows() {
        QStringList rows;
        for (const char* sql : {"SELECT * FROM VLREQUIREMENTS ORDER BY ID", "SELECT * FROM VLUSERDEFINEDFIELDVALUES ORDER BY REQUIREMENTID, FIELDID",
                                "SELECT * FROM VLTORELATIONSHIPS ORDER BY REQUIREMENTID, TOID"})
            model.mainDatabase().forEachRow(QString::fromLatin1(sql), {}, [&](const repository::RowView& row) {
                QStringList cells;
                for (int c = 0; c < row.columnCount(); ++c)
                    cells.append(row.text(c));
                rows.append(cells.join(QLatin1Char('|')));
            });
        return rows;
    }
    QString path() const { return schedule.app.object("ActiveProject").get("FullName").toString(); }
    // The path in capitals: always another spelling, as the schedule files' names are lower case
    // (the path in small letters is the same path whenever the test folder's random name is).
    QString otherCase() const { return path().toUpper(); }
    // The report with the schedule's path (a fresh folder per run) named.
    void expectGolden(QString report, const char* name) {
        report.replace(path(), QStringLiteral("<schedule>")).replace(otherCase(), QStringLiteral("<schedule, upper case>"));
        const QString file = QDir(QStringLiteral(VL_ENGINE_GOLDEN_DIR)).filePath(QString::fromLatin1(name));
        const QByteArray expected = testing_env::readFile(file);
        EXPECT_EQ(report.toUtf8(), expected) << name << ":\n" << report.toStdString();
        if (qEnvironmentVariableIsSet("VL_WRITE_GOLDEN"))
            testing_env::writeFile(file, report.toUtf8());
    }
};

TEST_P(VlMSProjectWizReports, FromTheSchedule) {
    schedule.app.call("FileSave");
    const QByteArray file = testing_env::readFile(path());
    const QStringList before = repositoryRows();
    wizardState().action = WizardAction::Refresh;
    modReqMSPrj::PrepForSyncReportStep();
    expectGolden(window.report(), "report-from-schedule.txt");
    // The report step wrote nothing on either side.
    EXPECT_EQ(repositoryRows(), before);
    EXPECT_EQ(testing_env::readFile(path()), file);
    EXPECT_TRUE(schedule.app.object("ActiveProject").get("Saved").toBool());
    wizardState().keptWizardUtil.reset();
    wizardState().action = WizardAction::None;
}

TEST_P(VlMSProjectWizReports, ToTheSchedule) {
    wizardState().action = WizardAction::RequirementView;
    modReqMSPrj::PrepForSyncReportStep();
    expectGolden(window.report(), "report-to-schedule.txt");
    wizardState().keptWizardUtil.reset();
    wizardState().action = WizardAction::None;
}

INSTANTIATE_TEST_SUITE_P(, VlMSProjectWizReports,
                         ::testing::Values(repository::Engine::SQLite, repository::Engine::PostgreSQL),
                         enginetesting::engineName);

}  // namespace
