#pragma once

// The wizard's administration interface on the sample project and the tracker stand-in with
// its out-of-box schema, both engines: an administration project file, the console tool's
// folder in the registry and the associations stored, read back through SetupStorage.
#include "dviaction.h"
#include "seftonadminterface.h"

#include "storedsetups_testing.h"

#include "dovrel/admin/adminproject.h"
#include "dovrel/testing/trackerfixture.h"
#include "dovrel/testing/trackertest.h"
#include "repository/model/testing/samplemodel.h"
#include "testing/regsvr.h"
#include "testing/testmodule.h"
#include "ui/testing/harness.h"
#include "win/registry.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace setupwizard::testing {

class SampleAdminTest : public dovrel::testing::TrackerTest<::testing::TestWithParam<repository::Engine>> {
protected:
    using Stored = plexorlinkstorage::testing::StoredEntry;
    using TrackerFixture = dovrel::testing::TrackerFixture;

    static void SetUpTestSuite() {
        qunsetenv("VL_RESOURCE_ECHO");
        common::testing::registerComponents();
        for (const char* library : {VL_LIB_DOVREL, VL_LIB_KADMINSERVER})
            ASSERT_EQ(testing_env::regsvr({QString::fromUtf8(library)}), 0) << library;
        ASSERT_EQ(win::writeString(win::HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Sefton Software\\Common"),
                                   QStringLiteral("SDLCCommonDir"), QFileInfo(QStringLiteral(VL_PLEXORSETUP_PATH)).absolutePath()),
                  win::ERROR_SUCCESS);
    }
    // The administration project file of the sample project, its logon and the console tool.
    void SetUp() override {
        TrackerTest::SetUp();
        dovrel::admin::AdminProject::write(adminFile, {QStringLiteral("Sample Administration"), sample.mainPath(), TrackerFixture::kDatabase,
                                                       TrackerFixture::kSet, {}});
        sample.mainDatabase().run(QStringLiteral("UPDATE VLPROJECTS SET VIZU = ? WHERE ID = ?"),
                                  {QStringLiteral("clsid:{6B2C1A55-0000-4000-8000-00000000AD01}:|%1|Sample Administration").arg(adminFile),
                                   sample.main().project.projectKey});
        ASSERT_TRUE(admin.validateActionExecuter());
        ASSERT_TRUE(admin.kaLogon(adminFile));
    }
    void TearDown() override {
        if (project)
            com::callMethod(*project, u"CloseProject");
        TrackerTest::TearDown();
    }
    // The repository project opened and the change-request session of the interface's user.
    void openProject() {
        project = sample.open();
        admin.setVeltraProject(project);
    }
    void openSession() { admin.setDovrelOleSession(tracker.logon(admin.dvUID(), admin.dvPWD())); }
    std::vector<Stored> stored() const { return plexorlinkstorage::testing::storedEntries(tracker.logon(QStringLiteral("bob"))); }
    static QString fileText(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
    }

    ui::testing::Harness harness;
    QTemporaryDir folder;
    const QString adminFile = folder.filePath(QStringLiteral("Sample.adm"));
    repository::testing::SampleModel sample{GetParam()};
    TrackerFixture tracker{GetParam()};
    com::Ptr<repository::Project> project;
    SeftonAdmInterface admin;
};

}  // namespace setupwizard::testing
