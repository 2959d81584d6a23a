// A move ended by SIGKILL part-way (vl_datatransport_move with VL_DATATRANSPORT_KILL_AT): while
// it copies requirements, attribute values and traces into other projects, just after the copy,
// and just after the project files were rewritten. The source and the project file stay whole
// (or name a whole copy), and the next run settles what the killed one left and moves the
// project, leaving nothing of it behind.
#include "repository/project/movejournal.h"
#include "moveroutes.h"
#include "projectdumps.h"

#include "repository/database/database.h"
#include "repository/model/application.h"
#include "repository/model/project.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/project/movesettlement.h"
#include "repository/project/projectfile.h"
#include "repository/project/projectstore.h"
#include "repository/sample/toolaccount.h"
#include "repository/testing/printers.h"
#include "repository/testing/testdatabases.h"

#include "testing/regsvr.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <pwd.h>
#include <unistd.h>

namespace datatransport {
namespace {

using repository::Database;
using repository::MoveJournal;
using testing::dumpOf;
using testing::fileText;
using testing::Route;

constexpr int kRunMs = 300000;
constexpr int32_t kReadOnly = 4;

int count(Database& db, const QString& sql, std::initializer_list<QVariant> values = {}) { return db.scalar(sql, values).toInt(); }

struct MoveRun {
    bool killed = false;
    int exitCode = -1;
    QString output;
};

struct KillPoint {
    const char* name;
    const char* at;       // VL_DATATRANSPORT_KILL_AT
    bool rewritten;       // the project file names the destination when the process ends
    const char* with = "";  // VL_DATATRANSPORT_KILL_WITH: "" SIGKILL, "INT", "TERM"
};

const KillPoint kKillPoints[] = {
    {"Status3Project", "VLPROJECTS:1", false},
    {"Status7TypeStyles", "VLREQUIREMENTTYPESTYLES:1", false},
    {"Status8TypeUsers", "VLREQUIREMENTTYPEUSERS:1", false},
    {"Status9ProjectTypes", "VLPROJECTREQUIREMENTTYPES:1", false},
    {"Status10Attributes", "VLUSERDEFINEDFIELDS:1", false},
    {"Status11AttributeUsers", "VLUSERDEFINEDFIELDUSERS:1", false},
    {"Status13ListItems", "VLUSERDEFINEDLISTITEMS:1", false},
    {"Status14ListItemUsers", "VLUSERDEFINEDLISTITEMUSERS:1", false},
    {"Status19ProjectDocuments", "VLPROJECTDOCUMENTS:1", false},
    {"Requirements", "VLREQUIREMENTS:40", false},
    {"AttributeValues", "VLUSERDEFINEDFIELDVALUES:40", false},
    {"TracesToOtherProjects", "VLTORELATIONSHIPS:2", false},
    {"AfterTheCopy", "copied", false},
    {"AfterTheRewrite", "rewritten", true},
};

class VlDataTransportWizKilledMove : public ::testing::TestWithParam<std::tuple<Route, KillPoint>> {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(testing_env::regsvr({QStringLiteral(VL_LIB_VELTRA)}), 0);
        ASSERT_EQ(testing_env::regsvr({QStringLiteral(VL_LIB_QUERYENGINE)}), 0);
    }

    void SetUp() override {
        sample = std::make_unique<repository::testing::SampleModel>(std::get<0>(GetParam()).from);
        for (Database* db : {&sample->mainDatabase(), &sample->partnerDatabase()})
            repository::sample::addToolAccount(*db);
        destination = databases.newDatabase(std::get<0>(GetParam()).to);
        destinationLink = linkFileFor(*destination, QStringLiteral("Target"));
    }

    // A link file naming `db` (written with a project file of `name` in the run folder).
    QString linkFileFor(Database& db, const QString& name) {
        repository::ProjectFileInfo info;
        info.path = QDir(runFolder.path()).filePath(name + QStringLiteral(".vls"));
        info.name = name;
        info.database = db.settings();
        repository::writeProjectFiles(info);
        return info.linkFilePath;
    }

    MoveRun move(const QString& link, const QString& killAt = {}, const QString& with = {}) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("VL_DATATRANSPORT_KILL_AT"));
        environment.remove(QStringLiteral("VL_DATATRANSPORT_KILL_WITH"));
        if (!killAt.isEmpty())
            environment.insert(QStringLiteral("VL_DATATRANSPORT_KILL_AT"), killAt);
        if (!with.isEmpty())
            environment.insert(QStringLiteral("VL_DATATRANSPORT_KILL_WITH"), with);
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral(VL_MOVE_RUN_PATH), {sample->mainPath(), link, QStringLiteral("--user"), QStringLiteral("admin")});
        MoveRun run;
        if (!process.waitForFinished(kRunMs)) {
            process.kill();
            process.waitForFinished();
            run.output = QStringLiteral("the move did not end");
            return run;
        }
        run.killed = process.exitStatus() == QProcess::CrashExit;
        run.exitCode = process.exitCode();
        run.output = QString::fromLocal8Bit(process.readAll());
        return run;
    }

    // The project in `db` under the GUID: its requirements, and every requirement row of `db`.
    std::pair<int, int> requirementsIn(Database& db) {
        const QVariant key = db.scalar(QStringLiteral("SELECT ID FROM VLPROJECTS WHERE VLGUID = ?"), {sample->main().project.guid});
        const int own = key.isValid() ? count(db, QStringLiteral("SELECT COUNT(*) FROM VLPROJECTREQUIREMENTS WHERE PROJECTID = ?"), {key}) : 0;
        return {own, count(db, QStringLiteral("SELECT COUNT(*) FROM VLREQUIREMENTS"))};
    }

    int revisionsIn(Database& db) {
        const QVariant key = db.scalar(QStringLiteral("SELECT ID FROM VLPROJECTS WHERE VLGUID = ?"), {sample->main().project.guid});
        return count(db, QStringLiteral("SELECT COUNT(*) FROM VLPROJECTHISTORY WHERE ID = ?"), {key});
    }

    repository::testing::TestDatabases databases;
    std::unique_ptr<repository::testing::SampleModel> sample;
    std::shared_ptr<Database> destination;
    QTemporaryDir runFolder;
    QString destinationLink;
};

TEST_P(VlDataTransportWizKilledMove, LeavesTheOldStateOrTheNewAndTheNextRunMovesTheProject) {
    const KillPoint& point = std::get<1>(GetParam());
    Database& source = sample->mainDatabase();
    const QString guid = sample->main().project.guid;
    const int requirements = requirementsIn(source).first;
    ASSERT_GT(requirements, 40);
    const QStringList sourceBefore = dumpOf(source);
    const QStringList partnerBefore = dumpOf(sample->partnerDatabase());
    const QString projectFileBefore = fileText(sample->mainPath());
    const QString journal = MoveJournal::pathFor(sample->mainPath());
    const int revisionsBefore = revisionsIn(source);

    const MoveRun killed = move(destinationLink, QString::fromLatin1(point.at));
    ASSERT_TRUE(killed.killed) << killed.output.toStdString();
    EXPECT_TRUE(QFile::exists(journal));
    QString next = destinationLink;
    if (!point.rewritten) {
        // The old state: the source, the partner and the project file as they were.
        EXPECT_EQ(dumpOf(source), sourceBefore);
        EXPECT_EQ(dumpOf(sample->partnerDatabase()), partnerBefore);
        EXPECT_EQ(fileText(sample->mainPath()), projectFileBefore);
    } else {
        // The new state: the project file names a whole copy in the destination.
        const QVariant copy = destination->scalar(QStringLiteral("SELECT ID FROM VLPROJECTS WHERE VLGUID = ?"), {guid});
        ASSERT_TRUE(copy.isValid());
        EXPECT_EQ(repository::readProjectFile(sample->mainPath()).key, copy.toInt());
        EXPECT_EQ(requirementsIn(*destination), std::pair(requirements, requirements));
        // The next run moves it on, into a fresh database of the source's engine.
        next = linkFileFor(*databases.newDatabase(std::get<0>(GetParam()).from), QStringLiteral("Onward"));
    }

    const MoveRun settled = move(next);
    ASSERT_FALSE(settled.killed) << settled.output.toStdString();
    ASSERT_EQ(settled.exitCode, 0) << settled.output.toStdString();
    EXPECT_FALSE(QFile::exists(journal));
    const repository::OpenedProject moved = repository::openProject(sample->mainPath());
    EXPECT_EQ(moved.file.guid, guid);
    EXPECT_EQ(requirementsIn(*moved.database), std::pair(requirements, requirements)) << "one whole copy, nothing left over";
    EXPECT_EQ(count(source, QStringLiteral("SELECT COUNT(*) FROM VLPROJECTS WHERE VLGUID = ?"), {guid}), 0);
    if (point.rewritten) {
        EXPECT_EQ(requirementsIn(*destination), std::pair(0, 0)) << "the moved-on copy left the first destination";
    }
    // Each move that ended, the killed one settled included, left its revision.
    EXPECT_EQ(revisionsIn(*moved.database), revisionsBefore + (point.rewritten ? 2 : 1));
}

// The destination of a killed move removed before the next run: the journal is dropped with a
// line saying so, and the next run moves the project.
class VlDataTransportWizKilledMoveGone : public VlDataTransportWizKilledMove {};

TEST_P(VlDataTransportWizKilledMoveGone, ADestinationRemovedAfterTheKillDoesNotBlockTheProject) {
    const KillPoint& point = std::get<1>(GetParam());
    const QString journal = MoveJournal::pathFor(sample->mainPath());
    const int requirements = requirementsIn(sample->mainDatabase()).first;
    ASSERT_TRUE(move(destinationLink, QString::fromLatin1(point.at)).killed);
    const QString file = destination->settings().databasePath;
    destination.reset();
    ASSERT_TRUE(QFile::remove(file));
    const QString next = linkFileFor(*databases.newDatabase(repository::Engine::SQLite), QStringLiteral("Again"));
    const MoveRun settled = move(next);
    ASSERT_EQ(settled.exitCode, 0) << settled.output.toStdString();
    EXPECT_TRUE(settled.output.contains(QStringLiteral("of an earlier move of this project that did not end is gone; its journal %1 is dropped.")
                                            .arg(journal)))
        << settled.output.toStdString();
    EXPECT_FALSE(QFile::exists(journal));
    EXPECT_EQ(requirementsIn(*repository::openProject(sample->mainPath()).database), std::pair(requirements, requirements));
}

// SIGINT or SIGTERM reaching the move (raised by the process itself at the point): before the
// rewrite the move stops and takes back what it copied, leaving the old state without a journal;
// after it, the move finishes. The process then ends by the signal, and the next run moves on.
class VlDataTransportWizInterruptedMove : public VlDataTransportWizKilledMove {};

TEST_P(VlDataTransportWizInterruptedMove, StopsWhereTheOldOrTheNewStateIsWhole) {
    const KillPoint& point = std::get<1>(GetParam());
    Database& source = sample->mainDatabase();
    const int requirements = requirementsIn(source).first;
    const QStringList sourceBefore = dumpOf(source);
    const QStringList partnerBefore = dumpOf(sample->partnerDatabase());
    const QString projectFileBefore = fileText(sample->mainPath());
    const int revisionsBefore = revisionsIn(source);

    const MoveRun interrupted = move(destinationLink, QString::fromLatin1(point.at), QString::fromLatin1(point.with));
    ASSERT_TRUE(interrupted.killed) << interrupted.output.toStdString();
    EXPECT_FALSE(QFile::exists(MoveJournal::pathFor(sample->mainPath()))) << "nothing is left to settle";
    QString next = destinationLink;
    if (!point.rewritten) {
        EXPECT_TRUE(interrupted.output.contains(QStringLiteral("The move was interrupted (SIG%1); what it copied is taken back.")
                                                    .arg(QLatin1String(point.with))))
            << interrupted.output.toStdString();
        EXPECT_EQ(dumpOf(source), sourceBefore);
        EXPECT_EQ(dumpOf(sample->partnerDatabase()), partnerBefore);
        EXPECT_EQ(fileText(sample->mainPath()), projectFileBefore);
        EXPECT_EQ(requirementsIn(*destination), std::pair(0, 0));
    } else {
        EXPECT_EQ(requirementsIn(*destination), std::pair(requirements, requirements));
        EXPECT_EQ(requirementsIn(source), std::pair(0, 0));
        EXPECT_EQ(revisionsIn(*destination), revisionsBefore + 1);
        next = linkFileFor(*databases.newDatabase(std::get<0>(GetParam()).from), QStringLiteral("Onward"));
    }
    const MoveRun again = move(next);
    ASSERT_EQ(again.exitCode, 0) << again.output.toStdString();
    EXPECT_EQ(requirementsIn(*repository::openProject(sample->mainPath()).database), std::pair(requirements, requirements));
}

// A second process opening the project through the object model while the move runs (stopped
// once its journal is there, so before its first copied row is committed or soon after): the
// open for writing is refused naming the data transport and its user, a read-only open is
// granted, and once the move ended the project opens for writing from its new database.
class VlDataTransportWizHeldProject : public VlDataTransportWizKilledMove {};

TEST_P(VlDataTransportWizHeldProject, AnOpenForWritingDuringTheMoveIsRefused) {
    constexpr int kPollMs = 1;
    const QString journal = MoveJournal::pathFor(sample->mainPath());
    QProcess mover;
    mover.setProcessChannelMode(QProcess::MergedChannels);
    mover.start(QStringLiteral(VL_MOVE_RUN_PATH), {sample->mainPath(), destinationLink, QStringLiteral("--user"), QStringLiteral("admin")});
    ASSERT_TRUE(mover.waitForStarted());
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(journal) && mover.state() == QProcess::Running && waited.elapsed() < kRunMs)
        QThread::msleep(kPollMs);
    ASSERT_EQ(::kill(pid_t(mover.processId()), SIGSTOP), 0) << "the move ended before it could be held";
    const auto application = com::makeObject<repository::Application>();
    try {
        application->openProject(com::Variant(sample->mainPath()), 1, QStringLiteral("admin"), QString(), 0, 2);
        ADD_FAILURE() << "an open for writing was granted during the move";
    } catch (const com::Error& e) {
        EXPECT_EQ(e.number(), int32_t(0x80040482));
        EXPECT_EQ(e.description(), QStringLiteral("The project %1 is held by the project data transport of the user %2 (process %3); it "
                                                  "opens read-only until the tool ends.")
                                       .arg(sample->mainPath(), QString::fromLocal8Bit(getpwuid(geteuid())->pw_name))
                                       .arg(mover.processId()));
    }
    const com::Ptr<repository::Project> reading =
        application->openProject(com::Variant(sample->mainPath()), 1, QStringLiteral("admin"), QString(), kReadOnly, 2);
    EXPECT_TRUE(reading);
    if (reading)
        reading->closeProject();
    ASSERT_EQ(::kill(pid_t(mover.processId()), SIGCONT), 0);
    ASSERT_TRUE(mover.waitForFinished(kRunMs));
    ASSERT_EQ(mover.exitCode(), 0) << mover.readAll().toStdString();
    const com::Ptr<repository::Project> writing =
        application->openProject(com::Variant(sample->mainPath()), 1, QStringLiteral("admin"), QString(), 0, 2);
    ASSERT_TRUE(writing);
    EXPECT_EQ(repository::readProjectFile(sample->mainPath()).database.toConnectionText(), destination->settings().toConnectionText());
    writing->closeProject();
}

INSTANTIATE_TEST_SUITE_P(Routes, VlDataTransportWizHeldProject,
                         ::testing::Combine(::testing::ValuesIn(testing::kRoutes), ::testing::Values(KillPoint{"WhileItMoves", "", false})),
                         [](const auto& info) { return testing::routeName(std::get<0>(info.param)); });

// A killed move settled by the next open of the project for writing through the object model (a
// read-only open leaves its journal alone): before the rewrite the partial copy goes and the
// project opens from its source; after it the project leaves the old source and the move's
// revision is written. The next move then moves the project.
class VlDataTransportWizKilledMoveOpened : public VlDataTransportWizKilledMove {
protected:
    com::Ptr<repository::Project> openThroughTheModel(int32_t flags) {
        return application->openProject(com::Variant(sample->mainPath()), 1, QStringLiteral("admin"), QString(), flags, 2);
    }
    const com::Ptr<repository::Application> application = com::makeObject<repository::Application>();
};

TEST_P(VlDataTransportWizKilledMoveOpened, TheNextOpenForWritingSettlesWhatTheMoveLeft) {
    const KillPoint& point = std::get<1>(GetParam());
    Database& source = sample->mainDatabase();
    const QString guid = sample->main().project.guid;
    const int requirements = requirementsIn(source).first;
    const int revisionsBefore = revisionsIn(source);
    const QString journal = MoveJournal::pathFor(sample->mainPath());
    ASSERT_TRUE(move(destinationLink, QString::fromLatin1(point.at)).killed);
    ASSERT_TRUE(QFile::exists(journal));

    const com::Ptr<repository::Project> reading = openThroughTheModel(kReadOnly);
    ASSERT_TRUE(reading);
    reading->closeProject();
    EXPECT_TRUE(QFile::exists(journal)) << "a read-only open settles nothing";
    const com::Ptr<repository::Project> writing = openThroughTheModel(0);
    ASSERT_TRUE(writing);
    writing->closeProject();
    EXPECT_FALSE(QFile::exists(journal));
    QString next = destinationLink;
    if (!point.rewritten) {
        EXPECT_EQ(requirementsIn(*destination), std::pair(0, 0)) << "the partial copy is gone";
        EXPECT_EQ(count(*destination, QStringLiteral("SELECT COUNT(*) FROM VLPROJECTS WHERE VLGUID = ?"), {guid}), 0);
        EXPECT_EQ(requirementsIn(source).first, requirements);
    } else {
        EXPECT_EQ(count(source, QStringLiteral("SELECT COUNT(*) FROM VLPROJECTS WHERE VLGUID = ?"), {guid}), 0);
        EXPECT_EQ(requirementsIn(*destination), std::pair(requirements, requirements));
        EXPECT_EQ(revisionsIn(*destination), revisionsBefore + 1) << "the move's revision row is written";
        next = linkFileFor(*databases.newDatabase(std::get<0>(GetParam()).from), QStringLiteral("Onward"));
    }
    const MoveRun again = move(next);
    ASSERT_EQ(again.exitCode, 0) << again.output.toStdString();
    const repository::OpenedProject moved = repository::openProject(sample->mainPath());
    EXPECT_EQ(requirementsIn(*moved.database), std::pair(requirements, requirements));
    EXPECT_EQ(revisionsIn(*moved.database), revisionsBefore + (point.rewritten ? 2 : 1));
}

// The destination of a killed move removed before the next open for writing: the journal is
// dropped with a line saying so and the project opens. A journal that cannot be settled refuses
// the open for writing, naming the journal and what to do, and stays; a read-only open is granted.
class VlDataTransportWizKilledMoveOpenedGone : public VlDataTransportWizKilledMoveOpened {};

TEST_P(VlDataTransportWizKilledMoveOpenedGone, AJournalWithoutItsDestinationIsDroppedOneThatCannotBeSettledRefuses) {
    const KillPoint& point = std::get<1>(GetParam());
    const QString journal = MoveJournal::pathFor(sample->mainPath());
    ASSERT_TRUE(move(destinationLink, QString::fromLatin1(point.at)).killed);
    const QString file = destination->settings().databasePath;
    const QString gone = destination->settings().toConnectionText();
    destination.reset();
    ASSERT_TRUE(QFile::remove(file));
    static QStringList logged;
    logged.clear();
    const QtMessageHandler earlier = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) { logged << text; });
    const com::Ptr<repository::Project> writing = openThroughTheModel(0);
    qInstallMessageHandler(earlier);
    ASSERT_TRUE(writing);
    writing->closeProject();
    EXPECT_FALSE(QFile::exists(journal));
    EXPECT_TRUE(logged.contains(QStringLiteral("The destination %1 of an earlier move of this project that did not end is gone; its journal %2 "
                                               "is dropped.")
                                    .arg(repository::connectionWithoutPassword(gone), journal)))
        << logged.join(u'\n').toStdString();

    QTemporaryDir folder;
    const QString notADatabase = QDir(folder.path()).filePath(QStringLiteral("text.vldb"));
    {
        QFile text(notADatabase);
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write(QByteArray(4096, 'x'));
        QFile left(journal);
        ASSERT_TRUE(left.open(QIODevice::WriteOnly));
        left.write("destination\tDRIVER=QSQLITE;DATABASE={" + notADatabase.toUtf8() + "};\nsource\t\nguid\tg\nsourcekey\t1\nkey\tRequirement\t7\n");
    }
    const QString unreadable = QStringLiteral("DRIVER=QSQLITE;DATABASE={%1};").arg(notADatabase);
    try {
        openThroughTheModel(0);
        ADD_FAILURE() << "an open for writing was granted with a journal that cannot be settled";
    } catch (const com::Error& e) {
        EXPECT_EQ(e.number(), int32_t(0x8004042B));
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("The project %1 cannot be opened: ").arg(sample->mainPath())))
            << e.description().toStdString();
        EXPECT_TRUE(e.description().endsWith(
            QStringLiteral(" An earlier move of this project that did not end is left in %1; its journal %2 is settled before the project "
                           "moves again. Make %1 reachable and move the project again, or remove what that move copied there and then "
                           "the journal %2.")
                .arg(unreadable, journal)))
            << e.description().toStdString();
    }
    EXPECT_TRUE(QFile::exists(journal));
    const com::Ptr<repository::Project> reading = openThroughTheModel(kReadOnly);
    EXPECT_TRUE(reading);
    if (reading)
        reading->closeProject();
}

const auto kKillCaseName = [](const auto& info) { return testing::routeName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name; };

INSTANTIATE_TEST_SUITE_P(KillPoints, VlDataTransportWizKilledMove,
                         ::testing::Combine(::testing::ValuesIn(testing::kRoutes), ::testing::ValuesIn(kKillPoints)), kKillCaseName);

const KillPoint kInterruptPoints[] = {
    {"RequirementsByInt", "VLREQUIREMENTS:40", false, "INT"},
    {"AttributeValuesByTerm", "VLUSERDEFINEDFIELDVALUES:40", false, "TERM"},
    {"ListItemUsersByInt", "VLUSERDEFINEDLISTITEMUSERS:1", false, "INT"},
    {"AfterTheCopyByTerm", "copied", false, "TERM"},
    {"AfterTheRewriteByInt", "rewritten", true, "INT"},
};
INSTANTIATE_TEST_SUITE_P(Signals, VlDataTransportWizInterruptedMove,
                         ::testing::Combine(::testing::ValuesIn(testing::kRoutes), ::testing::ValuesIn(kInterruptPoints)), kKillCaseName);

const KillPoint kOpenedPoints[] = {kKillPoints[9], kKillPoints[13]};
INSTANTIATE_TEST_SUITE_P(KillPoints, VlDataTransportWizKilledMoveOpened,
                         ::testing::Combine(::testing::ValuesIn(testing::kRoutes), ::testing::ValuesIn(kOpenedPoints)), kKillCaseName);
INSTANTIATE_TEST_SUITE_P(KillPoints, VlDataTransportWizKilledMoveOpenedGone,
                         ::testing::Combine(::testing::Values(testing::kRoutes[1]), ::testing::Values(kKillPoints[9])), kKillCaseName);

// Kills before the rewrite into a SQLite file, which is then removed.
const KillPoint kKillPointsBeforeTheRewrite[] = {kKillPoints[2], kKillPoints[9]};
INSTANTIATE_TEST_SUITE_P(KillPoints, VlDataTransportWizKilledMoveGone,
                         ::testing::Combine(::testing::Values(testing::kRoutes[1]), ::testing::ValuesIn(kKillPointsBeforeTheRewrite)),
                         kKillCaseName);

}  // namespace
}  // namespace datatransport
