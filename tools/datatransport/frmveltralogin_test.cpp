// The project logon dialog on Qt's offscreen platform: it offers the wizard's last logon and
// the project's path, refuses an empty user name, and Cancel, Esc and the close box cancel.
#include "frmveltralogin.h"

#include "ui/commandbutton.h"
#include "ui/testing/scriptedservices.h"
#include "ui/textbox.h"

#include <QTest>

#include <gtest/gtest.h>

namespace datatransport {
namespace {

// Installs scripted services in place of the real ones, so message boxes are answered without a
// user. TearDown puts the earlier services back, or later tests would go on using a destroyed
// object.
class VlDataTransportWizLogon : public ::testing::Test {
protected:
    void SetUp() override {
        previous = ui::Services::install(&services);
        wizard.VeltraUID = QStringLiteral("Data Transport");
        wizard.CurrentProject = QStringLiteral("/projects/a/very/long/folder/name/that/goes/on/Sample.vls");
    }
    void TearDown() override { ui::Services::install(previous); }

    ui::testing::ScriptedServices services;
    ui::Services* previous = nullptr;
    PlainWizardWindow wizard;
};

TEST_F(VlDataTransportWizLogon, OffersTheLastLogonAndHandsOverWhatIsTyped) {
    frmVeltraLogin dialog(wizard);
    dialog.load();
    EXPECT_EQ(dialog.txtUserName()->text(), QStringLiteral("Data Transport"));
    // SetUp gives the wizard no password, so onLoad leaves the box as it was built.
    EXPECT_TRUE(dialog.txtPassword()->text().isEmpty());
    EXPECT_EQ(dialog.txtProject()->text(), wizard.CurrentProject);
    EXPECT_EQ(dialog.txtProject()->selStart(), int(wizard.CurrentProject.size()));
    EXPECT_TRUE(dialog.txtProject()->isLocked());
    EXPECT_FALSE(wizard.LoginCanceled);
    // An empty user name is refused; an empty password is taken.
    dialog.txtUserName()->setText(QString());
    // Queued before the press, because cmdOK_Click shows its message box and waits for the answer
    // inside the call.
    services.messageBoxes().queueAnswer(1);
    dialog.cmdOK_Click();
    EXPECT_TRUE(dialog.isLoaded());
    EXPECT_EQ(services.messageBoxes().shown().size(), 1);
    // The refused press must not have written the empty name over the old one.
    EXPECT_EQ(wizard.VeltraUID, QStringLiteral("Data Transport"));
    dialog.txtUserName()->setText(QStringLiteral("admin"));
    dialog.cmdOK_Click();
    EXPECT_FALSE(dialog.isLoaded());
    EXPECT_EQ(wizard.VeltraUID, QStringLiteral("admin"));
    EXPECT_TRUE(wizard.VeltraPW.isEmpty());
    EXPECT_FALSE(wizard.LoginCanceled);
}

TEST_F(VlDataTransportWizLogon, CancelEscAndTheCloseBoxCancel) {
    // Each way gets a new dialog and a cleared flag, so a true flag at the end comes from that way
    // and not from the round before.
    for (const int way : {0, 1, 2}) {
        wizard.LoginCanceled = false;
        frmVeltraLogin dialog(wizard);
        dialog.showModeless();
        ASSERT_TRUE(dialog.isLoaded());
        if (way == 0)
            dialog.cmdCancel_Click();
        else if (way == 1)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            dialog.close();
        // The way is printed on failure: 0 is the Cancel handler, 1 Esc, 2 the close box.
        EXPECT_FALSE(dialog.isLoaded()) << way;
        EXPECT_TRUE(wizard.LoginCanceled) << way;
    }
}

}  // namespace
}  // namespace datatransport
