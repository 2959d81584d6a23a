#pragma once

#include "ui/form.h"

#include <QStringList>

namespace ui {
class ComboBox;
class CommandButton;
class Label;
class TextBox;
}  // namespace ui

namespace setupwizard {

// The wizard's logon dialog: user name and password, and for a change-request logon the
// database set. OK and Cancel hide it, so its values stay readable; DataOK tells them apart
// and is cleared at each activation.
class FrmLogin final : public ui::Form {
    Q_OBJECT
public:
    FrmLogin();

    bool dataOK() const { return m_dataOK; }
    QString uid() const;
    void setUID(const QString& user);
    QString pwd() const;
    void setPWD(const QString& password);

    // The database set list and its label, shown for a change-request logon only.
    ui::Label& dbSetLabel() const { return *m_dbSetLabel; }
    ui::ComboBox& dbSetNames() const { return *m_dbSets; }
    // Fills the list with `names`, selects the one equal to `current` (letter case aside, else
    // the first) and shows it.
    void offerDatabaseSets(const QStringList& names, const QString& current);
    void hideDatabaseSets();

protected:
    void onLoad() override;
    // Each showing is an activation: the flag is cleared, and with a password given the
    // focus goes to the user name (also when the window system reports no activation).
    void showEvent(QShowEvent* event) override;
    void onActivate() override;

private:
    void close(bool ok);

    bool m_dataOK = false;
    ui::TextBox* m_userName;
    ui::TextBox* m_password;
    ui::Label* m_dbSetLabel;
    ui::ComboBox* m_dbSets;
};

}  // namespace setupwizard
