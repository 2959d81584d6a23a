// The wizard's logon dialog on the offscreen platform: its values, the confirmation flag of
// each showing, the focus, and the database sets of a change-request logon.
#include "frmlogin.h"
#include "wizardmodule.h"

#include "dovrel/testing/screenshotpath.h"
#include "testing/testmodule.h"
#include "ui/combobox.h"
#include "ui/label.h"
#include "ui/textbox.h"
#include "ui/testing/harness.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace setupwizard {
namespace {

// The window's focus is in the control (or in a part of it).
bool holdsFocus(QWidget& window, const QString& name) {
    // focusWidget names the child that would have the focus once the window is active, so the
    // check works without real activation. A missing focus or an unknown control name gives false,
    // and a child of the control counts as the control.
    const QWidget* focus = window.focusWidget();
    const QWidget* control = window.findChild<QWidget*>(name);
    return focus && control && (focus == control || control->isAncestorOf(focus));
}

class LoginDialog : public ::testing::Test {
protected:
    // Runs once, before the first fixture is built, so a variable inherited from the environment
    // cannot influence any case.
    static void SetUpTestSuite() {
        qunsetenv("VL_RESOURCE_ECHO");
        common::testing::registerComponents();
    }
    void SetUp() override { form.load(); }

    // Declared before the form, so it is constructed first and destroyed last.
    ui::testing::Harness harness;
    FrmLogin form;
};

TEST_F(LoginDialog, ValuesAreTrimmedAndEachShowingClearsTheFlag) {
    EXPECT_EQ(form.caption(), text(20000));
    EXPECT_EQ(form.array<ui::Label>(QStringLiteral("lblLabels"))[1]->caption(), text(20002));
    // Set after loading, which would otherwise replace it with the default caption.
    form.setCaption(text(20010));
    form.setUID(QStringLiteral("  admin "));
    EXPECT_EQ(form.uid(), QStringLiteral("admin"));
    EXPECT_FALSE(form.dbSetLabel().isVisible());

    // The callback acts as the user while the dialog is shown. Its last action hides the dialog,
    // which lets runModal return.
    harness.runModal(form, [&](ui::Form& shown) {
        EXPECT_FALSE(form.dbSetNames().isVisible());
        EXPECT_TRUE(ui::testing::Harness::screenshot(shown, dovrel::testing::screenshotPath(QStringLiteral("setupwizard-login-repository.png"))));
        harness.type(shown, QStringLiteral("txtPassword"), QStringLiteral(" secret "));
        harness.click(shown, QStringLiteral("cmdOK"));
    });
    EXPECT_TRUE(form.dataOK());
    // The blanks typed around the password are dropped on reading.
    EXPECT_EQ(form.pwd(), QStringLiteral("secret"));

    // Shown again with the stored password: the focus goes to the user name; Esc cancels.
    harness.runModal(form, [&](ui::Form& shown) {
        // The first showing ended with OK, so a flag still set here would mean that activation did
        // not clear it.
        EXPECT_FALSE(form.dataOK());
        EXPECT_TRUE(holdsFocus(shown, QStringLiteral("txtUserName")));
        harness.pressKey(shown, Qt::Key_Escape);
    });
    EXPECT_FALSE(form.dataOK());
    // Cancelling changes only the flag; the entered name is not rolled back.
    EXPECT_EQ(form.uid(), QStringLiteral("admin"));
}

TEST_F(LoginDialog, AnEmptyPasswordLeavesTheFocusToTheTabOrder) {
    harness.runModal(form, [&](ui::Form& shown) {
        EXPECT_FALSE(holdsFocus(shown, QStringLiteral("txtPassword")));
        harness.click(shown, QStringLiteral("cmdCancel"));
    });
    EXPECT_FALSE(form.dataOK());
}

TEST_F(LoginDialog, AChangeRequestLogonOffersTheDatabaseSets) {
    const QStringList sets{QStringLiteral("Main"), QStringLiteral("TestSet"), QStringLiteral("Archive")};
    const struct {
        QString current;
        int selected;
    } cases[] = {{QStringLiteral("testset"), 1}, {QStringLiteral("Gone"), 0}, {QString(), 0}};
    for (const auto& c : cases) {
        form.offerDatabaseSets(sets, c.current);
        EXPECT_EQ(form.dbSetNames().listIndex(), c.selected) << c.current.toStdString();
        // Still three after every pass, so a new offer replaces the former list.
        EXPECT_EQ(form.dbSetNames().listCount(), 3);
    }
    form.offerDatabaseSets({}, QStringLiteral("Main"));
    EXPECT_EQ(form.dbSetNames().listIndex(), -1);

    form.setCaption(text(20020));
    form.setUID(QStringLiteral("alice"));
    form.offerDatabaseSets(sets, QStringLiteral("TestSet"));
    harness.runModal(form, [&](ui::Form& shown) {
        EXPECT_TRUE(form.dbSetNames().isVisible());
        EXPECT_TRUE(ui::testing::Harness::screenshot(shown, dovrel::testing::screenshotPath(QStringLiteral("setupwizard-login-changerequest.png"))));
        harness.choose(shown, QStringLiteral("cboDBSetNames"), QStringLiteral("Archive"));
        harness.type(shown, QStringLiteral("txtPassword"), QStringLiteral("pw"));
        // Return presses the default button, OK.
        harness.pressKey(shown, Qt::Key_Return);
    });
    EXPECT_TRUE(form.dataOK());
    // The choice can be read after the dialog is hidden, which is how a caller gets it.
    EXPECT_EQ(form.dbSetNames().text(), QStringLiteral("Archive"));
    form.hideDatabaseSets();
    EXPECT_FALSE(form.dbSetNames().isVisible());
}

}  // namespace
}  // namespace setupwizard
