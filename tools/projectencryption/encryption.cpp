/*
 * Builds the tool's main window and turns its three buttons into calls on the project or the
 * key-database dialog. The constructor creates the controls and gives the captioned ones a
 * resource id as Tag; onLoad then has modMain::InitForm turn those ids into texts. Each project
 * action checks its fields, stops at the first that fails with the focus on it, and only then
 * passes the typed logon to EncryptionSettings. A com::Error raised there ends in
 * modMain::Failure, so the window stays open for another try.
 */
#include "encryption.h"

#include "encryptionsettings.h"
#include "kdbpwd.h"
#include "modmain.h"

#include "com/error.h"
#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/frame.h"
#include "ui/label.h"
#include "ui/line.h"
#include "ui/optionbutton.h"
#include "ui/services.h"
#include "win/interruption.h"
#include "ui/textbox.h"

using namespace Qt::StringLiterals;

namespace projectencryption {
namespace {

constexpr double kDesignWidth = 6105;
constexpr double kDesignHeight = 6345;
// From here to kLegacyMethodInUse the numbers are resource ids; kPlainOk after them is a message
// box style instead.
constexpr int kCaption = 10021;
constexpr int kProjectMissing = 10500;
constexpr int kUserMissing = 10501;
constexpr int kMethodMissing = 10502;
constexpr int kAesSet = 10503;
constexpr int kLegacySet = 10504;
constexpr int kCurrentLabelMissing = 10505;
constexpr int kNewLabelMissing = 10506;
constexpr int kLegacyMethodInUse = 10507;
constexpr int kPlainOk = 0;
// Twips: an option button's indicator is taller than a label's line; both buttons and the
// stash button leave room for their captions at a desktop's 10-point font.
constexpr int kOptionWidth = 2835;
constexpr int kOptionHeight = 345;
constexpr int kStashWidth = 2715;

}  // namespace

encryption::encryption(QWidget* parent) : Form(u"encryption"_s, parent) {
    setDesignSize(kDesignWidth, kDesignHeight);
    setBorderStyle(BorderStyle::FixedSingle);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    ui::Control::setTag(this, QString::number(kCaption));
    modMain::Tagged(add<ui::Label>(u"Label1"_s, {240, 120, 5535, 255}), 10000);
    ProjectPath = add<ui::TextBox>(u"ProjectPath"_s, {240, 360, 5535, 285});
    modMain::Tagged(add<ui::Label>(u"Label2"_s, {240, 720, 2535, 255}), 10001);
    username = add<ui::TextBox>(u"username"_s, {240, 960, 2535, 285});
    modMain::Tagged(add<ui::Label>(u"Label3"_s, {3360, 720, 2415, 255}), 10002);
    password = add<ui::TextBox>(u"password"_s, {3360, 960, 2415, 285});
    password->setPasswordChar(u'*');
    modMain::Tagged(add<ui::Label>(u"Label6_1"_s, {240, 1440, 5535, 255}), 10003);
    auto* method = modMain::Tagged(add<ui::Frame>(u"EncryptMethod"_s, {240, 1800, 3015, 975}), 10004);
    // Positions inside the frame count from its own corner. The first option ends at 240 + 345 =
    // 585, just above the second one's top at 600, so a greater kOptionHeight needs the second
    // moved down.
    aesEncrypt = modMain::Tagged(add<ui::OptionButton>(u"aesEncrypt"_s, {120, 240, kOptionWidth, kOptionHeight}, method), 10005);
    rpEcrypt = modMain::Tagged(add<ui::OptionButton>(u"rpEcrypt"_s, {120, 600, kOptionWidth, kOptionHeight}, method), 10006);
    // AES starts selected, so a method is already chosen before the user touches the frame.
    aesEncrypt->setValue(true);
    auto* convert = modMain::Tagged(add<ui::CommandButton>(u"Convert"_s, {4080, 2040, 1695, 495}), 10007);
    add<ui::Line>(u"Line1_0"_s, {240, 3000, 5520, 30});
    modMain::Tagged(add<ui::Label>(u"Label6_0"_s, {240, 3120, 5535, 255}), 10008);
    auto* keyLabel = modMain::Tagged(add<ui::Frame>(u"Frame1"_s, {240, 3480, 3255, 1695}), 10009);
    modMain::Tagged(add<ui::Label>(u"Label4"_s, {120, 360, 2895, 255}, keyLabel), 10010);
    CurrentKeyLabel = add<ui::TextBox>(u"CurrentKeyLabel"_s, {120, 600, 2895, 285}, keyLabel);
    modMain::Tagged(add<ui::Label>(u"Label5"_s, {120, 960, 2895, 255}, keyLabel), 10011);
    NewKeyLabel = add<ui::TextBox>(u"NewKeyLabel"_s, {120, 1200, 2895, 285}, keyLabel);
    auto* update = modMain::Tagged(add<ui::CommandButton>(u"UpdateEncryption"_s, {3840, 4080, 1935, 495}), 10012);
    add<ui::Line>(u"Line1_1"_s, {240, 5400, 5520, 30});
    // Centred in the window: (6105 - 2715) / 2 = 1695 is left free on either side.
    auto* stash = modMain::Tagged(add<ui::CommandButton>(u"Command2"_s, {(kDesignWidth - kStashWidth) / 2, 5640, kStashWidth, 495}), 10013);
    setDefaultButton(convert);
    connect(convert, &ui::CommandButton::clicked, this, [this] { Convert_Click(); });
    connect(update, &ui::CommandButton::clicked, this, [this] { UpdateEncryption_Click(); });
    connect(stash, &ui::CommandButton::clicked, this, [this] { Command2_Click(); });
}

// InitForm walks the form's controls, so it runs here, once the constructor has added them all.
void encryption::onLoad() {
    modMain::InitForm(*this);
    // Ctrl-C, a closed terminal or a logout is the window's close: a method is stored whole or not at all.
    win::onInterruption(this, [this] { unload(); });
}

// The password is not checked for being empty, since a user may have none; the logon decides.
void encryption::Convert_Click() {
    if (ProjectPath->text().isEmpty())
        return modMain::CheckFailed(kProjectMissing, ProjectPath);
    if (username->text().isEmpty())
        return modMain::CheckFailed(kUserMissing, username);
    if (!aesEncrypt->value() && !rpEcrypt->value())
        return modMain::CheckFailed(kMethodMissing, aesEncrypt);
    // Read once, so that the method stored and the confirmation shown come from the same choice.
    const bool aes = aesEncrypt->value();
    try {
        // The project is closed again by the time this returns, so the box below reports a
        // finished change. A raised error skips the box.
        const QString path = EncryptionSettings::setMethod({ProjectPath->text(), username->text(), password->text()},
                                                           aes ? EncryptionSettings::kAes128Method
                                                               : EncryptionSettings::kLegacyMethod);
        ui::Services::current().messageBoxes().show(path + u"\r\n"_s + modMain::GetResourceString(aes ? kAesSet : kLegacySet),
                                                    kPlainOk, QString::fromUtf16(modMain::kTitle));
    } catch (const com::Error& e) {
        modMain::Failure(e.description());
    }
}

// Needs both key labels besides the project and user. Success shows no message box, unlike
// Convert_Click.
void encryption::UpdateEncryption_Click() {
    if (ProjectPath->text().isEmpty())
        return modMain::CheckFailed(kProjectMissing, ProjectPath);
    if (username->text().isEmpty())
        return modMain::CheckFailed(kUserMissing, username);
    if (CurrentKeyLabel->text().isEmpty())
        return modMain::CheckFailed(kCurrentLabelMissing, CurrentKeyLabel);
    if (NewKeyLabel->text().isEmpty())
        return modMain::CheckFailed(kNewLabelMissing, NewKeyLabel);
    try {
        // False means that the project uses the legacy method and nothing was changed. The focus
        // then goes to the AES option, because the project has to be converted before a label can
        // be updated.
        if (!EncryptionSettings::updateKeyLabel({ProjectPath->text(), username->text(), password->text()},
                                                CurrentKeyLabel->text(), NewKeyLabel->text()))
            modMain::CheckFailed(kLegacyMethodInUse, aesEncrypt);
    } catch (const com::Error& e) {
        modMain::Failure(e.description());
    }
}

void encryption::Command2_Click() {
    try {
        // The dialog's KeyStash member creates its components during construction, which can raise
        // com::Error, so the declaration belongs inside the try. Each click starts with a fresh
        // dialog.
        kdbPWD dialog;
        dialog.showModal();
    } catch (const com::Error& e) {
        modMain::Failure(e.description());
    }
}

}  // namespace projectencryption
