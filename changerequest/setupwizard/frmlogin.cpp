/*
 * Builds the logon dialog and keeps its entries readable after it is hidden. The constructor lays
 * out the controls and leaves the database set list hidden until offerDatabaseSets fills and shows
 * it. Loading replaces the captions and centres the window; each showing then clears the
 * confirmation flag, and only OK sets it again. A caller therefore fills in the values, shows the
 * dialog and reads the flag before it uses them.
 */
#include "frmlogin.h"

#include "wizardmodule.h"

#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/label.h"
#include "ui/screen.h"
#include "ui/textbox.h"

#include <algorithm>
#include <cmath>

namespace setupwizard {

FrmLogin::FrmLogin() : Form(QStringLiteral("frmLogin")) {
    setDesignSize(4275, 1980);
    setBorderStyle(BorderStyle::FixedDialog);
    setCaption(QStringLiteral("Login"));
    // The tags hold message numbers; after loading, the label tagged 20002 shows text(20002) in
    // place of the caption set here.
    ui::Control::setTag(this, QStringLiteral("20000"));
    auto& labels = addArray<ui::Label>(QStringLiteral("lblLabels"), {105, 150, 1170, 270});
    labels[0]->setCaption(QStringLiteral("&User Name:"));
    ui::Control::setTag(labels[0], QStringLiteral("20001"));
    m_userName = add<ui::TextBox>(QStringLiteral("txtUserName"), {1290, 135, 2805, 325});
    labels.load(1);
    labels[1]->setCaption(QStringLiteral("&Password:"));
    ui::Control::setTag(labels[1], QStringLiteral("20002"));
    ui::Control::setGeometry(labels[1], {105, 540, 1170, 270});
    labels[1]->setVisible(true);
    m_password = add<ui::TextBox>(QStringLiteral("txtPassword"), {1290, 525, 2805, 325});
    m_password->setPasswordChar(QLatin1Char('*'));
    labels.load(2);
    m_dbSetLabel = labels[2];
    m_dbSetLabel->setCaption(QStringLiteral("&DBSetName:"));
    ui::Control::setTag(m_dbSetLabel, QStringLiteral("20005"));
    ui::Control::setGeometry(m_dbSetLabel, {105, 930, 1170, 270});
    m_dbSets = add<ui::ComboBox>(QStringLiteral("cboDBSetNames"), {1290, 915, 2805, 315}, nullptr, ui::ComboBox::Style::DropDownList);
    auto* ok = add<ui::CommandButton>(QStringLiteral("cmdOK"), {1290, 1440, 1140, 390});
    ok->setCaption(QStringLiteral("OK"));
    ui::Control::setTag(ok, QStringLiteral("20003"));
    auto* cancel = add<ui::CommandButton>(QStringLiteral("cmdCancel"), {2955, 1440, 1140, 390});
    cancel->setCaption(QStringLiteral("Cancel"));
    ui::Control::setTag(cancel, QStringLiteral("20004"));
    setDefaultButton(ok);
    setCancelButton(cancel);
    // Comes after both controls are created, because it dereferences their pointers.
    hideDatabaseSets();

    connect(ok, &ui::CommandButton::clicked, this, [this] { close(true); });
    connect(cancel, &ui::CommandButton::clicked, this, [this] { close(false); });
}

QString FrmLogin::uid() const { return m_userName->text().trimmed(); }
void FrmLogin::setUID(const QString& user) { m_userName->setText(user.trimmed()); }
QString FrmLogin::pwd() const { return m_password->text().trimmed(); }
void FrmLogin::setPWD(const QString& password) { m_password->setText(password.trimmed()); }

void FrmLogin::offerDatabaseSets(const QStringList& names, const QString& current) {
    // Clearing first keeps repeated offers from piling up names.
    m_dbSets->clear();
    for (const QString& name : names)
        m_dbSets->addItem(name);
    const auto match = std::find_if(names.begin(), names.end(),
                                    [&](const QString& name) { return name.compare(current, Qt::CaseInsensitive) == 0; });
    // With Main, TestSet and Archive, "testset" selects 1 and an unknown name selects 0. An empty
    // list needs -1, as it has no first entry.
    m_dbSets->setListIndex(names.isEmpty() ? -1 : match == names.end() ? 0 : int(match - names.begin()));
    m_dbSetLabel->setVisible(true);
    m_dbSets->setVisible(true);
}

void FrmLogin::hideDatabaseSets() {
    m_dbSetLabel->setVisible(false);
    m_dbSets->setVisible(false);
}

void FrmLogin::onLoad() {
    localizeForm(*this);
    setCaption(text(20000));
    setFormFont(*this);
    setLeftTwips(std::nearbyint((ui::Screen::widthTwips() - widthTwips()) / 2));
    setTopTwips(std::nearbyint((ui::Screen::heightTwips() - heightTwips()) / 2));
}

void FrmLogin::showEvent(QShowEvent* event) {
    Form::showEvent(event);
    // Runs the activation by hand; should the platform report one as well, the second run only
    // repeats the same settings.
    onActivate();
}

void FrmLogin::onActivate() {
    m_dataOK = false;
    if (!m_password->text().isEmpty())
        m_userName->setFocus();
}

void FrmLogin::close(bool ok) {
    // The flag is set before hiding, so code that resumes once the dialog is gone reads the final
    // answer.
    m_dataOK = ok;
    hide();
}

}  // namespace setupwizard
