#pragma once

#include "ui/form.h"

namespace ui {
class Label;
class TextBox;
}  // namespace ui

namespace refresh::config {

// The tool's two logon dialogs: YLLogon (repository user name and password)
// and DVLogon (the tracker user's password alone). They only collect the
// texts: OK and Cancel hide the dialog and leave their result in the hidden
// lblRes (-1 loaded, 0 shown, 1 Cancel, 2 OK); the caller logs on, shows the
// failures and shows the dialog again. The close box unloads it (no result).
class LogonDialog final : public ui::Form {
    Q_OBJECT
public:
    static constexpr int32_t kCancel = 1;
    static constexpr int32_t kOk = 2;
    // Both dialogs, in twips.
    static constexpr double kDesignWidth = 3750;
    static constexpr double kDesignHeight = 1515;

    static std::unique_ptr<LogonDialog> ylLogon();
    static std::unique_ptr<LogonDialog> dvLogon();

    // The result as a number (a text that is no number gives 0).
    int32_t resultCode() const;
    ui::TextBox* userNameBox() const { return m_userName; }
    ui::TextBox& passwordBox() const { return *m_password; }

protected:
    void onLoad() override;
    void onActivate() override;

private:
    LogonDialog(const QString& name, int32_t captionId, bool withUserName);
    void setResultCode(int32_t code);

    int32_t m_captionId;
    ui::TextBox* m_userName = nullptr;
    ui::TextBox* m_password;
    ui::Label* m_result;
};

}  // namespace refresh::config
