// The refresh processor as a second account: refresh settings another account could have put
// in place (a settings folder others can write, a file of another account) are not obeyed, so
// the log they name is not written; the reason goes to standard error and to the user's log.
// Its own log linked elsewhere is not written either.
#include "testing/otheruser.h"
#include "testing/scopedenvironment.h"
#include "testing/testenvironment.h"
#include "testing/textfile.h"
#include "win/process.h"

#include <QDir>
#include <QFile>

#include <gmock/gmock.h>

using namespace Qt::StringLiterals;
using ::testing::HasSubstr;

namespace {

// The test sees the processor as a child process, so it repeats the exit code that stands for bad
// input instead of including the processor's header.
constexpr int kBadInput = 2;

// One stored entry for the pair "SampleSet CQ", the pair the runs below ask for, with `log` as its
// log file. A processor that obeyed this file would find the entry and write its start record to
// `log`, so the mere existence of that file shows that the settings were followed. The path is
// escaped because it stands inside an XML attribute.
QByteArray refreshSettings(const QString& log) {
    return u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DVDatabases><DVDatabase dbname=\"CQ\" connectionname=\"SampleSet\">"
           "<user>alice</user><password encryption=\"2\">AAAA</password><time type=\"1\"><value>4</value></time>"
           "<error logfile=\"%1\"/></DVDatabase></DVDatabases>\n"_s.arg(log.toHtmlEscaped())
        .toUtf8();
}

TEST(VlReqRefreshProcessorAccounts, PlantedSettingsAreRefusedAndTheirLogIsNotFollowed) {
    // Handing files to other accounts and starting a program as one of them both need root.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to run the processor as another account";
    const QString home = testing_env::freshFolder(u"second-account"_s);
    const testing_env::OpenToOthers open(home);
    // The second account must own its home, since its state, config and registry folders are
    // created below it.
    ASSERT_TRUE(testing_env::giveTo(home, testing_env::kNobody));
    const QString planted = home + u"/planted.log"_s;
    testing_env::ScopedEnvironment account;
    account.set("HOME", home.toUtf8()).set("XDG_STATE_HOME", (home + u"/state"_s).toUtf8());
    account.set("XDG_CONFIG_HOME", (home + u"/config"_s).toUtf8()).set("VL_REGISTRY_DIR", (home + u"/registry"_s).toUtf8());
    win::ProcessOptions options;
    options.workingDirectory = home;
    // Registration runs under the same account and options as the later processor runs, so that
    // the components are registered for that account.
    for (const char* library : {VL_LIB_GENERALSERVICES, VL_LIB_RESOURCESERVICES})
        ASSERT_TRUE(testing_env::runAs(testing_env::kNobody, QStringLiteral(VL_REGSVR_PATH), {QString::fromUtf8(library)}, options).succeeded());

    const QString sharedFolder = home + u"/shared-settings"_s;
    const QString ownFolder = home + u"/own-settings"_s;
    // In both cases the settings file belongs to kPlanter. The first case still expects the
    // folder's reason, so a folder open to others is reported ahead of the file's owner; the
    // second has a closed folder of the account's own, which leaves the file as the sole cause.
    const struct {
        const char* name;
        QString folder;
        mode_t folderMode;
        QString reason;  // after the file's path
    } cases[] = {
        {"folder others can write", sharedFolder, 01777,
         u" is not used: its folder "_s + sharedFolder + u" can be written by accounts other than root and the running user"_s},
        {"another account's file", ownFolder, 0755, u" is not used: it can be written by accounts other than root and the running user"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QDir().mkpath(c.folder));
        ASSERT_TRUE(testing_env::giveTo(c.folder, testing_env::kNobody));
        ::chmod(QFile::encodeName(c.folder).constData(), c.folderMode);
        // The name must be the one the processor looks for, or the run would end with a missing
        // settings file instead of a refusal.
        const QString settings = c.folder + u"/DVIRefresh.xml"_s;
        ASSERT_TRUE(testing_env::writeFile(settings, refreshSettings(planted)));
        ASSERT_TRUE(testing_env::giveTo(settings, testing_env::kPlanter));
        account.set("VL_SETTINGS_DIR", c.folder.toUtf8());
        const win::ProcessResult run = testing_env::runAs(testing_env::kNobody, QStringLiteral(VL_PROCESSOR_PATH), {u"SampleSet"_s, u"CQ"_s}, options);
        EXPECT_EQ(run.exitCode, kBadInput) << run.standardError.constData();
        // The line break after the reason pins its end: nothing may follow it on that line of
        // standard error.
        EXPECT_THAT(run.standardError.constData(), HasSubstr((u"VlReqRefreshProcessor: "_s + settings + c.reason + u'\n').toStdString()));
        EXPECT_FALSE(QFile::exists(planted));
        EXPECT_THAT(testing_env::readFile(home + u"/state/veltra/VlReqRefreshProcessor/_refreshprocessor.log"_s).constData(),
                    HasSubstr((settings + c.reason).toStdString()));
    }

    // Its own default log linked elsewhere: the report goes to standard error, not through the link.
    const QString log = home + u"/state/veltra/VlReqRefreshProcessor/_refreshprocessor.log"_s;
    const QString target = home + u"/elsewhere.txt"_s;
    ASSERT_TRUE(testing_env::writeFile(target, "kept\n"));
    // The runs above left a real log at this path, and a link can't be created over an existing
    // file.
    QFile::remove(log);
    ASSERT_TRUE(QFile::link(target, log));
    // This folder is never created, so the run ends at the missing settings file and has one
    // record for its default log, which is now the link.
    account.set("VL_SETTINGS_DIR", (home + u"/no-settings"_s).toUtf8());
    const win::ProcessResult run = testing_env::runAs(testing_env::kNobody, QStringLiteral(VL_PROCESSOR_PATH), {u"SampleSet"_s, u"CQ"_s}, options);
    EXPECT_EQ(run.exitCode, kBadInput);
    const QString errors = QString::fromLocal8Bit(run.standardError).trimmed();
    EXPECT_THAT(errors.toStdString(), HasSubstr((u"VlReqRefreshProcessor: the log entry was not written: "_s + log + u" is a symbolic link\n"_s).toStdString()));
    // Trimming drops the final line break, so the last piece is the closing line of main and not
    // an empty string. It reads "above, not in" because the record did not reach the log.
    EXPECT_EQ(errors.split(u'\n').last().toStdString(),
              (u"VlReqRefreshProcessor: the refresh of \"SampleSet CQ\" failed (exit code 2); the reason is above, not in "_s + log).toStdString());
    // The old content proves that nothing was appended or truncated through the link.
    EXPECT_EQ(testing_env::readFile(target), "kept\n");
}

}  // namespace
