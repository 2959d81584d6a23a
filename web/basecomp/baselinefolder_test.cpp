// A baseline folder is never taken for whole when it is half or damaged: the writer killed at
// many points by this process (SIGKILL) leaves the old folder, the whole new baseline, or one
// reported incomplete that rolls back to the old folder and is written again; a damaged list,
// element file or a missing document copy is refused, naming the file, with nothing replaced.
#include "basecomp/baselinecheck.h"
#include "basecomp/baselinemark.h"
#include "testing/basecompfixture.h"

#include <QDeadlineTimer>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gmock/gmock.h>

#include <map>

namespace basecomp {
namespace {

using namespace testing;
using ::testing::HasSubstr;

constexpr int32_t kDocument = 0, kView = 1, kProject = 3;
constexpr int kWaitMs = 120000;

// Every file below the folder with its bytes, by relative path.
std::map<QString, QByteArray> contentsOf(const QString& folder) {
    std::map<QString, QByteArray> contents;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        contents[QDir(folder).relativeFilePath(file.fileName())] = file.open(QIODevice::ReadOnly) ? file.readAll() : "<unreadable>";
    }
    return contents;
}

QStringList namesOf(const std::map<QString, QByteArray>& contents) {
    QStringList names;
    for (const auto& [name, bytes] : contents)
        names << name;
    return names;
}

void makeWritable(const QString& path) {
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
}

void copyFolder(const QString& from, const QString& to) {
    for (const auto& [name, bytes] : contentsOf(from)) {
        QDir().mkpath(QFileInfo(QDir(to).filePath(name)).absolutePath());
        ASSERT_TRUE(QFile::copy(QDir(from).filePath(name), QDir(to).filePath(name))) << name.toStdString();
    }
}

int entriesOf(const QString& folder) {
    return int(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).size());
}

// When the writer is killed: once the folder holds `entries` more entries than when it began, or
// after `milliseconds`; never when both are 0.
struct KillPoint {
    int entries = 0;
    int milliseconds = 0;
};

class BaselineWriterProcess : public ::testing::Test {
protected:
    // Runs the second process; answers what it wrote after "ready" ("done", "failed ..."), or "killed".
    QString write(const QString& label, int32_t type, int32_t key, KillPoint kill = {}) {
        QProcess child;
        child.start(QStringLiteral(VL_BASELINE_CHILD), {fixture.sample().mainPath(), fixture.root(), label, QString::number(type),
                                                        QString::number(key)});
        const QDeadlineTimer deadline(kWaitMs);
        while (!child.canReadLine() && child.waitForReadyRead(int(deadline.remainingTime()))) {
        }
        const QString ready = QString::fromUtf8(child.readLine()).trimmed();
        if (ready != QLatin1String("ready"))
            return ready + QString::fromUtf8(child.readAllStandardError());
        const int before = entriesOf(fixture.folder(label));
        QElapsedTimer running;
        running.start();
        while (!child.waitForFinished(1) && !deadline.hasExpired()) {
            const bool due = (kill.entries > 0 && entriesOf(fixture.folder(label)) >= before + kill.entries) ||
                             (kill.milliseconds > 0 && running.elapsed() >= kill.milliseconds);
            if (due) {
                child.kill();
                child.waitForFinished(kWaitMs);
                return QStringLiteral("killed");
            }
        }
        m_lastMs = int(running.elapsed());
        return QString::fromUtf8(child.readAllStandardOutput().trimmed() + child.readAllStandardError());
    }

    // Kills a writer at each point, then checks the folder: the old one, the whole new one, or
    // incomplete, rolled back to the old one and written again whole.
    void killAtEachPoint(const QString& name, int32_t type, int32_t key, const QString& oldFolder, const QString& newFolder,
                         const std::vector<KillPoint>& points) {
        const std::map<QString, QByteArray> before = contentsOf(oldFolder), after = contentsOf(newFolder);
        int incomplete = 0, run = 0;
        for (const KillPoint& point : points) {
            const QString label = QStringLiteral("%1 %2").arg(name).arg(++run);
            SCOPED_TRACE(label.toStdString());
            if (!before.empty())
                copyFolder(oldFolder, fixture.folder(label));
            const QString outcome = write(label, type, key, point);
            ASSERT_TRUE(outcome == QLatin1String("killed") || outcome == QLatin1String("done")) << outcome.toStdString();
            const QString folder = fixture.folder(label);
            if (baselineState(folder) == BaselineState::Incomplete) {
                ++incomplete;
                rollBackIncomplete(folder);
                EXPECT_EQ(contentsOf(folder), before) << "rolled back to the old folder";
                ASSERT_EQ(write(label, type, key), QStringLiteral("done")) << "written again";
            }
            EXPECT_NE(baselineState(folder), BaselineState::Incomplete);
            const std::map<QString, QByteArray> now = contentsOf(folder);
            if (now == before)
                continue;
            // The whole new baseline: the same files, byte for byte but the list's GUID and time.
            EXPECT_EQ(namesOf(now), namesOf(after));
            for (const auto& [file, bytes] : now) {
                if (file == QLatin1String("BaselineList.XML"))
                    continue;
                EXPECT_EQ(bytes, after.count(file) ? after.at(file) : QByteArray()) << file.toStdString();
                if (!file.contains(u'/')) {
                    EXPECT_FALSE(QFileInfo(QDir(folder).filePath(file)).permission(QFileDevice::WriteOwner)) << file.toStdString();
                }
            }
            EXPECT_EQ(damageOf(folder), QString());
        }
        EXPECT_GT(incomplete, 0) << "no kill point fell inside the writing";
    }

    std::vector<KillPoint> pointsFor(int newEntries) const {
        std::vector<KillPoint> points;
        // After each new entry of the folder, then through the whole run by time (the read-only
        // marking and the mark's removal add no entry).
        for (int n = 1; n < newEntries; ++n)
            points.push_back({n, 0});
        for (int percent = 5; percent <= 100; percent += 5)
            points.push_back({0, std::max(1, m_lastMs * percent / 100)});
        return points;
    }

    int32_t document(const char* name) const { return fixture.sample().main().documents.value(QString::fromLatin1(name)); }

    BaselineFixture fixture{repository::Engine::SQLite};
    int m_lastMs = 0;
};

TEST_F(BaselineWriterProcess, AProjectBaselineIntoANewFolderIsNoneWholeOrIncompleteAndWrittenAgain) {
    ASSERT_EQ(write(QStringLiteral("Reference"), kProject, 0), QStringLiteral("done"));
    const QString reference = fixture.folder(QStringLiteral("Reference"));
    EXPECT_EQ(baselineState(reference), BaselineState::Complete);
    killAtEachPoint(QStringLiteral("Project"), kProject, 0, fixture.folder(QStringLiteral("Absent")), reference,
                    pointsFor(entriesOf(reference)));
}

TEST_F(BaselineWriterProcess, ADocumentAddedToAWholeBaselineLeavesItOldWholeOrIncompleteAndWrittenAgain) {
    ASSERT_EQ(write(QStringLiteral("Old"), kDocument, document("Product Vision")), QStringLiteral("done"));
    const QString old = fixture.folder(QStringLiteral("Old"));
    copyFolder(old, fixture.folder(QStringLiteral("New")));
    ASSERT_EQ(write(QStringLiteral("New"), kDocument, document("Core Requirements")), QStringLiteral("done"));
    const QString added = fixture.folder(QStringLiteral("New"));
    killAtEachPoint(QStringLiteral("Document"), kDocument, document("Core Requirements"), old, added,
                    pointsFor(entriesOf(added) - entriesOf(old) + 2));
}

// A damaged folder is refused by the next baseline into it, naming the file, and keeps every
// byte; it is not taken for incomplete either.
TEST_F(BaselineWriterProcess, ADamagedBaselineIsRefusedNamingTheFileWithNothingReplaced) {
    const auto overwrite = [](const QString& path, const QByteArray& bytes) {
        makeWritable(path);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    };
    const auto truncate = [&](const QString& path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        overwrite(path, file.readAll().chopped(20));
    };
    const QString elementFile = fixture.guidOf("VLDOCUMENTS", document("Product Vision")) + QStringLiteral(".XML");
    struct Case {
        const char* name;
        std::function<void(const QString& folder)> damage;
        QString file;  // the file named
        const char* message;
    };
    const std::vector<Case> cases = {
        {"truncated list", [&](const QString& f) { truncate(QDir(f).filePath(QStringLiteral("BaselineList.XML"))); },
         QStringLiteral("BaselineList.XML"), "R2103"},
        {"list with an entity",
         [&](const QString& f) {
             overwrite(QDir(f).filePath(QStringLiteral("BaselineList.XML")),
                       "<!DOCTYPE PROJECT [<!ENTITY g \"{1}\">]><PROJECT><GUID>&g;</GUID></PROJECT>");
         },
         QStringLiteral("BaselineList.XML"), "R2103"},
        {"list nested too deep",
         [&](const QString& f) {
             overwrite(QDir(f).filePath(QStringLiteral("BaselineList.XML")),
                       "<PROJECT>" + QByteArray("<a>").repeated(300) + QByteArray("</a>").repeated(300) + "</PROJECT>");
         },
         QStringLiteral("BaselineList.XML"), "R2103"},
        {"truncated element file", [&](const QString& f) { truncate(QDir(f).filePath(elementFile)); }, elementFile, "R2103"},
        {"missing document copy",
         [&](const QString& f) {
             for (const QString& copy : QDir(f).entryList({QStringLiteral("*.doc")}, QDir::Files))
                 ASSERT_TRUE(QFile::remove(QDir(f).filePath(copy)));
         },
         QString(), "R2104"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString label = QString::fromLatin1(c.name);
        ASSERT_EQ(write(label, kDocument, document("Product Vision")), QStringLiteral("done"));
        const QString folder = fixture.folder(label);
        c.damage(folder);
        const std::map<QString, QByteArray> damaged = contentsOf(folder);

        const QString refused = write(label, kView, fixture.sample().main().viewKeys.front());
        EXPECT_THAT(refused.toStdString(), HasSubstr(c.message));
        EXPECT_THAT(refused.toStdString(), HasSubstr(QDir(folder).filePath(c.file).toStdString()));
        EXPECT_EQ(contentsOf(folder), damaged);
        EXPECT_EQ(baselineState(folder), BaselineState::Complete);
    }
}

}  // namespace
}  // namespace basecomp
