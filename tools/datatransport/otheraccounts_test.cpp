// The move refused as a second account sees the project's folder: a live marker it cannot read,
// a huge marker (read no further than a marker holds) and a link in the place of a marker each
// keep the project where it is, and the refusal names the file.
#include "repository/model/testing/samplemodel.h"
#include "repository/project/projectfile.h"
#include "repository/project/projectstore.h"
#include "repository/testing/testdatabases.h"

#include "testing/otheruser.h"
#include "testing/scopedenvironment.h"
#include "testing/testenvironment.h"
#include "testing/textfile.h"
#include "win/filelock.h"
#include "win/process.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <unistd.h>

using namespace Qt::StringLiterals;
using ::testing::HasSubstr;
using ::testing::Not;

namespace datatransport {
namespace {

// The exit code expected of the whole command line. GNU time ends with the status of the command
// it ran, so the move's own code reaches the test through it.
constexpr int kRefused = 1;
// 1 GiB is 1048576 KiB, four times the 262144 KiB of kMemoryLimitKiB, so a run that loaded the
// whole marker into memory would fail the memory check.
constexpr qint64 kHugeMarkerBytes = qint64(1) << 30;
constexpr qint64 kMemoryLimitKiB = 256 * 1024;
// The -f option with %M, the peak resident size in KiB, belongs to GNU time. The shell builtin of
// the same name does not offer it, hence the full path.
constexpr const char* kTime = "/usr/bin/time";

struct MarkerCase {
    const char* name;
    const char* fileName;
    // Makes the entry and holds what a live session holds locked.
    std::function<win::ExclusiveFile(const QString& entry, const QString& elsewhere)> plant;
    // Compared together with a line break, so the refusal must end its line right after this text.
    QString line;      // the refusal's line for the entry
    QString notShown;  // a text of the entry that must not be shown ("" none)
};

// GoogleTest finds this overload by argument lookup and prints the case's name in its messages;
// without it, it would dump the bytes of the struct.
void PrintTo(const MarkerCase& c, std::ostream* out) { *out << c.name; }

// Writes the file, locks it and only then sets its mode. The lock is handed to the caller, who has
// to keep it for as long as the marker should count as live. The checks are EXPECT because ASSERT
// cannot be used in a function that returns a value.
win::ExclusiveFile held(const QString& path, const QByteArray& text, mode_t mode) {
    EXPECT_TRUE(testing_env::writeFile(path, text)) << path.toStdString();
    win::ExclusiveFile lock(path);
    EXPECT_TRUE(lock) << path.toStdString();
    // fchmod sets exactly this mode, whatever the umask left: 0600 shuts the second account out,
    // 0644 lets it read.
    EXPECT_EQ(::fchmod(lock.descriptor(), mode), 0);
    return lock;
}

const MarkerCase kCases[] = {
    {"unreadable live marker", "root.4242.usr",
     [](const QString& entry, const QString&) { return held(entry, "S\nSample.vls\nroot\nVlDesktop\n", 0600); },
     u"The folder of the project holds root.4242.usr."_s, QString()},
    {"huge marker", "big.4243.usr",
     [](const QString& entry, const QString&) {
         win::ExclusiveFile lock = held(entry, "X", 0644);
         EXPECT_EQ(::ftruncate(lock.descriptor(), kHugeMarkerBytes), 0);  // one line of a GiB, sparse
         return lock;
     },
     u"big has big.4243.usr open."_s, QString()},
    {"link marker", "mallory.4244.usr",
     [](const QString& entry, const QString& elsewhere) {
         // The lock and the readable text are on the target outside the project folder; the entry
         // is only a link to it. Since mode 0644 would let the account read the target, a missing
         // "any program" in the output shows that its text was not repeated.
         const QString target = elsewhere + u"/locked.txt"_s;
         win::ExclusiveFile lock = held(target, "X\nSample.vls\nroot\nany program\n", 0644);
         EXPECT_TRUE(QFile::link(target, entry));
         return lock;
     },
     u"The folder of the project holds mallory.4244.usr."_s, u"any program"_s},
};

class VlDataTransportWizOtherAccounts : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(VlDataTransportWizOtherAccounts, TheMoveIsRefusedAndTheRefusalNamesTheFile) {
    // Handing a folder to another account and switching to that account both need root, so an
    // ordinary run skips the test.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to run the move as another account";
    const MarkerCase& c = GetParam();
    repository::testing::SampleModel sample(repository::Engine::SQLite);
    repository::testing::TestDatabases databases;
    const std::shared_ptr<repository::Database> destination = databases.newDatabase(repository::Engine::SQLite);
    repository::ProjectFileInfo target;
    target.path = QDir(sample.folder()).filePath(u"Target.vls"_s);
    target.name = u"Target"_s;
    target.database = destination->settings();
    repository::writeProjectFiles(target);

    const QString home = testing_env::freshFolder(u"second-account"_s);
    ASSERT_TRUE(testing_env::giveTo(home, testing_env::kNobody));
    const QTemporaryDir elsewhere;
    const testing_env::OpenToOthers openProject(sample.folder());
    const testing_env::OpenToOthers openHome(home);
    const testing_env::OpenToOthers openElsewhere(elsewhere.path());
    // Declared after the temporary folder, so it is destroyed first: the lock outlives the run and
    // is gone before the folder is removed.
    const win::ExclusiveFile session = c.plant(QDir(sample.folder()).filePath(QString::fromLatin1(c.fileName)), elsewhere.path());

    // Home, configuration, state and registry all point below the folder given to the second
    // account, so the run does not depend on root's own folders.
    testing_env::ScopedEnvironment account;
    account.set("HOME", home.toUtf8()).set("XDG_CONFIG_HOME", (home + u"/config"_s).toUtf8());
    account.set("XDG_STATE_HOME", (home + u"/state"_s).toUtf8()).set("VL_REGISTRY_DIR", (home + u"/registry"_s).toUtf8());
    win::ProcessOptions options;
    options.workingDirectory = home;
    // The commands are nested: time starts setpriv, which starts the move as the other account.
    // The measured peak therefore covers the move.
    const win::ProcessResult run = win::runProcess(
        QString::fromLatin1(kTime),
        QStringList{u"-f"_s, u"maxrss %M"_s, QString::fromLatin1(testing_env::kSetpriv)} +
            testing_env::asAccount(testing_env::kNobody, QStringLiteral(VL_MOVE_RUN_PATH), {sample.mainPath(), target.linkFilePath}),
        options);
    const QString errors = QString::fromLocal8Bit(run.standardError);
    EXPECT_EQ(run.exitCode, kRefused) << errors.toStdString();
    EXPECT_THAT(errors.toStdString(), HasSubstr((c.line + u'\n').toStdString()));
    EXPECT_THAT(errors.toStdString(), HasSubstr((u"The move of "_s + sample.mainPath() + u" was refused."_s).toStdString()));
    if (!c.notShown.isEmpty()) {
        EXPECT_THAT(errors.toStdString(), Not(HasSubstr(c.notShown.toStdString())));
    }
    // GNU time writes its report after the command has ended, behind a notice about a non-zero
    // status, so the figure is on the last line. Without trimming, the final line break would make
    // the last piece empty.
    const QString rss = errors.trimmed().split(u'\n').last();
    ASSERT_TRUE(rss.startsWith(u"maxrss "_s)) << errors.toStdString();
    // Skips the seven characters of "maxrss ": "maxrss 51200" gives 51200, which is below 262144
    // and passes.
    EXPECT_LT(rss.mid(7).toLongLong(), kMemoryLimitKiB);
    // The entry stays as the live session left it.
    EXPECT_TRUE(QFileInfo::exists(QDir(sample.folder()).filePath(QString::fromLatin1(c.fileName))));
}

// Test names may not hold spaces, so "huge marker" becomes "huge_marker".
INSTANTIATE_TEST_SUITE_P(, VlDataTransportWizOtherAccounts, ::testing::ValuesIn(kCases), [](const auto& info) {
    QString name = QString::fromLatin1(info.param.name);
    return name.replace(u' ', u'_').toStdString();
});

}  // namespace
}  // namespace datatransport
