#pragma once

#include "dviaction.h"
#include "seftonadminterface.h"

#include "dovrel/testing/trackerfixture.h"
#include "dovrel/testing/trackertest.h"
#include "repository/model/testing/samplemodel.h"
#include "testing/testmodule.h"
#include "ui/testing/harness.h"

#include <gtest/gtest.h>

#include <memory>

namespace setupwizard::testing {

// The sample project's "FEAT" with its link attribute `name` and the tracker's record type of
// the same name: an association without problems.
inline std::unique_ptr<DVIAction> sampleAssociation(const SeftonAdmInterface& admin, const QString& name, const QString& backRefField) {
    auto action = std::make_unique<DVIAction>(admin);
    action->resetReqTypeToPrefix(QStringLiteral("FEAT"));
    action->resetAttrToLabel(name);
    action->resetEDToName(name);
    action->setDVReqListField(QStringLiteral("Requirements_List"));
    action->setDVBackReqListField(backRefField);
    action->setDVAction(QStringLiteral("Modify"));
    return action;
}

inline std::unique_ptr<DVIAction> defectAssociation(const SeftonAdmInterface& admin) {
    return sampleAssociation(admin, QStringLiteral("Defect"), QStringLiteral("Defects_List"));
}

inline std::unique_ptr<DVIAction> enhancementAssociation(const SeftonAdmInterface& admin) {
    return sampleAssociation(admin, QStringLiteral("EnhancementRequest"), QStringLiteral("EnhancementRequests_list"));
}

// The sample project and a tracker session on the wizard's administration interface, with the
// ui harness; one engine per parameter.
class WizardOnTheSample : public dovrel::testing::TrackerTest<::testing::TestWithParam<repository::Engine>> {
protected:
    static void SetUpTestSuite() {
        qunsetenv("VL_RESOURCE_ECHO");
        common::testing::registerComponents();
    }
    void SetUp() override {
        TrackerTest::SetUp();
        project = sample.open();
        admin.setVeltraProject(project);
        admin.setDovrelOleSession(tracker.logon());
    }
    void TearDown() override {
        com::callMethod(*project, u"CloseProject");
        TrackerTest::TearDown();
    }

    ui::testing::Harness harness;
    repository::testing::SampleModel sample{GetParam()};
    dovrel::testing::TrackerFixture tracker{GetParam()};
    com::Ptr<repository::Project> project;
    SeftonAdmInterface admin;
};

}  // namespace setupwizard::testing
