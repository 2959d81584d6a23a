#pragma once

// What the tools' end-to-end tests share: the sample project whose VIZU names an administration
// project of the tracker stand-in, a saved setup linking its features to defects, three defects,
// the repository user as a tracker user, and the harness that answers the windows.
#include "featuresetup_testing.h"
#include "integrationmodule.h"

#include "dovrel/dovrelsession.h"
#include "dovrel/testing/trackerfixture.h"
#include "dovrel/testing/trackertest.h"
#include "repository/model/project.h"
#include "repository/model/requirement.h"
#include "repository/model/testing/samplemodel.h"
#include "ui/testing/harness.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace plexorintegration::testing {

QString text(int32_t id);

class LinksOnTheSample : public dovrel::testing::TrackerTest<::testing::TestWithParam<repository::Engine>> {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    com::Ptr<repository::Requirement> requirement(const char* tag) const;
    com::Ptr<com::Dispatchable> linkValue(const char* tag) const;
    // The tracker's windows as a user answers them: the logon as filled in, then the rows chosen.
    void answerTrackerWindows(std::vector<int> rows, const QString& picture = QString());
    // The proxy keys a defect refers to, as another session reads them.
    QString storedLinks(const QString& id) const;
    // The key of the requirement's proxy, found (or made) from another session.
    QString proxyKey(const char* tag) const;
    // The defect record of that ID in a session of its own user.
    com::Ptr<com::Dispatchable> defect(const QString& id) const;

    ui::testing::Harness harness;
    QTemporaryDir folder;
    QString adminFile;
    repository::testing::SampleModel sample{GetParam()};
    dovrel::testing::TrackerFixture tracker{GetParam()};
    com::Ptr<dovrel::DovrelSession> session = tracker.logon();
    com::Ptr<repository::Project> project;
    QStringList ids;
};

}  // namespace plexorintegration::testing
