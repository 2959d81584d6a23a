// The logon window and the registry controller's logons against the sample project.
#include "addincontext.h"
#include "addinregistrycontroller.h"
#include "frmlogonproject.h"
#include "fileholds_test.h"
#include "veltramediator.h"

#include "dialogstesting.h"
#include "testing/testenvironment.h"
#include "ui/keys.h"
#include "ui/textbox.h"
#include "ui/testing/harness.h"
#include "win/identity.h"
#include "win/registry.h"

#include <QDirIterator>
#include <QFile>
#include <QScopeGuard>

#include <gtest/gtest.h>

namespace calderaddin {
namespace {

constexpr int kOk = 1;
const QString kForm = QStringLiteral("frmLogonProject");

using testing::anyFileHolds;

class CalderAddinLogon : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dialogs::testing::registerComponents(
            {dialogs::testing::Component::Veltra, dialogs::testing::Component::ResourceServices,
             dialogs::testing::Component::Utilities});
    }
    void SetUp() override {
        sample.secureMainProject();
        context.loadResources(testing_env::processFolder());
        context.activate(CalderObject());
        ASSERT_TRUE(context.veltraMediator->initCom());
        registry.SetRegProUser(QStringLiteral("previous"));
    }
    void TearDown() override {
        if (project)
            project.call("CloseProject");
    }

    // One logon attempt in the window: the name and password typed, then OK.
    void attempt(const QString& user, const QString& password, bool refused) {
        harness.whenShown(kForm, [=, this](ui::Form& form) {
            harness.type(form, QStringLiteral("txtUserName"), user);
            harness.type(form, QStringLiteral("txtUserPassword"), password);
            harness.click(form, QStringLiteral("cmdOK"));
        });
        if (refused)
            harness.answerNextMessageBox(kOk);
    }
    com::LateBound login() {
        QString user = QStringLiteral("admin");
        QString password;
        project = registry.LoginProject(user, password, sample.mainPath());
        return project;
    }

    ui::testing::Harness harness;
    repository::testing::SampleModel sample{repository::Engine::SQLite};
    AddinContext context;
    AddinRegistryController registry{context};
    com::LateBound project;
};

TEST_F(CalderAddinLogon, ThreeRefusalsThenCancelKeepTheLastName) {
    for (int i = 0; i < 3; ++i)
        attempt(QStringLiteral("admin"), QStringLiteral("wrong"), true);
    harness.whenShown(kForm, [&](ui::Form& form) { harness.click(form, QStringLiteral("cmdCancel")); });
    EXPECT_TRUE(login().isNothing());
    EXPECT_EQ(harness.messageBoxes().shown().size(), 3);
    EXPECT_EQ(registry.GetRegProUser(), QStringLiteral("previous"));
}

TEST_F(CalderAddinLogon, SuccessStoresTheNameTypedLastAndNoPassword) {
    attempt(QStringLiteral("nobody"), QStringLiteral("nobody-pw"), true);
    attempt(QStringLiteral("admin"), QStringLiteral("admin-pw"), false);
    ASSERT_FALSE(login().isNothing());
    EXPECT_EQ(project.get("Name").toString(), QStringLiteral("Sample Project"));
    EXPECT_EQ(registry.GetRegProUser(), QStringLiteral("admin"));
    EXPECT_FALSE(anyFileHolds(win::registryFolder(), QStringLiteral("admin-pw")));
    EXPECT_FALSE(anyFileHolds(testing_env::processFolder(), QStringLiteral("admin-pw")));
}

TEST_F(CalderAddinLogon, TheCloseBoxIsCancelAfterAnEarlierOk) {
    attempt(QStringLiteral("admin"), QStringLiteral("wrong"), true);
    harness.whenShown(kForm, [&](ui::Form& form) { form.close(); });
    EXPECT_TRUE(login().isNothing());
    EXPECT_EQ(registry.GetRegProUser(), QStringLiteral("previous"));
}

TEST_F(CalderAddinLogon, UserProfileFallsBackToTheWindow) {
    QString user, password;
    win::setUserNameOverride(QStringLiteral("jdoe"));
    const auto restore = qScopeGuard([] { win::setUserNameOverride(std::nullopt); });
    EXPECT_EQ(registry.getUserProfile(user, password, false), 0);
    EXPECT_EQ(user, QStringLiteral("jdoe"));
    EXPECT_EQ(password, QString());

    harness.whenShown(kForm, [&](ui::Form& form) {
        EXPECT_EQ(harness.find<ui::TextBox>(form, QStringLiteral("txtUserName"))->text(), QStringLiteral("jdoe"));
        harness.click(form, QStringLiteral("cmdCancel"));
    });
    EXPECT_EQ(registry.getUserProfile(user, password, true), 0);
    EXPECT_EQ(user, QStringLiteral("jdoe"));

    win::setUserNameOverride(QString());
    harness.whenShown(kForm, [&](ui::Form& form) {
        harness.type(form, QStringLiteral("txtUserName"), QStringLiteral("admin"));
        harness.type(form, QStringLiteral("txtUserPassword"), QStringLiteral("admin-pw"));
        harness.click(form, QStringLiteral("cmdOK"));
    });
    EXPECT_EQ(registry.getUserProfile(user, password, false), 0);
    EXPECT_EQ(user, QStringLiteral("admin"));
    EXPECT_EQ(password, QStringLiteral("admin-pw"));
}

TEST_F(CalderAddinLogon, WindowTextsHelpAndLimits) {
    qunsetenv("VL_RESOURCE_ECHO");
    frmLogonProject form(context);
    harness.runModal(form, [&](ui::Form& shown) {
        EXPECT_EQ(shown.caption(), QStringLiteral("Logon to Veltra"));
        auto* password = harness.find<ui::TextBox>(shown, QStringLiteral("txtUserPassword"));
        harness.type(shown, QStringLiteral("txtUserName"), QString(300, u'u'));
        harness.type(shown, QStringLiteral("txtUserPassword"), QStringLiteral("secret"));
        EXPECT_EQ(form.GetUserName().size(), 255);
        EXPECT_EQ(password->passwordChar(), u'*');
        harness.pressKey(shown, Qt::Key_F1, Qt::ShiftModifier);
        EXPECT_TRUE(harness.services().help().calls().isEmpty());
        harness.pressKey(shown, Qt::Key_F1);
        ASSERT_EQ(harness.services().help().calls().size(), 1);
        EXPECT_EQ(harness.services().help().calls().front().data, frmLogonProject::kHelpContext);
        EXPECT_TRUE(harness.services().help().calls().front().file.endsWith(QStringLiteral("veltra.HLP >(w95sec)")));
        harness.type(shown, QStringLiteral("txtUserName"), QStringLiteral("admin"));
        EXPECT_TRUE(ui::testing::Harness::screenshot(
            shown, dialogs::testing::screenshotPath(QStringLiteral("calderaddin-frmlogonproject.png"))));
        harness.click(shown, QStringLiteral("cmdOK"));
    });
    EXPECT_TRUE(form.getOKState());
}

}  // namespace
}  // namespace calderaddin
