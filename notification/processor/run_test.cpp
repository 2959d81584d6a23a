// As a user runs it: the run script on a fresh sample, from the build's programs, with its own
// mail sink; then the program in that run's settings on a project file that is not there.
#include "testing/scopedenvironment.h"
#include "testing/testenvironment.h"
#include "win/process.h"

#include <QDir>
#include <QFile>

#include <gmock/gmock.h>

using namespace Qt::StringLiterals;
using ::testing::HasSubstr;

namespace {

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(VlReqEmailProcessorProgram, TheRunMailsTheSubscriberAndAMissingProjectIsNamed) {
    testing_env::ScopedEnvironment session;
    session.withoutDisplay();
    const QString run = testing_env::freshFolder(u"emailprocessor-run"_s);
    const QByteArray before = contentOf(run + u"/sample/email.xml"_s);
    const win::ProcessResult script = win::runProcess(
        u"bash"_s, {QStringLiteral(VL_SOURCE_DIR "/scripts/run/VlReqEmailProcessor.sh"), QStringLiteral(VL_BUILD_DIR), run});
    ASSERT_EQ(script.exitCode, 0) << script.standardError.constData();
    EXPECT_THAT(script.standardOutput.constData(), HasSubstr("mailed 1 message(s) to ann@example.test"));
    const QStringList mail = QDir(run + u"/mail"_s).entryList({u"*.eml"_s}, QDir::Files);
    ASSERT_EQ(mail.size(), 1);
    const QByteArray message = contentOf(run + u"/mail/"_s + mail.front());
    EXPECT_THAT(message.constData(), HasSubstr("X-Test-Rcpt-To: ann@example.test"));
    EXPECT_THAT(message.constData(), HasSubstr("Subject: Sample Project: SR1 has changed"));
    // The run's time is written back: the project is not due again.
    const QByteArray settings = contentOf(run + u"/sample/email.xml"_s);
    EXPECT_THAT(settings.constData(), HasSubstr("<LastNotification Time=\""));
    EXPECT_NE(settings, before);

    session.set("XDG_CONFIG_HOME", (run + u"/config"_s).toUtf8()).set("XDG_STATE_HOME", (run + u"/state"_s).toUtf8());
    session.set("VL_REGISTRY_DIR", (run + u"/registry"_s).toUtf8());
    const QString missing = run + u"/elsewhere/Missing.vls"_s;
    const QString log = run + u"/state/veltra/VlReqEmailProcessor/configuration.log"_s;
    const win::ProcessResult absent = win::runProcess(QStringLiteral(VL_PROCESSOR_PATH), {missing});
    EXPECT_EQ(absent.exitCode, 2);
    EXPECT_EQ(absent.standardError.trimmed().toStdString(),
              (u"VlReqEmailProcessor: the notification run of "_s + missing + u" failed (exit code 2); the reason is in "_s + log)
                  .toStdString());
    EXPECT_THAT(contentOf(log).constData(), HasSubstr(missing.toUtf8().constData()));
}

}  // namespace
