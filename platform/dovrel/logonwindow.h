#pragma once

#include "ui/form.h"

#include <functional>
#include <optional>

namespace ui {
class CommandButton;
class ComboBox;
class Label;
class TextBox;
}  // namespace ui

namespace dovrel {

struct Credentials {
    QString user;
    QString password;
    QString database;
};

// The tracker's logon window (frmDovrelLogon): user name, password, database of the set. OK
// tries the logon; a refusal shows its message and keeps the window; Cancel gives nothing.
class LogonWindow : public ui::Form {
    Q_OBJECT
public:
    // `tryLogon` answers "" when the credentials open a session, else the message to show.
    using Attempt = std::function<QString(const Credentials&)>;
    LogonWindow(const QString& databaseSet, const QStringList& databases, const Credentials& initial, Attempt tryLogon);

    // Shows the window modally: the accepted credentials, or nothing when cancelled.
    std::optional<Credentials> run();

private:
    Credentials entered() const;

    Attempt m_tryLogon;
    ui::TextBox* m_user;
    ui::TextBox* m_password;
    ui::ComboBox* m_database;
    ui::Label* m_message;
    std::optional<Credentials> m_accepted;
};

}  // namespace dovrel
