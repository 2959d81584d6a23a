// Schedule files with programs that write and read them: a schedule the planning tool tj3
// exports opens with its rows, ids, names and levels and keeps its dependencies and dates when
// saved; a saved schedule, run through the import stylesheet of the planner (xsltproc), gives
// the same names, nesting and dependencies. Every saved file is well-formed (xmllint).

#include "office/project/projectapplication.h"

#include "com/dispatch.h"
#include "office/project/testing/plannerimport.h"
#include "testing/testenvironment.h"
#include "testing/textfile.h"
#include "testing/xmllint.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

using com::Variant;
using com::callMethod;
using com::getProperty;
using namespace office::project;

// Milliseconds for each program run; one still running after 60 seconds counts as failed.
constexpr int kPeerWaitMs = 60000;

// Nested tasks, a milestone and dependencies (one by a sibling, two by whole groups).
constexpr char kPlan[] = R"(project plan "Plan" 2027-01-04 +3m {
  timezone "UTC"
}
resource dev "Developer"
task design "Design" {
  task outline "Write the outline" { effort 3d allocate dev }
  task review "Review" { depends !outline effort 1d allocate dev }
}
task build "Build" {
  depends design
  task code "Code" { effort 5d allocate dev }
}
task done "Done" { depends build milestone }
export "plan" { formats mspxml }
)";

com::Ptr<com::Dispatchable> object(const Variant& v) { return v.toObject(); }

// Folds success and failure into one string: standard output when the program ends normally with
// code 0, otherwise "failed: " and its standard error. Comparing the result with an empty string
// therefore checks both that the run succeeded and that it printed nothing to standard output.
QString run(const QString& program, const QStringList& arguments, const QString& folder) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    // waitForFinished is also false when the program could not start; standard error is empty then
    // and the result is just "failed: ".
    if (!process.waitForFinished(kPeerWaitMs) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// googletest builds a new fixture for each test, so the schedule is exported and opened again and
// one test's edits do not reach the other.
class VlMsProjectPeerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip here, like a failed ASSERT below, keeps the test body from running, so the bodies
        // can rely on an open project.
        if (QString::fromLatin1(VL_TJ3).isEmpty() || !testing_env::plannerImportAvailable())
            GTEST_SKIP() << "tj3, xsltproc or the planner's stylesheets (planner-data) are not installed";
        folder = testing_env::freshFolder(QStringLiteral("vlmsproject-peers"));
        ASSERT_TRUE(testing_env::writeFile(QDir(folder).filePath(QStringLiteral("plan.tjp")), kPlan));
        ASSERT_EQ(run(QString::fromLatin1(VL_TJ3), {QStringLiteral("--silent"), QStringLiteral("plan.tjp")}, folder),
                  QString());
        // The file name comes from the export "plan" statement in kPlan; the two must change
        // together.
        exported = QDir(folder).filePath(QStringLiteral("plan.xml"));
        ASSERT_TRUE(QFileInfo::exists(exported));
        app = com::makeObject<ProjectApplication>(std::make_shared<ProjectSession>());
        ASSERT_EQ(callMethod(*app, "FileOpen", exported), Variant(true));
    }

    // Fetched again on each call, so the row numbers given to task() count the rows as they stand
    // after earlier inserts.
    com::Ptr<com::Dispatchable> tasks() { return object(getProperty(*object(getProperty(*app, "ActiveProject")), "Tasks")); }
    com::Ptr<com::Dispatchable> task(int row) { return object(callMethod(*tasks(), "Item", row)); }
    // "id name level" per row.
    QStringList rows() {
        QStringList result;
        for (int i = 1; i <= getProperty(*tasks(), "Count").toLong(); ++i) {
            const auto t = task(i);
            result << QStringLiteral("%1 %2 %3").arg(getProperty(*t, "ID").toString(), getProperty(*t, "Name").toString(),
                                                      getProperty(*t, "OutlineLevel").toString());
        }
        return result;
    }

    QString folder;
    // Also the file open in app, so FileSave overwrites it; a test that compares old and new text
    // must read it before saving.
    QString exported;
    com::Ptr<com::Dispatchable> app;
};

TEST_F(VlMsProjectPeerTest, AScheduleTj3WroteOpensWithItsRowsAndKeepsItsDependenciesWhenSaved) {
    EXPECT_EQ(rows(), QStringList({"1 Design 1", "2 Write the outline 2", "3 Review 2", "4 Build 1", "5 Code 2",
                                   "6 Done 1"}));
    EXPECT_EQ(getProperty(*task(3), "UniqueID"), Variant(3));
    const QString before = QString::fromUtf8(testing_env::readFile(exported));
    // Review on the outline, Build on Design and Done on Build make three links; a dependency on a
    // group stays one link.
    const auto links = before.count(QStringLiteral("<PredecessorLink>"));
    ASSERT_EQ(links, 3);

    // An edit comes before the save, so the checks below cover a changed schedule.
    callMethod(*task(6), "SetField", int16_t(63), u"key");
    ASSERT_EQ(callMethod(*app, "FileSave"), Variant(true));
    EXPECT_TRUE(testing_env::xmllintAccepts(exported));
    const QString after = QString::fromUtf8(testing_env::readFile(exported));
    EXPECT_EQ(after.count(QStringLiteral("<PredecessorLink>")), links);
    // The link count alone would not show that a link still names its predecessor; UID 2 is the
    // outline task that Review waits for.
    for (const char* kept : {"<PredecessorUID>2</PredecessorUID>", "<Start>2027-01-04T09:00:00</Start>",
                             "<Milestone>1</Milestone>", "<Calendars>", "<TimephasedData>"})
        EXPECT_TRUE(after.contains(QString::fromLatin1(kept))) << kept;
}

TEST_F(VlMsProjectPeerTest, ThePlannersImportReadsTheSameNamesNestingAndDependencies) {
    callMethod(*tasks(), "Add", u"Deploy");                                           // row 7, level 1
    const auto check = object(callMethod(*tasks(), "Add", u"Check", 8));              // row 8, level 1
    callMethod(*check, "OutlineIndent");                                              // under Deploy
    // Inserting at row 6 moves Done to 7, Deploy to 8 and Check to 9, so later row numbers refer
    // to the new order. The new row gets level 2 like Code above it, not level 1 like Done, which
    // it displaces.
    const auto test = object(callMethod(*tasks(), "Add", u"Test", int32_t(6)));       // below Code, level 2
    EXPECT_EQ(getProperty(*test, "OutlineLevel"), Variant(int16_t(2)));
    // Row 3 lies above the insert and is still Review; its dependency must turn up under the new
    // name below.
    com::letProperty(*task(3), "Name", u"Peer review");
    callMethod(*task(2), "SetField", int16_t(60), int32_t(17));
    callMethod(*task(7), "SetField", int16_t(63), u"deploy-key");
    const QString saved = QDir(folder).filePath(QStringLiteral("saved.xml"));
    ASSERT_EQ(callMethod(*app, "FileSaveAs", saved), Variant(true));
    EXPECT_TRUE(testing_env::xmllintAccepts(saved));

    const testing_env::PlannerTasks read = testing_env::plannerImport(saved);
    ASSERT_EQ(read.error, QString());
    QStringList ours;
    for (int i = 1; i <= getProperty(*tasks(), "Count").toLong(); ++i)
        ours << getProperty(*task(i), "Name").toString() + u':' + getProperty(*task(i), "OutlineLevel").toString();
    // The literal list pins the outline, so the comparison with the planner's result cannot pass
    // merely because both sides are wrong alike.
    EXPECT_EQ(ours, QStringList({"Design:1", "Write the outline:2", "Peer review:2", "Build:1", "Code:2", "Test:2", "Done:1",
                                 "Deploy:1", "Check:2"}));
    EXPECT_EQ(read.outline, ours);
    EXPECT_EQ(read.predecessors.value(QStringLiteral("Peer review")), QStringList({"Write the outline"}));
    EXPECT_EQ(read.predecessors.value(QStringLiteral("Build")), QStringList({"Design"}));
    EXPECT_EQ(read.predecessors.value(QStringLiteral("Done")), QStringList({"Build"}));
}

}  // namespace
