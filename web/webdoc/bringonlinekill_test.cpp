// Bring-onlines ended part-way, on both engines: a second process (the
// service in webdoc_child) killed with SIGKILL at statement after statement
// and at moments through its run, after which the next open of the document
// leaves the repository's file and the document's rows as they were before
// or as the whole bring-online left them, never a mix; and the record of an
// interrupted replacement settled by each of its steps.

#include "application.h"
#include "bringonlinejournal.h"
#include "errorids.h"
#include "modmain.h"
#include "testing/bringonlinefixture.h"
#include "testing/childrun.h"

#include "repository/database/database.h"
#include "repository/testing/printers.h"
#include "win/messagelog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <iostream>
#include <optional>

#include <gmock/gmock.h>

namespace vlwebdoc {
namespace {

using ::testing::HasSubstr;

constexpr int kStatementPoints = 12;
constexpr int kTimePercentStep = 10;
constexpr int kLastTimePercent = 150;
// On a loaded machine a run can take longer than the one measured: time kills go on
// past kLastTimePercent until one falls after the commit, up to this far.
constexpr int kFurthestTimePercent = 2000;

using testing::ChildOutcome;
using testing::runChild;

QString editedCopy(testing::BringOnlineFixture& f) {
    return f.takeOfflineEdited(QStringLiteral("Changed before the kill."), QStringLiteral("New before the kill."));
}

QStringList bringOnlineArguments(testing::BringOnlineFixture& f, const QString& returned, int stopAt) {
    return {QStringLiteral("bring-online"), f.sample().model().mainPath(), QString::number(f.docKey()), returned, QString::number(stopAt)};
}

QString textOf(const QString& file) { return testing::EditedFile(file).documentText(); }

// What an ended run may leave beside the file once the document was opened
// again: nothing of the replacement's record, and no work folder that
// someone marked as theirs (a claim or an unmarked folder waits its minute).
QStringList leftBeside(const QString& file) {
    QStringList left;
    const QDir folder = QFileInfo(file).absoluteDir();
    const QString record = QFileInfo(BringOnlineJournal::pathFor(file)).fileName();
    for (const QFileInfo& entry : folder.entryInfoList({record, record + QStringLiteral(".backup"), QStringLiteral(".work-*")},
                                                       QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (!entry.isDir() || QFileInfo::exists(entry.filePath() + QStringLiteral("/.owner")))
            left << entry.fileName();
    }
    return left;
}

class BringOnlineKillTest : public ::testing::TestWithParam<repository::Engine> {
protected:
    void SetUp() override { ASSERT_TRUE(testing::registerComponents()); }
};

TEST_P(BringOnlineKillTest, KilledAnywhereTheNextOpenFindsAllBeforeOrAllAfter) {
    QStringList rowsAfter;
    QString textAfter;
    int statements = 0, processingMs = 0;
    {
        testing::BringOnlineFixture whole(GetParam());
        const QString returned = editedCopy(whole);
        const QStringList rowsBefore = testing::requirementRows(whole.freshDocument());
        const ChildOutcome done = runChild(bringOnlineArguments(whole, returned, 0));
        ASSERT_TRUE(done.last.startsWith(QLatin1String("done "))) << done.last.toStdString();
        statements = done.last.section(u' ', 1, 1).toInt();
        processingMs = done.processingMs;
        rowsAfter = testing::requirementRows(whole.freshDocument());
        textAfter = textOf(whole.repositoryFile());
        ASSERT_NE(rowsAfter, rowsBefore);
    }
    ASSERT_GT(statements, kStatementPoints);
    struct KillPoint {
        int statement, ms;
    };
    std::vector<KillPoint> points;
    for (int n = 0; n <= kStatementPoints; ++n)
        points.push_back({std::max(1, n * statements / kStatementPoints), 0});
    int before = 0, after = 0, killed = 0, tried = 0;
    const auto nextPoint = [&](std::size_t index) -> std::optional<KillPoint> {
        if (index < points.size())
            return points[index];
        // On past the end of the processing, so that kills fall after its commit too.
        const int percent = int(index - points.size() + 1) * kTimePercentStep;
        if (percent > kFurthestTimePercent || (percent > kLastTimePercent && after > 0))
            return std::nullopt;
        return KillPoint{0, std::max(1, processingMs * percent / 100)};
    };
    for (std::size_t index = 0; const std::optional<KillPoint> point = nextPoint(index); ++index) {
        ++tried;
        SCOPED_TRACE(point->statement ? "statement " + std::to_string(point->statement) : std::to_string(point->ms) + " ms");
        testing::BringOnlineFixture f(GetParam());
        const QString returned = editedCopy(f);
        const QStringList rowsBefore = testing::requirementRows(f.freshDocument());
        const QByteArray fileBefore = testing::bytesOf(f.repositoryFile());
        const ChildOutcome outcome = runChild(bringOnlineArguments(f, returned, point->statement), point->ms);
        ASSERT_TRUE(outcome.last == QLatin1String("killed") || outcome.last.startsWith(QLatin1String("done")))
            << outcome.last.toStdString();
        killed += outcome.last == QLatin1String("killed");
        // The next open of the document settles what the killed process left.
        f.takeOffline();
        const QStringList rows = testing::requirementRows(f.freshDocument());
        const bool untouched = rows == rowsBefore && testing::bytesOf(f.repositoryFile()) == fileBefore;
        const bool whole = rows == rowsAfter && textOf(f.repositoryFile()) == textAfter;
        EXPECT_TRUE(untouched || whole) << outcome.last.toStdString();
        EXPECT_THAT(leftBeside(f.repositoryFile()), ::testing::IsEmpty());
        before += untouched;
        after += whole;
    }
    EXPECT_GT(killed, kStatementPoints);
    EXPECT_GT(before, 0);
    EXPECT_GT(after, 0);
    std::cout << "Killed " << killed << " of " << tried << " bring-onlines (" << statements << " statements, " << processingMs
              << " ms): " << before << " as before, " << after << " whole.\n";
}

INSTANTIATE_TEST_SUITE_P(, BringOnlineKillTest, ::testing::Values(repository::Engine::SQLite, repository::Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

// The record as a process ended at each step leaves it (the object let go
// without removing it), settled by the next open of the document.
class BringOnlineRecordTest : public ::testing::TestWithParam<repository::Engine> {
protected:
    void SetUp() override { ASSERT_TRUE(testing::registerComponents()); }
    testing::BringOnlineFixture f{GetParam()};
};

TEST_P(BringOnlineRecordTest, EachStepIsSettledAsItsProcessLeftIt) {
    const QString file = f.repositoryFile();
    const QString record = BringOnlineJournal::pathFor(file);
    const QByteArray original = testing::bytesOf(file);
    const QByteArray returned = testing::bytesOf(f.takeOffline());
    const auto write = [](const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode) {
        QFile out(path);
        ASSERT_TRUE(out.open(mode));
        out.write(bytes);
    };
    enum class Step { Preparing, Replacing, FinishingUncommitted, FinishingCommitted, Unreadable };
    struct Case {
        Step step;
        QByteArray overwrite;  // over the start of the record after its process ended
        int32_t said;
        bool replaced, putBack;
    };
    for (const Case& c : {Case{Step::Preparing, "preparing", kErrJournalNotReplaced, false, false},
                          Case{Step::Replacing, {}, kErrJournalRestored, true, true},
                          Case{Step::FinishingUncommitted, {}, kErrJournalRestored, true, true},
                          Case{Step::FinishingCommitted, {}, kErrJournalCommitted, true, false},
                          Case{Step::Unreadable, "x", kErrJournalUnreadable, true, false}}) {
        SCOPED_TRACE(int(c.step));
        write(file, original, QIODevice::WriteOnly | QIODevice::Truncate);
        {
            BringOnlineJournal journal(f.app().state(), f.document(), file, QStringLiteral("test"), kErrProcessBringOnline);
            // Held by its process: another finds nothing to settle and cannot claim it.
            EXPECT_EQ(BringOnlineJournal::recover(f.app().state(), f.document(), file, QStringLiteral("test"), kErrProcessBringOnline), QString());
            QString refusal;
            EXPECT_NE(testing::BringOnlineFixture::failureOf(
                          [&] { BringOnlineJournal(f.app().state(), f.document(), file, QStringLiteral("test"), kErrProcessBringOnline); },
                          &refusal),
                      0);
            EXPECT_THAT(refusal.toStdString(), HasSubstr(modMain::getResourceString(kErrBringOnlineInProgress).toStdString()));
            if (c.replaced)
                write(file, returned, QIODevice::WriteOnly | QIODevice::Truncate);
            if (c.step == Step::FinishingUncommitted || c.step == Step::FinishingCommitted)
                journal.finishing();
            if (c.step == Step::FinishingCommitted)
                call(f.document(), "Save");  // the document's version moves on, as the commit makes it
            journal.leave();
        }
        ASSERT_TRUE(QFileInfo::exists(record));
        if (!c.overwrite.isEmpty())
            write(record, c.overwrite, QIODevice::ReadWrite);  // in place, as a step is written
        f.takeOffline();
        EXPECT_EQ(testing::bytesOf(file), c.putBack || !c.replaced ? original : returned);
        EXPECT_FALSE(QFileInfo::exists(record));
        EXPECT_FALSE(QFileInfo::exists(record + QStringLiteral(".backup")));
        ASSERT_FALSE(win::loggedMessages().isEmpty());
        EXPECT_THAT(win::loggedMessages().back().prompt.toStdString(), HasSubstr(modMain::getResourceString(c.said).toStdString()));
        call(f.document(), "Revert", false);
    }
}

// A backup that cannot be put back leaves the record for the next open,
// which then finishes it.
TEST_P(BringOnlineRecordTest, ARecordWhoseBackupCannotBePutBackStays) {
    const QString file = f.repositoryFile();
    const QString record = BringOnlineJournal::pathFor(file);
    const QByteArray original = testing::bytesOf(file);
    {
        BringOnlineJournal journal(f.app().state(), f.document(), file, QStringLiteral("test"), kErrProcessBringOnline);
        journal.leave();
    }
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write("the returned file");
    out.close();
    {
        const win::ExclusiveFile held(file);  // another opener holds the file
        ASSERT_TRUE(held);
        EXPECT_NE(testing::BringOnlineFixture::failureOf([&] { f.takeOffline(); }), 0);
        EXPECT_TRUE(QFileInfo::exists(record));
    }
    f.takeOffline();
    EXPECT_EQ(testing::bytesOf(file), original);
    EXPECT_FALSE(QFileInfo::exists(record));
}

// The document's own save failing once the record says "finishing" (at its
// first statement, or after its row took the new version): settled at once,
// the version has not moved on, so the file is put back and no record stays.
TEST_P(BringOnlineRecordTest, ADocumentSaveFailingWhileFinishingPutsTheFileBack) {
    for (const char* failing : {"SELECT VERSIONNUMBER FROM VLDOCUMENTS", "UPDATE VLDOCUMENTS SET FILEDATETIME"}) {
        SCOPED_TRACE(failing);
        testing::BringOnlineFixture g(GetParam());  // the deletions and creations stay
        const QString record = BringOnlineJournal::pathFor(g.repositoryFile());
        const QString returned = g.takeOfflineEdited(QStringLiteral("Changed."), QStringLiteral("New."));
        const QByteArray held = testing::bytesOf(g.repositoryFile());
        const QString version = get(g.freshDocument(), "VersionNumber").toString();
        g.report(returned);
        g.project().database().setStatementObserver([&](const QString& statement) {
            if (statement.startsWith(QLatin1String(failing)))
                throw com::Error(com::kErrPathFileAccess, QStringLiteral("test"), QStringLiteral("refused at the end"));
        });
        QString description;
        EXPECT_EQ(testing::BringOnlineFixture::failureOf([&] { g.process(returned, 0); }, &description), com::objectError(kErrProcessBringOnline));
        g.project().database().setStatementObserver({});
        EXPECT_THAT(description.toStdString(), HasSubstr("refused at the end"));
        EXPECT_EQ(testing::bytesOf(g.repositoryFile()), held);
        EXPECT_EQ(get(g.freshDocument(), "VersionNumber").toString(), version);
        EXPECT_FALSE(QFileInfo::exists(record));
        EXPECT_FALSE(QFileInfo::exists(record + QStringLiteral(".backup")));
        EXPECT_THAT(win::loggedMessages().back().prompt.toStdString(), HasSubstr(modMain::getResourceString(kErrJournalRestored).toStdString()));
    }
}

// A record its process marked completed (ended while removing it) is only
// removed: the file stays as that process settled it.
TEST_P(BringOnlineRecordTest, ACompletedRecordIsRemovedAndTheFileKept) {
    const QString file = f.repositoryFile();
    const QString record = BringOnlineJournal::pathFor(file);
    const QByteArray returned = testing::bytesOf(f.takeOffline());
    {
        BringOnlineJournal journal(f.app().state(), f.document(), file, QStringLiteral("test"), kErrProcessBringOnline);
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(returned);
        journal.leave();
    }
    QFile marked(record);
    ASSERT_TRUE(marked.open(QIODevice::ReadWrite));
    marked.write("completed");
    marked.close();
    f.takeOffline();
    EXPECT_EQ(testing::bytesOf(file), returned);
    EXPECT_FALSE(QFileInfo::exists(record));
    EXPECT_FALSE(QFileInfo::exists(record + QStringLiteral(".backup")));
}

// A bring-online failing after the file was replaced, whose backup cannot be
// put back then, keeps the backup with its record: the next open puts it back.
TEST_P(BringOnlineRecordTest, AFailedBringOnlineWhoseFileCannotBePutBackKeepsTheBackup) {
    const QString file = f.repositoryFile();
    const QString record = BringOnlineJournal::pathFor(file);
    const QString returned = f.takeOfflineEdited(QStringLiteral("Changed."), QStringLiteral("New."));
    const QByteArray held = testing::bytesOf(file);
    f.report(returned);
    std::optional<win::ExclusiveFile> holder;
    f.project().database().setStatementObserver([&](const QString&) {
        if (holder || testing::bytesOf(file) == held)
            return;
        // Another opener takes the replaced file once the word processor let go of it.
        if (win::ExclusiveFile taken(file); taken) {
            holder.emplace(std::move(taken));
            throw com::Error(com::kErrPathFileAccess, QStringLiteral("test"), QStringLiteral("refused after the replacement"));
        }
    });
    QString description;
    EXPECT_EQ(testing::BringOnlineFixture::failureOf([&] { f.process(returned, 0); }, &description), com::objectError(kErrProcessBringOnline));
    f.project().database().setStatementObserver({});
    ASSERT_TRUE(holder);
    EXPECT_THAT(description.toStdString(), HasSubstr(modMain::getResourceString(kErrRestoreFailed).toStdString()));
    EXPECT_TRUE(QFileInfo::exists(record));
    EXPECT_TRUE(QFileInfo::exists(record + QStringLiteral(".backup")));
    holder.reset();
    f.takeOffline();
    EXPECT_EQ(testing::bytesOf(file), held);
    EXPECT_FALSE(QFileInfo::exists(record));
}

INSTANTIATE_TEST_SUITE_P(, BringOnlineRecordTest, ::testing::Values(repository::Engine::SQLite, repository::Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace vlwebdoc
