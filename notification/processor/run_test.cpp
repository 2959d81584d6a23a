// As a user runs it: the run script on a fresh sample, from the build's programs, with its own
// mail sink; then the program in that run's settings on a project file that is not there.
#include "notification/shared/minutetime.h"
#include "testing/runscript.h"
#include "testing/testenvironment.h"
#include "testing/textfile.h"
#include "vb/datefunctions.h"

#include <QDir>

#include <gmock/gmock.h>

using namespace Qt::StringLiterals;
using ::testing::HasSubstr;

namespace {

using testing_env::readFile;
using notification::minutesSince2004;

constexpr int64_t kMinutesOfOneHour = 60;

TEST(VlReqEmailProcessorProgram, TheRunMailsTheSubscriberAndAMissingProjectIsNamed) {
    const QString run = testing_env::processFolder() + u"/emailprocessor-run"_s;
    const win::ProcessResult script =
        testing_env::runScript(QStringLiteral(VL_SOURCE_DIR), QStringLiteral(VL_BUILD_DIR), u"VlReqEmailProcessor"_s, run);
    ASSERT_EQ(script.exitCode, 0) << script.standardError.constData();
    EXPECT_THAT(script.standardOutput.constData(), HasSubstr("mailed 1 message(s) to ann@example.test"));
    const QStringList mail = QDir(run + u"/mail"_s).entryList({u"*.eml"_s}, QDir::Files);
    ASSERT_EQ(mail.size(), 1);
    const QByteArray message = readFile(run + u"/mail/"_s + mail.front());
    EXPECT_THAT(message.constData(), HasSubstr("X-Test-Rcpt-To: ann@example.test"));
    EXPECT_THAT(message.constData(), HasSubstr("Subject: Sample Project: SR1 has changed"));
    const QByteArray settings = readFile(run + u"/sample/email.xml"_s);
    // The run's time is written back (the sample's last run was two hours before): not due again.
    const qsizetype at = settings.indexOf("<LastNotification Time=\"");
    ASSERT_GE(at, 0) << settings.constData();
    const int64_t saved = settings.mid(at + 24).split('"').front().toLongLong();
    EXPECT_GT(saved, minutesSince2004(vb::now()) - kMinutesOfOneHour) << settings.constData();

    testing_env::ScopedEnvironment session;
    session.withoutDisplay().set("XDG_CONFIG_HOME", (run + u"/config"_s).toUtf8()).set("XDG_STATE_HOME", (run + u"/state"_s).toUtf8());
    session.set("VL_REGISTRY_DIR", (run + u"/registry"_s).toUtf8());
    const QString missing = run + u"/elsewhere/Missing.vls"_s;
    const QString log = run + u"/state/veltra/VlReqEmailProcessor/configuration.log"_s;
    const win::ProcessResult absent = win::runProcess(QStringLiteral(VL_PROCESSOR_PATH), {missing});
    EXPECT_EQ(absent.exitCode, 2);
    EXPECT_EQ(absent.standardError.trimmed().toStdString(),
              (u"VlReqEmailProcessor: the notification run of "_s + missing + u" failed (exit code 2); the reason is in "_s + log)
                  .toStdString());
    EXPECT_THAT(readFile(log).constData(), HasSubstr(missing.toUtf8().constData()));
}

}  // namespace
