#pragma once

#include "ui/form.h"

#include "com/latebound.h"

#include <QString>

#include <functional>

namespace ui {
class TextBox;
}

namespace modelling {

// "Logon to Veltra", the two add-ins' repository logon window: a user name and password asked
// modally. OK makes the OK state True; Cancel, Esc and the close box make it False; the state is
// False at every show. Each add-in gives the layout, the box lengths and its help.
class LogonForm : public ui::Form {
public:
    struct Layout {
        ui::TwipsRect frame, userLabel, userBox, passwordLabel, passwordBox, ok, cancel, help;
        int userMaxLength = 0;
        int passwordMaxLength = 0;
    };

    explicit LogonForm(const Layout& layout);

    QString GetUserName() const;
    void SetUserName(const QString& name);
    QString GetPassword() const;
    void SetPassword(const QString& password);
    bool getOKState() const { return m_bOKState; }

    // Shows the window modally with the OK state reset first.
    void showLogon();
    // Shows the window with the user name in its box; after OK the boxes' texts replace both
    // arguments, after Cancel they stay. Unloads the window.
    void askOnce(QString& userName, QString& userPassword);
    // Shows the window until `open` gives a project for what was typed (the arguments take the
    // boxes' texts at each OK) or the user cancels; `refused` reports an open's error first.
    // Nothing after Cancel. Unloads the window.
    com::LateBound logonUntilOpened(QString& userName, QString& userPassword,
                                    const std::function<com::LateBound(const QString&, const QString&)>& open,
                                    const std::function<void(const com::Error&)>& refused);

protected:
    virtual void showHelp() = 0;
    void resetOkState() { m_bOKState = false; }
    bool onQueryUnload(UnloadMode mode) override;
    bool onKeyDown(int keyCode, int shift) override;

private:
    void close(bool ok);

    ui::TextBox* m_userName;
    ui::TextBox* m_password;
    bool m_bOKState = false;
};

}  // namespace modelling
