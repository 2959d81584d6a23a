/*
 * Asks for a key database and its password and hands both to KeyStash. Loading fills in the file
 * name the installation knows; OK checks the fields, stores the password and closes the dialog,
 * while Cancel closes it without storing. A failure is shown in a message box and leaves the
 * dialog open with its entries.
 */
#include "kdbpwd.h"

#include "modmain.h"

#include "com/error.h"
#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/label.h"
#include "ui/textbox.h"
#include "win/interruption.h"

using namespace Qt::StringLiterals;

namespace projectencryption {
namespace {

constexpr double kDesignWidth = 5655;
constexpr double kDesignHeight = 2610;
constexpr int kCaption = 10020;
constexpr int kFileMissing = 10508;
constexpr int kPasswordMissing = 10509;

}  // namespace

kdbPWD::kdbPWD(QWidget* parent) : Form(u"kdbPWD"_s, parent) {
    setDesignSize(kDesignWidth, kDesignHeight);
    setBorderStyle(BorderStyle::FixedDialog);
    ui::Control::setTag(this, QString::number(kCaption));
    modMain::Tagged(add<ui::Label>(u"Label1"_s, {240, 120, 5535, 255}), 10014);
    modMain::Tagged(add<ui::Label>(u"Label2"_s, {240, 480, 5175, 255}), 10015);
    kdb = add<ui::TextBox>(u"kdb"_s, {240, 720, 5175, 285});
    modMain::Tagged(add<ui::Label>(u"Label3"_s, {240, 1200, 3135, 255}), 10016);
    pwd = add<ui::TextBox>(u"pwd"_s, {240, 1440, 3135, 285});
    pwd->setPasswordChar(u'*');
    auto* ok = modMain::Tagged(add<ui::CommandButton>(u"OKButton"_s, {1448, 2010, 1215, 375}), 10017);
    auto* cancel = modMain::Tagged(add<ui::CommandButton>(u"CancelButton"_s, {3368, 2010, 1215, 375}), 10018);
    setDefaultButton(ok);
    // Escape now takes the same path as a click on Cancel.
    setCancelButton(cancel);
    connect(ok, &ui::CommandButton::clicked, this, [this] { OKButton_Click(); });
    connect(cancel, &ui::CommandButton::clicked, this, [this] { CancelButton_Click(); });
}

void kdbPWD::onLoad() {
    win::onInterruption(this, [this] { unload(); });
    // Only a suggestion: OKButton_Click uses whatever the field holds by then.
    kdb->setText(m_stash.keyDatabaseFileName());
    modMain::InitForm(*this);
}

void kdbPWD::OKButton_Click() {
    // Both fields are checked before store is called, so an empty entry never reaches the cipher
    // component.
    if (kdb->text().isEmpty())
        return modMain::CheckFailed(kFileMissing, kdb);
    if (pwd->text().isEmpty())
        return modMain::CheckFailed(kPasswordMissing, pwd);
    try {
        m_stash.store(kdb->text(), pwd->text());
        // Reached only when store has returned; an error it raises skips this line, so the user
        // can correct the entry and press OK again.
        unload();
    } catch (const com::Error& e) {
        modMain::Failure(e.description());
    }
}

void kdbPWD::CancelButton_Click() { unload(); }

}  // namespace projectencryption
