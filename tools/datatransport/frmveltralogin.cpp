/*
 * Asks for a user name and password and writes them back into the wizard window it was given. The
 * constructor lays out the controls, onLoad fills them from the wizard, and onActivate puts the
 * cursor in the user name. The wizard's fields are the shared state: VeltraUID and VeltraPW change
 * on an accepted OK, LoginCanceled on the ways out that cancel. A caller reads all three after the
 * dialog has closed.
 */
#include "frmveltralogin.h"

#include "modprojectmove.h"
#include "modwizard.h"

#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/label.h"
#include "ui/textbox.h"

#include <QCoreApplication>

namespace datatransport {
namespace {

constexpr double kDesignWidth = 3840;
constexpr double kDesignHeight = 1890;
constexpr int32_t kCaption = 9953;
constexpr int32_t kUserNameLabel = 9948;
constexpr int32_t kPasswordLabel = 9947;
constexpr int32_t kProjectLabel = 9949;
constexpr int32_t kOk = 9946;
constexpr int32_t kCancel = 9945;
constexpr int32_t kUserNameMissing = 8084;
constexpr int32_t kTitle = 106;
constexpr int kEventRounds = 3;
constexpr int kInformation = 64;

template <class T>
T* tagged(T* control, int32_t id) {
    ui::Control::setTag(control, QString::number(id));
    return control;
}

}  // namespace

frmVeltraLogin::frmVeltraLogin(WizardWindow& wizard, QWidget* parent) : Form(QStringLiteral("frmVeltraLogin"), parent), m_wizard(wizard) {
    setDesignSize(kDesignWidth, kDesignHeight);
    setBorderStyle(BorderStyle::FixedDialog);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    ui::Control::setTag(this, QString::number(kCaption));
    auto& labels = addArray<ui::Label>(QStringLiteral("lblLabels"), {120, 150, 1215, 255});
    tagged(labels[0], kUserNameLabel);
    m_userName = add<ui::TextBox>(QStringLiteral("txtUserName"), {1440, 135, 2325, 345});
    // The array starts with element 0 alone; load makes the next one, which then gets its own
    // place, visibility and tag.
    labels.load(1);
    ui::Control::setGeometry(labels[1], {105, 540, 1215, 255});
    labels[1]->setVisible(true);
    tagged(labels[1], kPasswordLabel);
    m_password = add<ui::TextBox>(QStringLiteral("txtPassword"), {1440, 525, 2325, 345});
    m_password->setPasswordChar(QLatin1Char('*'));
    labels.load(2);
    ui::Control::setGeometry(labels[2], {120, 975, 1215, 255});
    labels[2]->setVisible(true);
    tagged(labels[2], kProjectLabel);
    m_project = add<ui::TextBox>(QStringLiteral("txtProject"), {1440, 960, 2325, 345});
    m_project->setLocked(true);
    m_project->setReadOnlyLook(true);
    auto* ok = tagged(add<ui::CommandButton>(QStringLiteral("cmdOK"), {600, 1440, 855, 315}), kOk);
    auto* cancel = tagged(add<ui::CommandButton>(QStringLiteral("cmdCancel"), {2400, 1440, 855, 315}), kCancel);
    setDefaultButton(ok);
    setCancelButton(cancel);
    connect(ok, &ui::CommandButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cancel, &ui::CommandButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmVeltraLogin::onLoad() {
    modWizard::LocalizeForm(*this);
    // Cleared at each load, so a cancel from an earlier showing does not count against this one.
    m_wizard.LoginCanceled = false;
    if (!m_wizard.VeltraPW.isEmpty())
        m_password->setText(m_wizard.VeltraPW);
    if (!m_wizard.VeltraUID.isEmpty())
        m_userName->setText(m_wizard.VeltraUID);
    m_project->setText(m_wizard.CurrentProject);
    // The cursor goes behind the last character, so the file name at the end of a long path is in
    // view.
    m_project->setSelStart(int(m_wizard.CurrentProject.size()));
    modWizard::SetFormFont(*this);
}

void frmVeltraLogin::onActivate() {
    for (int i = 0; i < kEventRounds; ++i)
        QCoreApplication::processEvents();
    modWizard::SetZOrder(*this, 0);
    m_userName->setFocus();
    // Selects the whole name so that typing replaces it: "Data Transport" gives start 0, length
    // 14.
    m_userName->setSelStart(0);
    m_userName->setSelLength(int(m_userName->text().size()));
    setMousePointer(ui::MousePointer::Default);
}

void frmVeltraLogin::cmdOK_Click() {
    if (m_userName->text().isEmpty()) {
        messageBox(modProjectMove::ResourceText(kUserNameMissing), kInformation, modProjectMove::ResourceText(kTitle));
        // Leaves before the wizard is written to, so a refused OK keeps the earlier logon there
        // and the dialog open.
        return;
    }
    m_wizard.VeltraUID = m_userName->text();
    m_wizard.VeltraPW = m_password->text();
    unload();
}

void frmVeltraLogin::cmdCancel_Click() {
    m_wizard.LoginCanceled = true;
    unload();
}

// No mode is refused. LoginCanceled is set for the close box alone, because the unload after OK
// has to leave it false.
bool frmVeltraLogin::onQueryUnload(UnloadMode mode) {
    // The close box is Cancel.
    if (mode == UnloadMode::ControlMenu)
        m_wizard.LoginCanceled = true;
    return true;
}

}  // namespace datatransport
