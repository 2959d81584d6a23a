// The pre-move and post-move reports, byte for byte.
#include "modprojectmove.h"

#include "repository/generalservices/projectfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace datatransport {
namespace {

namespace move = modProjectMove;

// Each test gets a folder of its own with a small project file and two link files, opened as real
// ProjectFile objects, and a context that points at them. Tests replace single files or fill the
// key maps before they ask for a report.
class VlDataTransportWizMoveReports : public ::testing::Test {
public:
    com::Ptr<repository::ProjectFile> file(const QString& name, const QByteArray& content) const {
        QFile f(folder.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        // Closing flushes the bytes to disk, so that the open below reads the whole content.
        f.close();
        return repository::ProjectFile::open(f.fileName());
    }
    void SetUp() override {
        context.window = window;
        context.sourceProjectFile = file(QStringLiteral("Plan.vls"), "[Project]\r\nName=Plan\r\n");
        context.sourceLinkFile = file(QStringLiteral("Plan.vll"), "[ODBC]\r\nDriver=QSQLITE\r\n");
        context.destLinkFile = file(QStringLiteral("Target.vll"), "[ODBC]\r\nDriver=QPSQL\r\n");
        window->sourceLocationText = folder.filePath(QStringLiteral("Plan.vls"));
    }

    // Declared before the context, so the folder is removed only after the context has let go of
    // its files: members end in reverse order.
    QTemporaryDir folder;
    MoveContext context;
    std::shared_ptr<PlainWizardWindow> window = std::make_shared<PlainWizardWindow>();
};

TEST_F(VlDataTransportWizMoveReports, PreMoveReportFourLinesWithoutAFinalBreak) {
    // Two tabs follow each label whatever its length, and the location is the folder alone, with
    // its final separator. The post-move report gives the full path of the project file instead.
    EXPECT_EQ(move::PreparePreReport(context),
              QStringLiteral("Project:\t\tPlan\r\nLocation:\t\t%1/\r\nSource database:\t\tQSQLITE\r\n"
                             "Destination database:\t\tQPSQL").arg(QDir::toNativeSeparators(folder.path())));
    // Entries missing: the label and its tabs alone.
    context.sourceProjectFile = file(QStringLiteral("Bare.vls"), "[Project]\r\n");
    context.destLinkFile = file(QStringLiteral("Bare.vll"), "[ODBC]\r\n");
    EXPECT_EQ(move::PreparePreReport(context),
              QStringLiteral("Project:\t\t\r\nLocation:\t\t%1/\r\nSource database:\t\tQSQLITE\r\n"
                             "Destination database:\t\t").arg(QDir::toNativeSeparators(folder.path())));
    // An entry that is missing from an existing file is not a failure.
    EXPECT_FALSE(context.moveFailed);
}

TEST_F(VlDataTransportWizMoveReports, PostMoveReportCountsEightKeyMapsInItsOrder) {
    // Only the number of entries matters: two in RequirementKeyMap give "2", and maps left empty
    // still get their line with "0".
    context.keyMaps.ReqTypeKeyMap.add(1, 11, QStringLiteral("1"));
    context.keyMaps.RequirementKeyMap.add(5, 55, QStringLiteral("5"));
    context.keyMaps.RequirementKeyMap.add(6, 56, QStringLiteral("6"));
    context.keyMaps.UserKeyMap.add(2, 22, QStringLiteral("2"));
    context.keyMaps.PackageKeyMap.add(3, 33, QStringLiteral("3"));
    // Every value starts at the same tab stop (of eight columns), the destination named.
    EXPECT_EQ(move::PreparePostReport(context),
              QStringLiteral("Project:\t\tPlan\r\nLocation:\t\t%1\r\nMoved to:\t\tQPSQL\r\n\r\nObjects moved:\r\n"
                             "Requirement types:\t1\r\nDocument types:\t\t0\r\nRequirements:\t\t2\r\nDocuments:\t\t0\r\n"
                             "Users:\t\t\t1\r\nGroups:\t\t\t0\r\nPackages:\t\t1\r\nDiscussions:\t\t0")
                  .arg(window->sourceLocationText));
    for (const QString& line : move::PreparePostReport(context).split(QStringLiteral("\r\n"))) {
        // The blank line and the heading of the counts have no value to align.
        if (!line.contains(u'\t'))
            continue;
        const qsizetype tab = line.indexOf(u'\t');
        const qsizetype tabs = line.lastIndexOf(u'\t') - tab + 1;
        // The label's length divided by 8 gives the tab stops it has passed, and each tab adds
        // one. For "Users:" that is (6 / 8 + 3) * 8 = 24, for "Requirement types:" (18 / 8 + 1) *
        // 8 = 24.
        EXPECT_EQ((tab / 8 + tabs) * 8, 24) << line.toStdString();
    }
}

TEST_F(VlDataTransportWizMoveReports, PostMoveReportNamesTheDestinationNotItsDriver) {
    // The SQLite case also shows that a relative database name is reported as a full path in the
    // link file's folder; the PostgreSQL case shows that port and schema are named.
    for (const auto& [link, named] : std::vector<std::pair<QByteArray, QString>>{
             {"[ODBC]\r\nDriver=QSQLITE\r\nDatabase=Target.vldb\r\n",
              QStringLiteral("SQLite database \"%1\"").arg(folder.filePath(QStringLiteral("Target.vldb")))},
             {"[ODBC]\r\nDriver=QPSQL\r\nServer=db.example:5433\r\nDatabase=vl\r\n[Database Account]\r\nSchema=moved\r\n",
              QStringLiteral("PostgreSQL database \"vl\" on db.example:5433, schema \"moved\"")},
         }) {
        context.destLinkFile = file(QStringLiteral("Named.vll"), link);
        // The breaks on both sides make the match cover the whole line, so extra text after the
        // name would fail the test.
        EXPECT_TRUE(move::PreparePostReport(context).contains(QStringLiteral("\r\nMoved to:\t\t") + named + QStringLiteral("\r\n")))
            << move::PreparePostReport(context).toStdString();
    }
}

TEST_F(VlDataTransportWizMoveReports, PostMoveReportOfAFailedMoveCarriesTheErrorAndNoCounts) {
    context.moveFailed = true;
    context.errorText = QStringLiteral("The error occurred in ExchangeTableValues (VLREQUIREMENTS, ID = 22).");
    // A filled map proves that the counts are left out because of the failure and not because
    // there is nothing to count.
    context.keyMaps.RequirementKeyMap.add(5, 55, QStringLiteral("5"));
    EXPECT_EQ(move::PreparePostReport(context),
              QStringLiteral("Project:\t\tPlan\r\nLocation:\t\t%1\r\nMoved to:\t\tQPSQL\r\n\r\n"
                             "The move stopped with this error:\r\n%2")
                  .arg(window->sourceLocationText, context.errorText));
}

TEST_F(VlDataTransportWizMoveReports, AMissingFileIsReportedAndTheTextSoFarKept) {
    context.sourceProjectFile = {};
    const QString report = move::PreparePreReport(context);
    // The first line is complete because GetINIValue answers a missing file with an empty text;
    // the report then stops before the location.
    EXPECT_EQ(report, QStringLiteral("Project:\t\t\r\n"));
    EXPECT_TRUE(context.moveFailed);
    // An assertion that ends the test, since last() must not be called on an empty list.
    ASSERT_FALSE(context.reports.isEmpty());
    // GetINIValue reports first and PreparePreReport after it, so the last entry is the one that
    // names the report.
    EXPECT_TRUE(context.reports.last().contains(QStringLiteral("PreparePreReport"))) << context.reports.last().toStdString();
}

}  // namespace
}  // namespace datatransport
