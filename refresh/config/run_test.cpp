// As an administrator runs it: the run script on a fresh sample with its tracker, from the
// build's programs, the windows answered by the run's driver.
#include "dovrel/dovrelapplication.h"
#include "dovrel/dovrelentity.h"
#include "dovrel/dovrelsession.h"
#include "dovrel/logonwindow.h"
#include "dovrel/trackerschema.h"
#include "testing/runscript.h"
#include "testing/scopedenvironment.h"
#include "testing/testenvironment.h"
#include "testing/textfile.h"

#include <QFileInfo>

#include <gmock/gmock.h>

using namespace Qt::StringLiterals;
using ::testing::HasSubstr;

namespace {

TEST(VlReqRefreshConfigProgram, TheRunSavesTheTrackerLogonAndEnablesTheSampleProject) {
    const QString run = testing_env::processFolder() + u"/refreshconfig-run"_s;
    const win::ProcessResult script =
        testing_env::runScript(QStringLiteral(VL_SOURCE_DIR), QStringLiteral(VL_BUILD_DIR), u"VlReqRefreshConfig"_s, run);
    ASSERT_EQ(script.exitCode, 0) << script.standardError.constData() << script.standardOutput.constData();
    // DVIRefresh.xml in the run's machine-wide settings folder: the logon, enciphered, and the log file.
    const QByteArray xml = testing_env::readFile(run + u"/settings/DVIRefresh.xml"_s);
    EXPECT_THAT(xml.constData(), HasSubstr("<DVDatabase dbname=\"CQ\" connectionname=\"SampleSet\"><user>alice</user>"
                                           "<password encryption=\"2\">"));
    EXPECT_THAT(xml.constData(), HasSubstr(("<error logfile=\"" + run + u"/refresh.log\"/>"_s).toStdString()));
    EXPECT_FALSE(xml.contains("alice-tracker"));
    EXPECT_GT(QFileInfo(run + u"/VlReqRefreshConfig.png"_s).size(), 0);

    // The sample project's record in the tracker keeps the batch logon now.
    testing_env::ScopedEnvironment session;
    session.set("XDG_DATA_HOME", (run + u"/data"_s).toUtf8()).set("VL_REGISTRY_DIR", (run + u"/registry"_s).toUtf8());
    auto logon = dovrel::DovrelApplication::tryLogon(u"SampleSet"_s, {u"alice"_s, u"alice-tracker"_s, u"CQ"_s});
    ASSERT_TRUE(std::holds_alternative<com::Ptr<dovrel::DovrelSession>>(logon));
    const auto record = std::get<com::Ptr<dovrel::DovrelSession>>(logon)->getEntity(dovrel::trackerschema::kRepositoryProject,
                                                                                    u"Sample Administration"_s);
    EXPECT_EQ(com::callMethod(*record->getFieldValue(u"YLUsername"_s), "GetValue").toString(), u"admin"_s);
}

TEST(VlReqRefreshConfigProgram, WithComponentsNotRegisteredTheProgramNamesThemAndTheirRegistration) {
    const QString registry = testing_env::processFolder() + u"/unregistered"_s;
    testing_env::ScopedEnvironment session;
    session.set("VL_REGISTRY_DIR", registry.toUtf8());
    ASSERT_EQ(win::runProcess(QStringLiteral(VL_REGSVR_PATH), {QStringLiteral(VL_BUILD_DIR "/lib/VlResourceServices.so")}).exitCode, 0);
    const win::ProcessResult run = win::runProcess(QStringLiteral(VL_REFRESHCONFIG_PATH), {});
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.exitCode, 69);
    EXPECT_EQ(QString::fromUtf8(run.standardError),
              QStringLiteral("VlReqRefreshConfig: components it needs are not registered:\n"
                             "  VlGeneralServices.Restricted (library %1/lib/VlGeneralServices.so)\n"
                             "  Dovrel.Application2 (library %1/lib/Dovrel.so)\n"
                             "  Veltra40.Application (library %1/lib/Veltra.so)\n"
                             "Register them with:\n"
                             "  %1/bin/regsvr %1/lib/VlGeneralServices.so\n"
                             "  %1/bin/regsvr %1/lib/Dovrel.so\n"
                             "  %1/bin/regsvr %1/lib/Veltra.so\n")
                  .arg(QStringLiteral(VL_BUILD_DIR)));
}

}  // namespace
