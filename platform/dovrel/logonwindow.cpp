/*
 * Builds the logon window in code and keeps it open until a logon succeeds or the user cancels.
 * run() clears the last result, shows the window modally and returns m_accepted, which the two
 * button handlers set or clear before they hide the window. The logon itself is left to the
 * function given to the constructor.
 */
#include "dovrel/logonwindow.h"

#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/label.h"
#include "ui/textbox.h"

namespace dovrel {

LogonWindow::LogonWindow(const QString& databaseSet, const QStringList& databases, const Credentials& initial,
                         Attempt tryLogon)
    : Form(QStringLiteral("frmDovrelLogon")), m_tryLogon(std::move(tryLogon)) {
    setDesignSize(5400, 2760);
    setBorderStyle(BorderStyle::FixedDialog);
    setCaption(QStringLiteral("Dovrel Logon - %1").arg(databaseSet));
    clearIcon();
    add<ui::Label>(QStringLiteral("lblUser"), {240, 240, 1335, 255})->setCaption(QStringLiteral("&User name:"));
    m_user = add<ui::TextBox>(QStringLiteral("txtUser"), {1680, 200, 3480, 315});
    add<ui::Label>(QStringLiteral("lblPassword"), {240, 680, 1335, 255})->setCaption(QStringLiteral("&Password:"));
    m_password = add<ui::TextBox>(QStringLiteral("txtPassword"), {1680, 640, 3480, 315});
    m_password->setPasswordChar(QLatin1Char('*'));
    add<ui::Label>(QStringLiteral("lblDatabase"), {240, 1120, 1335, 255})->setCaption(QStringLiteral("&Database:"));
    m_database = add<ui::ComboBox>(QStringLiteral("cmbDatabase"), {1680, 1080, 3480, 315});
    m_message = add<ui::Label>(QStringLiteral("lblMessage"), {240, 1560, 4920, 495});
    auto* ok = add<ui::CommandButton>(QStringLiteral("cmdOK"), {2760, 2220, 1095, 375});
    ok->setCaption(QStringLiteral("OK"));
    auto* cancel = add<ui::CommandButton>(QStringLiteral("cmdCancel"), {4020, 2220, 1095, 375});
    cancel->setCaption(QStringLiteral("Cancel"));
    setDefaultButton(ok);
    setCancelButton(cancel);

    m_user->setText(initial.user);
    // addItem answers the row it used, so the initial database is selected while the list fills;
    // case is ignored, so "SAMPLE" selects "Sample".
    for (const QString& name : databases)
        if (const int at = m_database->addItem(name); name.compare(initial.database, Qt::CaseInsensitive) == 0)
            m_database->setListIndex(at);
    // With no match the first database is selected; an empty list stays without a selection.
    if (m_database->listIndex() < 0 && !databases.isEmpty())
        m_database->setListIndex(0);

    connect(ok, &ui::CommandButton::clicked, this, [this] {
        const Credentials credentials = entered();
        // An empty answer means success. Otherwise the window stays open with the message, and
        // user name and database are kept for the next try.
        const QString refusal = m_tryLogon(credentials);
        if (refusal.isEmpty()) {
            m_accepted = credentials;
            hide();
            return;
        }
        m_message->setCaption(refusal);
        m_password->setText(QString());
        m_password->setFocus();
    });
    connect(cancel, &ui::CommandButton::clicked, this, [this] {
        m_accepted.reset();
        hide();
    });
}

Credentials LogonWindow::entered() const { return {m_user->text(), m_password->text(), m_database->text()}; }

std::optional<Credentials> LogonWindow::run() {
    // Without this, a second run could return the credentials of an earlier one.
    m_accepted.reset();
    showModal();
    return m_accepted;
}

}  // namespace dovrel
