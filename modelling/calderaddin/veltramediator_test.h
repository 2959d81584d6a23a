#pragma once

// The fixture of the repository mediator's tests: the add-in's shared objects, the sample
// projects of one engine and the desktop application stand-in of this process.
#include "addincontext.h"
#include "addinregistrycontroller.h"
#include "veltramediator.h"

#include "dialogstesting.h"
#include "repository/model/desktopapplication.h"
#include "repository/model/document.h"
#include "repository/model/requirement.h"
#include "repository/model/testing/samplemodel.h"
#include "testing/testenvironment.h"
#include "ui/testing/harness.h"
#include "vb/monotonicclock.h"
#include "win/identity.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace calderaddin::testing {

using namespace std::chrono_literals;

class CalderAddinMediator : public ::testing::TestWithParam<repository::Engine> {
protected:
    static void SetUpTestSuite() {
        dialogs::testing::registerComponents({dialogs::testing::Component::Veltra,
                                              dialogs::testing::Component::ResourceServices,
                                              dialogs::testing::Component::Utilities});
        QProcess regsvr;
        regsvr.start(QStringLiteral(VL_REGSVR_PATH), {QStringLiteral(VL_GENERALSERVICES_COMPONENT)});
        ASSERT_TRUE(regsvr.waitForFinished());
        ASSERT_EQ(regsvr.exitCode(), 0);
    }
    void SetUp() override {
        win::setUserNameOverride(QStringLiteral("no-such-login"));
        context.loadResources(testing_env::processFolder());
        context.activate(modeller());
        mediator().setRequestTimeout(5s);
        registry.SetRegProUser(login());
    }
    void TearDown() override {
        win::setUserNameOverride(std::nullopt);
        context.deactivate();
    }

    // The user the add-in logs on as.
    virtual QString login() const { return QStringLiteral("admin"); }
    // The modeller application the add-in is activated with: none unless a suite gives one.
    virtual CalderObject modeller() { return {}; }

    VeltraMediator& mediator() { return *context.veltraMediator; }
    // The sample project open in the desktop application stand-in of this process.
    void startDesktop(const QString& login = QStringLiteral("admin"), const QString& password = QString()) {
        shown = sample.open(login, password);
        desktop = shown->desktopApplication();
    }
    QString text(qint32 id) const { return context.text(id); }
    com::LateBound document(const char* name) {
        return com::LateBound{com::Ptr<com::Dispatchable>(shown->document(QString::fromLatin1(name), 3))};
    }
    com::LateBound requirement(const char* tag) {
        return com::LateBound{com::Ptr<com::Dispatchable>(
            shown->getRequirement(sample.main().requirements.value(QString::fromLatin1(tag)), 1))};
    }

    ui::testing::Harness harness;
    repository::testing::SampleModel sample{GetParam()};
    AddinContext context;
    AddinRegistryController registry{context};
    com::Ptr<repository::Project> shown;
    com::Ptr<repository::DesktopApplication> desktop;
};


}  // namespace calderaddin::testing
