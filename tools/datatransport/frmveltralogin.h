#pragma once

#include "wizardwindow.h"

#include "ui/form.h"

namespace ui {
class TextBox;
}

namespace datatransport {

// The project logon dialog: the user name and password of a secured project, handed to the
// wizard window's VeltraUID and VeltraPW; it checks nothing itself. Cancel, Esc and the close
// box set LoginCanceled.
class frmVeltraLogin final : public ui::Form {
    Q_OBJECT
public:
    explicit frmVeltraLogin(WizardWindow& wizard, QWidget* parent = nullptr);

    ui::TextBox* txtUserName() const { return m_userName; }
    ui::TextBox* txtPassword() const { return m_password; }
    ui::TextBox* txtProject() const { return m_project; }

    // What an OK press does: refuses an empty user name with text 8084.
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void onLoad() override;
    void onActivate() override;
    bool onQueryUnload(UnloadMode mode) override;

private:
    WizardWindow& m_wizard;
    ui::TextBox* m_userName;
    ui::TextBox* m_password;
    ui::TextBox* m_project;
};

}  // namespace datatransport
