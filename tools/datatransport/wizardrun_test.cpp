// The data transport as a user starts it, each run a process on a fresh sample with no fixture in
// this process: the run script, and the wizard driven through its window (vl_datatransport_run)
// after a session was killed, with a session live, and with a partner that does not open.
#include "repository/database/database.h"
#include "repository/model/application.h"
#include "repository/model/project.h"
#include "repository/model/testing/sessionholderprocess.h"
#include "repository/project/projectstore.h"
#include "testing/regsvr.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using repository::Database;

constexpr int kRunMs = 180000;

struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

Outcome run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    Outcome outcome;
    if (!process.waitForFinished(kRunMs) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        outcome.err = QStringLiteral("%1 did not end").arg(program);
        return outcome;
    }
    outcome.exitCode = process.exitCode();
    outcome.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    outcome.err = QString::fromLocal8Bit(process.readAllStandardError());
    return outcome;
}

std::string shown(const Outcome& o) { return (o.out + QStringLiteral("\n--- stderr\n") + o.err).toStdString(); }

int count(Database& db, const QString& sql, std::initializer_list<QVariant> values) { return db.scalar(sql, values).toInt(); }

std::shared_ptr<Database> sqlite(const QString& path) {
    repository::ConnectionSettings settings;
    settings.databasePath = path;
    return Database::open(settings);
}

QStringList sessionFiles(const QString& folder) { return QDir(folder).entryList({QStringLiteral("*.usr")}, QDir::Files); }

// What a user checks of a moved project: its file names the new database, which holds it with
// every requirement, the object model opens it there, and the old database holds it no more.
void expectMovedTo(const QString& projectFile, const QString& oldDatabase, const QString& newDatabase, int requirements) {
    const repository::OpenedProject moved = repository::openProject(projectFile);
    EXPECT_EQ(QFileInfo(moved.database->settings().databasePath).absoluteFilePath(), QFileInfo(newDatabase).absoluteFilePath());
    EXPECT_EQ(count(*moved.database, QStringLiteral("SELECT COUNT(*) FROM VLPROJECTREQUIREMENTS WHERE PROJECTID = ?"), {moved.file.key}),
              requirements);
    EXPECT_EQ(count(*sqlite(oldDatabase), QStringLiteral("SELECT COUNT(*) FROM VLPROJECTS WHERE VLGUID = ?"), {moved.file.guid}), 0);
    const auto application = com::makeObject<repository::Application>();
    const com::Ptr<repository::Project> project = application->openProject(projectFile, 1, QStringLiteral("admin"), QString(), 0, 2);
    ASSERT_TRUE(project);
    EXPECT_EQ(project->guid(), moved.file.guid);
    project->closeProject();
}

class VlDataTransportWizRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(testing_env::regsvr({QStringLiteral(VL_LIB_VELTRA)}), 0);
        ASSERT_EQ(testing_env::regsvr({QStringLiteral(VL_LIB_QUERYENGINE)}), 0);
        const Outcome built = run(QStringLiteral(VL_VLSAMPLE_PATH), {sampleFolder(), QStringLiteral("--replace")});
        ASSERT_EQ(built.exitCode, 0) << shown(built);
    }

    QString sampleFolder() const { return folder.filePath(QStringLiteral("sample")); }
    QString samplePath(const char* name) const { return QDir(sampleFolder()).filePath(QLatin1String(name)); }
    QString newDatabase() const { return folder.filePath(QStringLiteral("moved/Moved.vldb")); }

    Outcome moveThroughTheWindow(const QString& projectFile) {
        QDir().mkpath(QFileInfo(newDatabase()).absolutePath());
        return run(QStringLiteral(VL_WIZARD_RUN_PATH), {projectFile, newDatabase()});
    }

    int requirementsOf(const char* projectFile) {
        const repository::OpenedProject project = repository::openProject(samplePath(projectFile));
        return count(*project.database, QStringLiteral("SELECT COUNT(*) FROM VLPROJECTREQUIREMENTS WHERE PROJECTID = ?"), {project.file.key});
    }

    QTemporaryDir folder;
};

TEST(VlDataTransportWizRunScript, MovesTheFreshSampleAndLeavesTheMovedProjectThePictureAndTheReport) {
    QTemporaryDir folder;
    const QString runFolder = folder.filePath(QStringLiteral("run"));
    const Outcome outcome = run(QStringLiteral("bash"), {QStringLiteral(VL_SOURCE_DIR "/scripts/run/VlDataTransportWiz.sh"),
                                                        QStringLiteral(VL_BUILD_DIR), runFolder});
    ASSERT_EQ(outcome.exitCode, 0) << shown(outcome);
    const QString newDatabase = QDir(runFolder).filePath(QStringLiteral("moved/Sample.vldb"));
    // The destination is named on the window before the move.
    EXPECT_TRUE(outcome.out.contains(QStringLiteral("Destination: SQLite database \"Sample.vldb\" in %1/moved\n").arg(runFolder)))
        << shown(outcome);
    const QStringList lines = outcome.out.trimmed().split(u'\n');
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("Moved %1/sample/Sample.vls into %2;").arg(runFolder, newDatabase)))
        << lines.last().toStdString();
    const QRegularExpressionMatch built = QRegularExpression(QStringLiteral("Sample\\.vls \\((\\d+) requirements\\)")).match(outcome.out);
    ASSERT_TRUE(built.hasMatch()) << shown(outcome);

    QFile picture(QDir(runFolder).filePath(QStringLiteral("VlDataTransportWiz.png")));
    ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
    EXPECT_EQ(picture.read(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
    QFile report(QDir(runFolder).filePath(QStringLiteral("VlDataTransportWiz.log")));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    EXPECT_TRUE(report.readAll().contains("Requirements:"));

    expectMovedTo(QDir(runFolder).filePath(QStringLiteral("sample/Sample.vls")), QDir(runFolder).filePath(QStringLiteral("sample/Sample.vldb")),
                  newDatabase, built.captured(1).toInt());
}

// A holder killed by SIGKILL leaves its session file; the move goes on and the file goes. The
// partner project moves too: it opens the main project under the tools' account.
TEST_F(VlDataTransportWizRun, ASessionFileOfAKilledSessionLocksNobodyOut) {
    const int requirements = requirementsOf("Partner.vls");
    {
        repository::testing::SessionHolderProcess holder(QStringLiteral(VL_SESSION_HOLDER_PATH), samplePath("Sample.vls"), 0);
        ASSERT_EQ(holder.reply(), QStringLiteral("open 0"));
        holder.kill();
    }
    ASSERT_EQ(sessionFiles(sampleFolder()).size(), 1);
    const Outcome outcome = moveThroughTheWindow(samplePath("Partner.vls"));
    ASSERT_EQ(outcome.exitCode, 0) << shown(outcome);
    EXPECT_TRUE(sessionFiles(sampleFolder()).isEmpty());
    expectMovedTo(samplePath("Partner.vls"), samplePath("Partner.vldb"), newDatabase(), requirements);
}

// A live session of any project of the folder refuses the move, naming its user, its project and
// its program; nothing moves.
TEST_F(VlDataTransportWizRun, ALiveSessionIsRefusedWithItsUserProjectAndProgram) {
    repository::testing::SessionHolderProcess holder(QStringLiteral(VL_SESSION_HOLDER_PATH), samplePath("Partner.vls"), 0);
    ASSERT_EQ(holder.reply(), QStringLiteral("open 0"));
    const Outcome outcome = moveThroughTheWindow(samplePath("Sample.vls"));
    EXPECT_EQ(outcome.exitCode, 1) << shown(outcome);
    EXPECT_TRUE(outcome.err.contains(QStringLiteral("The project is in use by another user or program.\n"
                                                    "Other users have the project open.\n"
                                                    "ann has Partner.vls open in vl_session_holder.\n"
                                                    "Close the project everywhere and try again.\n")))
        << shown(outcome);
    EXPECT_EQ(repository::openProject(samplePath("Sample.vls")).database->settings().databasePath, samplePath("Sample.vldb"));
    holder.end();
}

// Ctrl-C while the wizard moves (SIGINT, raised by the process at its 40th requirement): the move
// stops and takes back what it copied, the program ends by the signal, the project opens from its
// old database as it was, and the next run moves it.
TEST_F(VlDataTransportWizRun, CtrlCDuringTheMoveLeavesTheProjectAsItWasAndTheNextRunMovesIt) {
    const int requirements = requirementsOf("Sample.vls");
    QDir().mkpath(QFileInfo(newDatabase()).absolutePath());
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VL_DATATRANSPORT_KILL_AT"), QStringLiteral("VLREQUIREMENTS:40"));
    environment.insert(QStringLiteral("VL_DATATRANSPORT_KILL_WITH"), QStringLiteral("INT"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(VL_WIZARD_RUN_PATH), {samplePath("Sample.vls"), newDatabase()});
    ASSERT_TRUE(process.waitForFinished(kRunMs));
    const QString output = QString::fromLocal8Bit(process.readAll());
    ASSERT_EQ(process.exitStatus(), QProcess::CrashExit) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("The move was interrupted (SIGINT); what it copied is taken back."))) << output.toStdString();
    EXPECT_FALSE(QFile::exists(samplePath("Sample.vls") + QStringLiteral(".vlmove")));
    EXPECT_EQ(repository::openProject(samplePath("Sample.vls")).database->settings().databasePath, samplePath("Sample.vldb"));
    EXPECT_EQ(requirementsOf("Sample.vls"), requirements);
    const Outcome again = moveThroughTheWindow(samplePath("Sample.vls"));
    ASSERT_EQ(again.exitCode, 0) << shown(again);
    expectMovedTo(samplePath("Sample.vls"), samplePath("Sample.vldb"), newDatabase(), requirements);
}

// A partner that its account does not open is named with the account.
TEST_F(VlDataTransportWizRun, APartnerThatDoesNotOpenIsNamed) {
    sqlite(samplePath("Partner.vldb"))->run(QStringLiteral("DELETE FROM VLUSERS WHERE LOGINNAME = 'dtcw'"));
    const Outcome outcome = moveThroughTheWindow(samplePath("Sample.vls"));
    EXPECT_EQ(outcome.exitCode, 1) << shown(outcome);
    EXPECT_TRUE(outcome.err.contains(QStringLiteral("The external project %1 could not be opened as the user \"dtcw\". "
                                                    "The user name or password is not valid for this project.\n")
                                         .arg(samplePath("Partner.vls"))))
        << shown(outcome);
    EXPECT_TRUE(outcome.err.contains(QStringLiteral("The external projects of the project could not be opened.\n"))) << shown(outcome);
    EXPECT_TRUE(sessionFiles(sampleFolder()).isEmpty());
}

}  // namespace
