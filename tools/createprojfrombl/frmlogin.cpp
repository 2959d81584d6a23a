/*
 * Builds a modal login dialog for user name, password and database set, and reports whether it was
 * confirmed. ask shows it and returns m_dataOK, which OK sets and Cancel or the close box clears.
 * Each of these hides the form without unloading it, so the caller can still read UID and PWD
 * afterwards. Controls carry text numbers from construction; onLoad turns them into wording.
 */
#include "frmlogin.h"

#include "wizardtexts.h"

#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/controlarray.h"
#include "ui/label.h"
#include "ui/textbox.h"

namespace createprojfrombl {
namespace {

constexpr double kDesignWidth = 4275;
constexpr double kDesignHeight = 1980;
constexpr int32_t kCaption = 20000;
constexpr int32_t kUserLabel = 20001;
constexpr int32_t kPasswordLabel = 20002;
constexpr int32_t kDatabaseSetLabel = 20005;
constexpr int32_t kOk = 20003;
constexpr int32_t kCancel = 20004;

}  // namespace

frmLogin::frmLogin(QWidget* parent) : Form(QStringLiteral("frmLogin"), parent) {
    setDesignSize(kDesignWidth, kDesignHeight);
    setBorderStyle(BorderStyle::FixedDialog);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setKeyPreview(true);
    // Index 0 labels the user name, 1 the password and 2 the database set; hideDatabaseSet relies
    // on the 2.
    m_labels = &addArray<ui::Label>(QStringLiteral("lblLabels"), {120, 150, 1335, 255});
    wizardtexts::tagged(m_labels->at(0), kUserLabel);
    m_user = add<ui::TextBox>(QStringLiteral("txtUserName"), {1560, 120, 2535, 315});
    // Elements after the first come from load, and each gets its place, visibility and text number
    // here.
    const auto label = [this](int index, double top, int32_t tag) {
        ui::Label* l = m_labels->load(index);
        ui::Control::setGeometry(l, {120, top, 1335, 255});
        l->setVisible(true);
        wizardtexts::tagged(l, tag);
    };
    label(1, 540, kPasswordLabel);
    m_password = add<ui::TextBox>(QStringLiteral("txtPassword"), {1560, 510, 2535, 315});
    m_password->setPasswordChar(QLatin1Char('*'));
    label(2, 930, kDatabaseSetLabel);
    m_databaseSets = add<ui::ComboBox>(QStringLiteral("cboDBSetNames"), {1560, 900, 2535, 315});
    auto* ok = wizardtexts::tagged(add<ui::CommandButton>(QStringLiteral("cmdOK"), {1560, 1440, 1215, 375}), kOk);
    auto* cancel = wizardtexts::tagged(add<ui::CommandButton>(QStringLiteral("cmdCancel"), {2880, 1440, 1215, 375}), kCancel);
    setDefaultButton(ok);
    setCancelButton(cancel);
    // The answer is set before hiding, so it is in place once the modal call returns.
    connect(ok, &ui::CommandButton::clicked, this, [this] {
        m_dataOK = true;
        hide();
    });
    connect(cancel, &ui::CommandButton::clicked, this, [this] {
        m_dataOK = false;
        hide();
    });
}

QString frmLogin::UID() const { return m_user->text().trimmed(); }
void frmLogin::setUID(const QString& user) { m_user->setText(user); }
// Blanks at either end are dropped on reading, although setPWD puts the text in as given.
QString frmLogin::PWD() const { return m_password->text().trimmed(); }
void frmLogin::setPWD(const QString& password) { m_password->setText(password); }

// Only the label and the list disappear; the buttons keep their positions and the form its size.
void frmLogin::hideDatabaseSet() {
    m_labels->at(2)->setVisible(false);
    m_databaseSets->setVisible(false);
}

void frmLogin::onLoad() {
    wizardtexts::localize(*this);
    setCaption(wizardtexts::text(kCaption));
    wizardtexts::centre(*this);
}

bool frmLogin::ask() {
    // Reset first, so that an OK from an earlier call cannot count for this one.
    m_dataOK = false;
    showModal();
    return m_dataOK;
}

void frmLogin::onActivate() {
    if (!m_password->text().isEmpty())
        m_user->setFocus();
}

// Returning true lets the form unload; false keeps it loaded with its entries.
bool frmLogin::onQueryUnload(UnloadMode mode) {
    if (mode != UnloadMode::ControlMenu)
        return true;
    // The close box is Cancel: the dialog is hidden, not unloaded.
    m_dataOK = false;
    hide();
    return false;
}

}  // namespace createprojfrombl
