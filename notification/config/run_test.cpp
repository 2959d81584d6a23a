// As an administrator runs it: the run script on a fresh sample, from the build's programs,
// with its own mail sink and machine-wide settings folder.
#include "testing/runscript.h"
#include "testing/testenvironment.h"
#include "testing/textfile.h"

#include <QDir>
#include <QFileInfo>

#include <gmock/gmock.h>

using namespace Qt::StringLiterals;
using ::testing::HasSubstr;

namespace {

using testing_env::readFile;

TEST(VlReqEmailConfigProgram, TheRunStoresTheSettingsAndTheSchedulerMailsTheSubscriber) {
    const QString run = testing_env::processFolder() + u"/emailconfig-run"_s;
    const win::ProcessResult script =
        testing_env::runScript(QStringLiteral(VL_SOURCE_DIR), QStringLiteral(VL_BUILD_DIR), u"VlReqEmailConfig"_s, run);
    ASSERT_EQ(script.exitCode, 0) << script.standardError.constData() << script.standardOutput.constData();
    const QString project = run + u"/sample/Sample.vls"_s;
    // The list in the run's machine-wide settings folder, the settings typed into the window.
    EXPECT_THAT(readFile(run + u"/settings/projects.xml"_s).constData(),
                HasSubstr(("<Project vlsPath=\"" + project + u"\"/>"_s).toStdString()));
    const QByteArray settings = readFile(run + u"/sample/email.xml"_s);
    EXPECT_THAT(settings.constData(), HasSubstr("realname=\"Change notification\""));
    EXPECT_THAT(settings.constData(), HasSubstr("<value>1</value>"));
    const QStringList mail = QDir(run + u"/mail"_s).entryList({u"*.eml"_s}, QDir::Files);
    ASSERT_EQ(mail.size(), 1);
    const QByteArray message = readFile(run + u"/mail/"_s + mail.front());
    EXPECT_THAT(message.constData(), HasSubstr("X-Test-Rcpt-To: ann@example.test"));
    EXPECT_THAT(message.constData(), HasSubstr("From: \"Change notification\" <notify@example.test>"));
    EXPECT_GT(QFileInfo(run + u"/VlReqEmailConfig.png"_s).size(), 0);
}

}  // namespace
