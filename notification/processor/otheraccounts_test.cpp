// The processor among other accounts: a log another account linked or owns in the shared
// project folder is not written (the reason goes to standard error, the link's target is left
// alone), and a run as a second account whose state folder cannot take its log says why on
// standard error instead of pointing to a log that does not exist.
#include "testing/otheruser.h"
#include "testing/regsvr.h"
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

// email.xml of a project whose run logs to `log`; the mail server is nobody's port.
QByteArray emailSettings(const QString& log) {
    return u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<VeltraProjectChangePreference "
           "ID=\"com.kordan.sefton.veltra.changenotification.ProjectPreference\" Version=\"1.0\">"
           "<project email=\"notify@example.test\" name=\"Sample Project\"/><notification enabled=\"1\"/>"
           "<Email protocol=\"2\" server=\"127.0.0.1:1\" profile=\"\" realname=\"Sample notification\"/>"
           "<time type=\"1\"><value>1</value></time><error logfile=\"%1\"/>"
           "<LastNotification Time=\"100\"/></VeltraProjectChangePreference>\n"_s.arg(log.toHtmlEscaped())
        .toUtf8();
}

std::string failureLine(const QString& project, int code, const QString& log) {
    return (u"VlReqEmailProcessor: the notification run of "_s + project + u" failed (exit code %1); the reason is above, not in "_s.arg(code) +
            log)
        .toStdString();
}

// As root, the report of a failed run does not go into a log another account put in place of
// notification.log in the shared project folder.
TEST(VlReqEmailProcessorAccounts, ALogAnotherAccountPlantedInTheSharedProjectFolderIsRefused) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root: the planted files belong to another account";
    ASSERT_EQ(testing_env::regsvr({QStringLiteral(VL_LIB_GENERALSERVICES)}), 0);
    ASSERT_EQ(testing_env::regsvr({QStringLiteral(VL_LIB_RESOURCESERVICES)}), 0);
    const QString shared = testing_env::freshFolder(u"shared-project"_s);
    ::chmod(QFile::encodeName(shared).constData(), 01777);
    const QString rootOnly = testing_env::freshFolder(u"root-only"_s) + u"/secrets"_s;
    ASSERT_TRUE(testing_env::writeFile(rootOnly, "kept\n"));
    const QString project = shared + u"/Sample.vls"_s;
    ASSERT_TRUE(testing_env::writeFile(project, ""));
    const QString log = shared + u"/notification.log"_s;
    ASSERT_TRUE(testing_env::writeFile(shared + u"/email.xml"_s, emailSettings(log)));
    const struct {
        const char* name;
        std::function<void()> plant;
        QString reason;
    } cases[] = {
        {"link",
         [&] {
             ASSERT_TRUE(QFile::link(rootOnly, log));
             ASSERT_TRUE(testing_env::giveTo(log, testing_env::kPlanter));
         },
         log + u" is a symbolic link"_s},
        {"their file",
         [&] {
             ASSERT_TRUE(testing_env::writeFile(log, "theirs\n"));
             ASSERT_TRUE(testing_env::giveTo(log, testing_env::kPlanter));
         },
         log + u" belongs to another account and lies in a folder others can write"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(log);
        c.plant();
        const win::ProcessResult run = win::runProcess(QStringLiteral(VL_PROCESSOR_PATH), {project});
        EXPECT_EQ(run.exitCode, 1);
        const QString errors = QString::fromLocal8Bit(run.standardError);
        EXPECT_THAT(errors.toStdString(), HasSubstr((u"VlReqEmailProcessor: the log entry was not written: "_s + c.reason + u'\n').toStdString()));
        EXPECT_EQ(errors.trimmed().split(u'\n').last().toStdString(), failureLine(project, 1, log));
        EXPECT_EQ(testing_env::readFile(rootOnly), "kept\n");
    }
    EXPECT_EQ(testing_env::readFile(log), "theirs\n");
}

// As a second account: its own default log linked elsewhere, and a state folder that is a file
// or cannot be written. The reason is on standard error; nothing is written elsewhere.
TEST(VlReqEmailProcessorAccounts, ASecondAccountsUnwritableLogIsExplainedOnStandardError) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to run the processor as another account";
    const QString home = testing_env::freshFolder(u"second-account"_s);
    const testing_env::OpenToOthers open(home);
    ASSERT_TRUE(testing_env::giveTo(home, testing_env::kNobody));
    const QString target = home + u"/elsewhere.txt"_s;
    ASSERT_TRUE(testing_env::writeFile(target, "kept\n"));
    const QString missing = home + u"/Missing.vls"_s;
    const auto logIn = [](const QString& state) { return state + u"/veltra/VlReqEmailProcessor/configuration.log"_s; };
    const QString linkedState = home + u"/state"_s;
    const QString fileState = home + u"/state-file"_s;
    const QString readOnlyState = home + u"/state-read-only"_s;
    const struct {
        const char* name;
        QString state;
        std::function<void()> prepare;
        QString reason;
    } cases[] = {
        {"linked",
         linkedState,
         [&] {
             ASSERT_TRUE(QDir().mkpath(linkedState + u"/veltra/VlReqEmailProcessor"_s));
             ASSERT_TRUE(QFile::link(target, logIn(linkedState)));
         },
         logIn(linkedState) + u" is a symbolic link"_s},
        {"a file", fileState, [&] { ASSERT_TRUE(testing_env::writeFile(fileState, "")); },
         logIn(fileState) + u" cannot be reached: its folder "_s + fileState + u"/veltra/VlReqEmailProcessor does not open (Not a directory)"_s},
        {"read-only",
         readOnlyState,
         [&] {
             ASSERT_TRUE(QDir().mkpath(readOnlyState));
             ::chmod(QFile::encodeName(readOnlyState).constData(), 0555);
         },
         logIn(readOnlyState) + u" cannot be reached: its folder "_s + readOnlyState +
             u"/veltra/VlReqEmailProcessor does not open (No such file or directory)"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        for (const QString& path : {home, c.state, target})
            ASSERT_TRUE(testing_env::giveTo(path, testing_env::kNobody));
        testing_env::ScopedEnvironment account;
        account.set("HOME", home.toUtf8()).set("XDG_STATE_HOME", c.state.toUtf8()).set("XDG_CONFIG_HOME", (home + u"/config"_s).toUtf8());
        account.set("VL_REGISTRY_DIR", (home + u"/registry"_s).toUtf8());
        win::ProcessOptions options;
        options.workingDirectory = home;
        for (const char* library : {VL_LIB_GENERALSERVICES, VL_LIB_RESOURCESERVICES})
            ASSERT_TRUE(testing_env::runAs(testing_env::kNobody, QStringLiteral(VL_REGSVR_PATH), {QString::fromUtf8(library)}, options).succeeded());
        const win::ProcessResult run =
            testing_env::runAs(testing_env::kNobody, QStringLiteral(VL_PROCESSOR_PATH), {missing}, options);
        EXPECT_EQ(run.exitCode, 2) << run.standardError.constData();
        const QString errors = QString::fromLocal8Bit(run.standardError);
        EXPECT_THAT(errors.toStdString(), HasSubstr((u"VlReqEmailProcessor: the log entry was not written: "_s + c.reason + u'\n').toStdString()));
        EXPECT_EQ(errors.trimmed().split(u'\n').last().toStdString(), failureLine(missing, 2, logIn(c.state)));
    }
    EXPECT_EQ(testing_env::readFile(target), "kept\n");
}

}  // namespace
