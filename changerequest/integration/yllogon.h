#pragma once

#include "ui/form.h"

#include "com/dispatch.h"

#include <QPointer>

namespace ui {
class CommandButton;
class Label;
class TextBox;
}  // namespace ui

namespace plexorintegration {

class YLLogonDlg;

// The repository logon window: user name and password for one project file. OK asks the
// owning YLLogonDlg to open the project with them and stays up (focus in the password box)
// until it opens; Cancel gives up. The result code is kept in the invisible lblRes: -1 from
// load to activation, 0 after it, 1 after Cancel, 2 after OK. One window per process, loaded
// for each logon dialog and unloaded at its end (the window is made anew then, with the ui
// services in force); the password box is emptied on unload. Its help viewer is kept for the
// process.
class YLLogon final : public ui::Form {
    Q_OBJECT
public:
    static constexpr const char* kHelpTopic = "com.kordan.veltra.help/reference/r_project_logon_dialog_box.html";

    // The process's window (made when there is none).
    static YLLogon& window();
    // Ends the window after its unload.
    static void release();

    // The project file name for the caption, read through the project-file service.
    void setProjectPath(const QString& path);
    void setLogonDlg(YLLogonDlg* owner) { m_owner = owner; }

    int32_t resultCode() const;
    ui::TextBox& userNameBox() const { return *m_userName; }
    ui::TextBox& passwordBox() const { return *m_password; }

protected:
    void onLoad() override;
    void onActivate() override;
    void onUnload() override;

private:
    YLLogon();
    void applyFonts();
    void setResultCode(int32_t code);
    void okClicked();
    void showHelp();

    QString m_projectFileName;
    YLLogonDlg* m_owner = nullptr;
    ui::TextBox* m_userName;
    ui::TextBox* m_password;
    ui::Label* m_result;
    ui::CommandButton* m_ok;
};

}  // namespace plexorintegration
