// As a user runs it: the run script on a fresh sample with its integration, from the build's
// programs; then the program in that run's settings on a database its settings do not hold.
#include "repository/model/application.h"
#include "repository/model/attrvalue.h"
#include "repository/model/project.h"
#include "repository/model/requirement.h"
#include "testing/runscript.h"
#include "testing/testenvironment.h"
#include "testing/textfile.h"

#include <gmock/gmock.h>

using namespace Qt::StringLiterals;
using ::testing::HasSubstr;

namespace {

QString contentOf(const QString& path) { return QString::fromUtf8(testing_env::readFile(path)); }

TEST(VlReqRefreshProcessorProgram, TheRunRefreshesTheSampleProjectAndAnUnknownDatabaseIsNamed) {
    const QString run = testing_env::processFolder() + u"/refreshprocessor-run"_s;
    const win::ProcessResult script =
        testing_env::runScript(QStringLiteral(VL_SOURCE_DIR), QStringLiteral(VL_BUILD_DIR), u"VlReqRefreshProcessor"_s, run);
    ASSERT_EQ(script.exitCode, 0) << script.standardError.constData() << script.standardOutput.constData();
    const QString log = contentOf(run + u"/refresh.log"_s);
    const qsizetype start = log.indexOf(u"The refresh of the database CQ (schema repository SampleSet) starts."_s);
    const qsizetype refreshed =
        log.indexOf(u"The project Sample Administration ("_s + run + u"/sample/Sample.vls) was refreshed."_s);
    EXPECT_GE(start, 0) << log.toStdString();
    EXPECT_GT(refreshed, start) << log.toStdString();
    EXPECT_FALSE(log.contains(u"failed"_s)) << log.toStdString();
    const QString upgrade = contentOf(run + u"/PlexorUpgrade.txt"_s);
    const QString firstDefect = upgrade.section(u"Record "_s, 1, 1).section(u'\r', 0, 0);
    ASSERT_FALSE(firstDefect.isEmpty()) << upgrade.toStdString();

    testing_env::ScopedEnvironment session;
    session.withoutDisplay().set("VL_REGISTRY_DIR", (run + u"/registry"_s).toUtf8())
        .set("VL_SETTINGS_DIR", (run + u"/settings"_s).toUtf8())
        .set("XDG_STATE_HOME", (run + u"/state"_s).toUtf8())
        .set("XDG_CONFIG_HOME", (run + u"/config"_s).toUtf8())
        .set("XDG_DATA_HOME", (run + u"/data"_s).toUtf8());
    {
        // The refreshed features keep their link and take their proxy's key.
        const auto application = com::makeObject<repository::Application>();
        const auto project = application->openProject(run + u"/sample/Sample.vls"_s, 1, u"admin"_s, QString(), 1, 2);
        QStringList keys;
        for (const char* tag : {"FEAT1", "FEAT2"}) {
            const auto feature = project->getRequirement(QString::fromLatin1(tag), 2);  // by tag
            EXPECT_EQ(feature->attrValue(u"Defect"_s, 4)->text(), firstDefect) << tag;
            keys << feature->attrValue(u"Change-Request Proxy"_s, 4)->text();
        }
        project->closeProject();
        EXPECT_FALSE(keys[0].isEmpty());
        EXPECT_FALSE(keys[1].isEmpty());
        EXPECT_NE(keys[0], keys[1]);
    }
    const QString defaultLog = run + u"/state/veltra/VlReqRefreshProcessor/_refreshprocessor.log"_s;
    const win::ProcessResult unknown = win::runProcess(QStringLiteral(VL_PROCESSOR_PATH), {u"SampleSet"_s, u"NOPE"_s});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(unknown.standardError.trimmed().toStdString(),
              ("VlReqRefreshProcessor: the refresh of \"SampleSet NOPE\" failed (exit code 2); the reason is in "_L1 + defaultLog)
                  .toStdString());
    EXPECT_THAT(contentOf(defaultLog).toStdString(), HasSubstr("NOPE"));
}

}  // namespace
