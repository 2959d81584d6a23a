#pragma once

#include "ui/form.h"

namespace ui {
class TextBox;
}

namespace calderaddin {

struct AddinContext;

// "Logon to Veltra": a repository user name and password, asked modally. OK keeps the OK
// state True; Cancel, Esc and the close box make it False. The state is False at every show.
class frmLogonProject final : public ui::Form {
    Q_OBJECT
public:
    static constexpr int32_t kHelpContext = 7007;

    explicit frmLogonProject(AddinContext& context);

    QString GetUserName() const;
    void SetUserName(const QString& name);
    QString GetPassword() const;
    void SetPassword(const QString& password);
    bool getOKState() const { return m_bOKState; }

    // Shows the window modally with the OK state reset first.
    void showLogon();

protected:
    void onLoad() override;
    bool onQueryUnload(UnloadMode mode) override;
    bool onKeyDown(int keyCode, int shift) override;

private:
    void close(bool ok);
    void showHelp();

    AddinContext& m_context;
    ui::TextBox* m_userName;
    ui::TextBox* m_password;
    bool m_bOKState = false;
};

}  // namespace calderaddin
