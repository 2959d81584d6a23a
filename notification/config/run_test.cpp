// As an administrator runs it: the run script on a fresh sample, from the build's programs,
// with its own mail sink and machine-wide settings folder.
#include "testing/scopedenvironment.h"
#include "testing/testenvironment.h"
#include "win/process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gmock/gmock.h>

using namespace Qt::StringLiterals;
using ::testing::HasSubstr;

namespace {

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(VlReqEmailConfigProgram, TheRunStoresTheSettingsAndTheSchedulerMailsTheSubscriber) {
    testing_env::ScopedEnvironment session;
    session.withoutDisplay();
    const QString run = testing_env::freshFolder(u"emailconfig-run"_s);
    const win::ProcessResult script = win::runProcess(
        u"bash"_s, {QStringLiteral(VL_SOURCE_DIR "/scripts/run/VlReqEmailConfig.sh"), QStringLiteral(VL_BUILD_DIR), run});
    ASSERT_EQ(script.exitCode, 0) << script.standardError.constData() << script.standardOutput.constData();
    const QString project = run + u"/sample/Sample.vls"_s;
    // The list in the run's machine-wide settings folder, the settings typed into the window.
    EXPECT_THAT(contentOf(run + u"/settings/projects.xml"_s).constData(),
                HasSubstr(("<Project vlsPath=\"" + project + u"\"/>"_s).toStdString()));
    const QByteArray settings = contentOf(run + u"/sample/email.xml"_s);
    EXPECT_THAT(settings.constData(), HasSubstr("realname=\"Change notification\""));
    EXPECT_THAT(settings.constData(), HasSubstr("<value>1</value>"));
    const QStringList mail = QDir(run + u"/mail"_s).entryList({u"*.eml"_s}, QDir::Files);
    ASSERT_EQ(mail.size(), 1);
    const QByteArray message = contentOf(run + u"/mail/"_s + mail.front());
    EXPECT_THAT(message.constData(), HasSubstr("X-Test-Rcpt-To: ann@example.test"));
    EXPECT_THAT(message.constData(), HasSubstr("From: \"Change notification\" <notify@example.test>"));
    EXPECT_GT(QFileInfo(run + u"/VlReqEmailConfig.png"_s).size(), 0);
}

}  // namespace
