/*
 * Settles a mismatch between a requirement's text and a use case's name by applying one chosen
 * text to both. The caller fills txtReq and txtUseCase and sets m_oUseCase and m_oRequirement
 * before OK can be used. The option buttons switch between fixedChoice() and otherChoice(), which
 * keep the OK button and the free text box in step with the selection. confirm() gets a usable
 * text from chosenText(), renames the use case, updates the requirement and then unloads. Results
 * for the caller are left in m_bDontAssociateReq and, in one case, in the event controller's
 * m_sUseCaseName.
 */
#include "frmresolvename.h"

#include "addincontext.h"
#include "addineventcontroller.h"
#include "caldermediator.h"
#include "modaddincontroller.h"
#include "veltramediator.h"

#include "ui/colors.h"
#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/frame.h"
#include "ui/keys.h"
#include "ui/label.h"
#include "ui/optionbutton.h"
#include "ui/textbox.h"

namespace calderaddin {

namespace {

constexpr quint32 kShownBackColor = 0x00C0C0C0;
constexpr quint32 kButtonFaceColor = 0x8000000F;
constexpr quint32 kEditableBackColor = 0x00FFFFFF;
constexpr int kOtherMaxLength = 255;

void tagged(QObject* control, int32_t id) { ui::Control::setTag(control, QString::number(id)); }

}  // namespace

frmResolveName::frmResolveName(AddinContext& context) : Form(QStringLiteral("frmResolveName")), m_context(context) {
    setDesignSize(6210, 4200);
    setBorderStyle(BorderStyle::FixedSingle);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setKeyPreview(true);
    clearIcon();
    setCaption(QStringLiteral("Resolve Use Case Name"));
    tagged(this, 970);
    auto* heading = add<ui::Label>(QStringLiteral("lbHeading"), {240, 120, 5655, 735});
    heading->setCaption(QStringLiteral(
        "The use case name and requirement text must match. Select an entry to apply to both the requirement "
        "text and the use case name. Type an entry in the Other field to create new text to apply to both items."));
    heading->setWordWrap(true);
    tagged(heading, 975);
    auto* frame = add<ui::Frame>(QStringLiteral("Frame1"), {240, 840, 5655, 2655});
    m_optReq = add<ui::OptionButton>(QStringLiteral("optReq"), {360, 240, 3000, 255}, frame);
    m_optReq->setCaption(QStringLiteral("&Requirement Text"));
    tagged(m_optReq, 980);
    m_req = add<ui::TextBox>(QStringLiteral("txtReq"), {600, 600, 4455, 285}, frame);
    m_optUseCase = add<ui::OptionButton>(QStringLiteral("optUseCase"), {360, 1080, 3000, 255}, frame);
    m_optUseCase->setCaption(QStringLiteral("&Use Case Name"));
    tagged(m_optUseCase, 231);
    m_useCase = add<ui::TextBox>(QStringLiteral("txtUseCase"), {600, 1320, 4455, 285}, frame);
    m_optOther = add<ui::OptionButton>(QStringLiteral("optOther"), {360, 1680, 3000, 255}, frame);
    m_optOther->setCaption(QStringLiteral("&Other"));
    tagged(m_optOther, 985);
    m_other = add<ui::TextBox>(QStringLiteral("txtOther"), {600, 2040, 4455, 285}, frame);
    m_other->setMaxLength(kOtherMaxLength);
    // Typing into the two shown texts is discarded; copying them stays possible.
    for (ui::TextBox* shown : {m_req, m_useCase}) {
        shown->setLocked(true);
        ui::Colors::setBackColor(shown, kShownBackColor);
    }
    m_ok = add<ui::CommandButton>(QStringLiteral("cmdOk"), {960, 3720, 1095, 375});
    m_ok->setCaption(QStringLiteral("Ok"));
    tagged(m_ok, 150);
    auto* cancelButton = add<ui::CommandButton>(QStringLiteral("cmdCancel"), {2640, 3720, 1095, 375});
    cancelButton->setCaption(QStringLiteral("Cancel"));
    tagged(cancelButton, 160);
    auto* help = add<ui::CommandButton>(QStringLiteral("cmdHelp"), {4320, 3720, 975, 375});
    help->setCaption(QStringLiteral("&Help"));
    tagged(help, 170);
    setDefaultButton(m_ok);
    setCancelButton(cancelButton);
    connect(m_optReq, &ui::OptionButton::click, this, [this] { fixedChoice(); });
    connect(m_optUseCase, &ui::OptionButton::click, this, [this] { fixedChoice(); });
    connect(m_optOther, &ui::OptionButton::click, this, [this] { otherChoice(); });
    // The test on m_optOther keeps a change of this text from disabling OK while one of the fixed
    // texts is chosen, as when onLoad() empties the box.
    connect(m_other, &ui::TextBox::changed, this, [this] {
        if (m_optOther->value())
            m_ok->setEnabled(!m_other->text().isEmpty());
    });
    connect(m_ok, &ui::CommandButton::clicked, this, [this] { confirm(); });
    connect(cancelButton, &ui::CommandButton::clicked, this, [this] { cancel(); });
    connect(help, &ui::CommandButton::clicked, this, [this] { showHelp(); });
}

// The form starts on the requirement text with the Other box empty. fixedChoice() is called
// directly, so the starting state does not depend on setValue() raising a click.
void frmResolveName::onLoad() {
    m_context.utilities.localizeForm(*this);
    m_context.utilities.setFormFont(*this);
    m_other->setText(QString());
    m_optReq->setValue(true);
    fixedChoice();
}

// The two fixed texts are judged only when OK is pressed, so OK is enabled here whatever they
// hold. Text already typed under Other is kept and is back in use if that option is chosen again.
void frmResolveName::fixedChoice() {
    m_ok->setEnabled(true);
    ui::Colors::setBackColor(m_other, kButtonFaceColor);
    m_other->setLocked(true);
}

void frmResolveName::otherChoice() {
    m_ok->setEnabled(!m_other->text().isEmpty());
    ui::Colors::setBackColor(m_other, kEditableBackColor);
    m_other->setLocked(false);
}

std::optional<QString> frmResolveName::chosenText() {
    QString chosen;
    bool refused = false;
    if (m_optReq->value()) {
        chosen = m_req->text();
        // The requirement text may become the use case's name, so it is also refused when
        // HasControlChars() reports true. A refusal shows the message below and leaves the form
        // open for another choice.
        refused = chosen.trimmed().isEmpty() || modAddinController::HasControlChars(chosen);
    } else if (m_optUseCase->value()) {
        chosen = m_useCase->text();
        refused = chosen.trimmed().isEmpty();
    } else {
        chosen = m_other->text();
        refused = chosen.isEmpty();
    }
    if (!refused)
        return chosen;
    modAddinController::ShowMessage(m_context.text(kRefusedText), modAddinController::kOkOnly, QString());
    return std::nullopt;
}

void frmResolveName::confirm() {
    const std::optional<QString> chosen = chosenText();
    if (!chosen)
        return;
    // Each side is changed only if it differs from the choice, ignoring case. With requirement
    // "Log in" and use case "Sign in", choosing the requirement text renames the use case and
    // skips UpdateReq(); a third text changes both. If the rename fails, the requirement is left
    // alone and the form stays open.
    if (chosen->compare(m_useCase->text(), Qt::CaseInsensitive) != 0 &&
        !m_context.calderMediator->SetUseCaseName(m_oUseCase, *chosen))
        return;
    if (chosen->compare(m_req->text(), Qt::CaseInsensitive) != 0) {
        QString projectFile;
        try {
            // If the project's path cannot be read, projectFile stays empty and the update is
            // still attempted.
            projectFile = m_oRequirement.object("Project").get("VLSFilepath").toString();
        } catch (const com::Error&) {
        }
        // UpdateReq() is given a local copy, so the member still holds the caller's setting when
        // it is tested after the call.
        bool dontUpdate = m_bDontUpdateReq;
        if (!m_context.veltraMediator->UpdateReq(m_oRequirement, *chosen, projectFile, dontUpdate))
            return;
        // With the caller's flag set, the chosen text is also left in the event controller. This
        // happens only when it differs from the requirement's text.
        if (m_bDontUpdateReq)
            m_context.eventController->m_sUseCaseName = *chosen;
    }
    unload();
}

// The flag is set before unloading, so the caller can tell a cancelled form from a confirmed one.
void frmResolveName::cancel() {
    m_bDontAssociateReq = true;
    unload();
}

// The close box does not pass through cancel(), so the flag is set here for that mode. Other modes
// leave it alone, which keeps the unload() at the end of confirm() from being taken for a
// cancellation.
bool frmResolveName::onQueryUnload(UnloadMode mode) {
    if (mode == UnloadMode::ControlMenu)
        m_bDontAssociateReq = true;
    return true;
}

bool frmResolveName::onKeyUp(int keyCode, int shift) {
    if (keyCode == ui::Keys::F1 && shift == 0) {
        showHelp();
        return true;
    }
    return false;
}

void frmResolveName::showHelp() { modAddinController::CallHelp(m_context.texts(), hwnd(), kHelpContext, false); }

}  // namespace calderaddin
