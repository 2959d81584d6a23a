#pragma once

// The administration interface on the sample project and the tracker stand-in with the
// out-of-box schema: the components registered, the console tool's folder in the registry,
// an administration project file naming the sample project and the tracker database.
#include "seftonadminterface.h"

#include "dovrel/admin/adminproject.h"
#include "dovrel/testing/trackerfixture.h"
#include "dovrel/testing/trackertest.h"
#include "repository/model/testing/samplemodel.h"
#include "testing/regsvr.h"
#include "testing/testmodule.h"
#include "ui/testing/harness.h"
#include "win/registry.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <optional>

#include <gtest/gtest.h>

namespace setupwizard::testing {

class AdminFixture : public dovrel::testing::TrackerTest<::testing::TestWithParam<repository::Engine>> {
protected:
    static constexpr int kOK = 1;
    static inline const QString kAdminName = QStringLiteral("Sample Administration");

    static void SetUpTestSuite() {
        qunsetenv("VL_RESOURCE_ECHO");
        common::testing::registerComponents();
        for (const char* library : {VL_LIB_DOVREL, VL_LIB_KADMINSERVER})
            ASSERT_EQ(testing_env::regsvr({QString::fromUtf8(library)}), 0) << library;
        ASSERT_EQ(win::writeString(win::HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Sefton Software\\Common"),
                                   QStringLiteral("SDLCCommonDir"), QFileInfo(QStringLiteral(VL_PLEXORSETUP_PATH)).absolutePath()),
                  win::ERROR_SUCCESS);
    }
    // Logs the interface on to an administration project naming `database` of `databaseSet`.
    void useAdminProject(const QString& database = dovrel::testing::TrackerFixture::kDatabase,
                         const QString& databaseSet = dovrel::testing::TrackerFixture::kSet) {
        const QString adminFile = folder.filePath(QStringLiteral("Sample.adm"));
        dovrel::admin::AdminProject::write(adminFile, {kAdminName, sample.mainPath(), database, databaseSet, {}});
        sample.mainDatabase().run(QStringLiteral("UPDATE VLPROJECTS SET VIZU = ? WHERE ID = ?"),
                                  {QStringLiteral("clsid:{6B2C1A55-0000-4000-8000-00000000AD01}:|%1|%2").arg(adminFile, kAdminName),
                                   sample.main().project.projectKey});
        ASSERT_TRUE(admin.validateActionExecuter());
        ASSERT_TRUE(admin.kaLogon(adminFile));
    }
    // The interface on the open sample project and a session of alice on the tracker.
    void useSampleAndTracker() {
        tracker.emplace(GetParam());
        useAdminProject();
        project = sample.open();
        admin.setVeltraProject(project);
        admin.setDovrelOleSession(tracker->logon());
        admin.setDVUID(QStringLiteral("alice"));
        admin.setDVPWD(dovrel::testing::TrackerFixture::kPassword);
    }

    ui::testing::Harness harness;
    QTemporaryDir folder;
    repository::testing::SampleModel sample{GetParam()};
    std::optional<dovrel::testing::TrackerFixture> tracker;
    com::Ptr<repository::Project> project;
    SeftonAdmInterface admin;
};

}  // namespace setupwizard::testing
