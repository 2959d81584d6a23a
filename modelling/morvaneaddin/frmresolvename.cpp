/*
 * Settles one name and text for a use case and its requirement, then writes the chosen pair to
 * whichever side differs from it. The three option buttons choose the source, and OK depends on
 * the two boxes of the selected one. FillOtherRadioButton has to run before EnableRadioButtons,
 * since the latter picks the starting option and judges the boxes as they stand. confirm validates
 * the pair, updates the requirement and then the use case, and closes only when each update it
 * needed has succeeded. Cancel and the close box set m_bDontAssociateReq instead.
 */
#include "frmresolvename.h"

#include "addincontext.h"
#include "addineventcontroller.h"
#include "formparts.h"
#include "modaddincontroller.h"
#include "morvanemediator.h"
#include "typedcharacterfilter.h"
#include "veltramediator.h"

#include "com/activation.h"
#include "com/error.h"
#include "ui/colors.h"
#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/frame.h"
#include "ui/label.h"
#include "ui/optionbutton.h"
#include "ui/textbox.h"

namespace morvaneaddin {

namespace {

using formparts::tagged;

constexpr quint32 kGreyBackColor = 0x00C0C0C0;
constexpr quint32 kWhiteBackColor = 0x00FFFFFF;
constexpr qint32 kRefusedPair = 941;
constexpr qint32 kTextRequired = 1124;
constexpr int32_t kNameChangedBit = 0x10;
constexpr int32_t kTextChangedBit = 0x1;
constexpr int32_t kLinkBit = 0x8;
constexpr char kHelpTopic[] = "tembu_dialog_resolve_use_case_name_dialog_box.htm";

// Whitespace alone counts as blank. The options and the OK button share this test, so they agree
// on what a filled box is.
bool blank(const ui::TextBox& box) { return box.text().trimmed().isEmpty(); }

// Case does not count: "Open File" and "open file" are the same here, so a change of case alone
// triggers no update on either side.
bool differs(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) != 0; }

}  // namespace

frmResolveName::frmResolveName(AddinContext& context) : Form(QStringLiteral("frmResolveName")), m_context(context) {
    setDesignSize(6975, 5055);
    formparts::setFixedWindow(*this, false);
    setCaption(QStringLiteral("Resolve Use Case Name"));
    tagged(this, 970);
    auto* heading = add<ui::Label>(QStringLiteral("lbHeading"), {120, 120, 6735, 855});
    heading->setWordWrap(true);
    heading->setCaption(QStringLiteral(
        "The name and description of the model element must match the name and description of its associated "
        "requirement. Select an entry to apply to both the requirement and the model element. Type an entry in "
        "the Other field to create new text to apply to both items."));
    tagged(heading, 975);
    auto* frame = add<ui::Frame>(QStringLiteral("Frame1"), {120, 1080, 6735, 3375});
    const auto choice = [&](const QString& name, const QString& caption, int32_t id, double top) {
        auto* option = add<ui::OptionButton>(name, {120, top, 3000, 255}, frame);
        option->setCaption(caption);
        tagged(option, id);
        return option;
    };
    // Builds a caption and its box as a pair inside the frame. The label sits 30 units lower than
    // the box: for a top of 510 it is placed at 540.
    const auto box = [&](const QString& name, const QString& labelName, const QString& caption, int32_t id,
                         double top) {
        auto* label = add<ui::Label>(labelName, {360, top + 30, 615, 255}, frame);
        label->setCaption(caption);
        tagged(label, id);
        auto* text = add<ui::TextBox>(name, {1080, top, 5535, 285}, frame);
        ui::Colors::setBackColor(text, kGreyBackColor);
        return text;
    };
    m_optReq = choice(QStringLiteral("optReq"), QStringLiteral("&Requirement"), 980, 240);
    m_reqName = box(QStringLiteral("txtReqName"), QStringLiteral("lblReqName"), QStringLiteral("Name:"), 991, 510);
    m_reqText = box(QStringLiteral("txtReqText"), QStringLiteral("lblReqText"), QStringLiteral("Text:"), 992, 840);
    m_optUseCase = choice(QStringLiteral("optUseCase"), QStringLiteral("&Use Case"), 231, 1260);
    m_useCaseName =
        box(QStringLiteral("txtUseCaseName"), QStringLiteral("lblUseCaseName"), QStringLiteral("Name:"), 991, 1530);
    m_useCaseText =
        box(QStringLiteral("txtUseCaseText"), QStringLiteral("lblUseCaseText"), QStringLiteral("Text:"), 992, 1860);
    m_optOther = choice(QStringLiteral("optOther"), QStringLiteral("&Other"), 985, 2280);
    m_otherName = box(QStringLiteral("txtOtherName"), QStringLiteral("lblOtherName"), QStringLiteral("Name:"), 991, 2550);
    m_otherText = box(QStringLiteral("txtOtherText"), QStringLiteral("lblOtherText"), QStringLiteral("Text:"), 992, 2880);
    // Only the Other boxes are capped while typing. The name limit is tested again in confirm,
    // because the names from the requirement and the use case arrive without this cap.
    m_otherName->setMaxLength(kNameLimit);
    m_otherText->setMaxLength(kTextLimit);
    // Locked to match the starting choice, Requirement. selectOther unlocks both boxes and
    // LockOtherFields locks them again.
    m_otherName->setLocked(true);
    m_otherText->setLocked(true);
    m_optReq->setValue(true);
    for (ui::TextBox* grey : {m_reqName, m_reqText, m_useCaseName, m_useCaseText})
        TypedCharacterFilter::install(*grey);

    const formparts::DialogButtons buttons = formparts::addDialogButtons(*this, 1920, 4560);
    m_ok = buttons.ok;

    connect(m_optReq, &ui::OptionButton::click, this, [this] { selectReq(); });
    connect(m_optUseCase, &ui::OptionButton::click, this, [this] { selectUseCase(); });
    connect(m_optOther, &ui::OptionButton::click, this, [this] { selectOther(); });
    // These fire whenever the Other boxes change, also when FillOtherRadioButton sets them.
    // enableOkFor ignores the call while another option is selected, so OK is not disturbed.
    connect(m_otherName, &ui::TextBox::changed, this, [this] { EnableOtherOk(); });
    connect(m_otherText, &ui::TextBox::changed, this, [this] { EnableOtherOk(); });
    connect(m_ok, &ui::CommandButton::clicked, this, [this] { confirm(); });
    connect(buttons.cancel, &ui::CommandButton::clicked, this, [this] { cancel(); });
    connect(buttons.help, &ui::CommandButton::clicked, this, [this] { help(); });
}

void frmResolveName::onLoad() {
    formparts::loadTexts(m_context, *this);
    // Read once, during loading, so m_oRequirement has to be set before the window loads. Without
    // a requirement the flag is false.
    m_bDocBased = m_oRequirement && m_oRequirement.get("IsDocBased").toBool();
}

bool frmResolveName::onQueryUnload(UnloadMode mode) {
    // The close box is Cancel.
    if (mode == UnloadMode::ControlMenu)
        m_bDontAssociateReq = true;
    return true;
}

// Proposes a pair under Other when each side holds just the half that the other lacks. A use case
// named "Print report" without text and a nameless requirement with the text "The user prints a
// report" give exactly that name with that text. In every other combination the Other boxes stay
// as they are.
void frmResolveName::FillOtherRadioButton() {
    if (blank(*m_useCaseText) && !blank(*m_useCaseName) && !blank(*m_reqText) && blank(*m_reqName)) {
        m_otherName->setText(m_useCaseName->text());
        m_otherText->setText(m_reqText->text());
    }
}

// An option is available only if both its boxes hold text. When both sides are complete the use
// case is preselected; with only the requirement complete it is the requirement, and otherwise
// Other, which is never disabled here.
void frmResolveName::EnableRadioButtons() {
    m_optReq->setEnabled(!blank(*m_reqName) && !blank(*m_reqText));
    m_optUseCase->setEnabled(!blank(*m_useCaseName) && !blank(*m_useCaseText));
    if (m_optUseCase->isEnabled()) {
        m_optUseCase->setValue(true);
        // Called directly, so that OK and the locking are right whether or not setValue raises a
        // click. The handlers only set states, so running one twice changes nothing.
        selectUseCase();
        EnableUseCaseOk();
    } else if (m_optReq->isEnabled()) {
        m_optReq->setValue(true);
        selectReq();
        EnableReqOk();
    } else {
        m_optOther->setValue(true);
        // Unlocks the Other boxes for typing. OK is on at once if FillOtherRadioButton has already
        // filled both, and otherwise waits for input.
        selectOther();
        EnableOtherOk();
    }
}

// Does nothing unless the given choice is the selected one, so the boxes of one option cannot
// change OK while another is active.
void frmResolveName::enableOkFor(const ui::OptionButton& choice, const ui::TextBox& name, const ui::TextBox& text) {
    if (choice.value())
        m_ok->setEnabled(!blank(name) && !blank(text));
}

void frmResolveName::EnableReqOk() { enableOkFor(*m_optReq, *m_reqName, *m_reqText); }

void frmResolveName::EnableUseCaseOk() { enableOkFor(*m_optUseCase, *m_useCaseName, *m_useCaseText); }

void frmResolveName::EnableOtherOk() { enableOkFor(*m_optOther, *m_otherName, *m_otherText); }

// The text is kept while the boxes are locked, so a user who tries another option and returns to
// Other finds the earlier entry.
void frmResolveName::LockOtherFields() {
    for (ui::TextBox* other : {m_otherName, m_otherText}) {
        ui::Colors::setBackColor(other, ui::Colors::ButtonFace);
        other->setLocked(true);
    }
}

void frmResolveName::selectReq() {
    EnableReqOk();
    LockOtherFields();
}

void frmResolveName::selectUseCase() {
    EnableUseCaseOk();
    LockOtherFields();
}

void frmResolveName::selectOther() {
    EnableOtherOk();
    for (ui::TextBox* other : {m_otherName, m_otherText}) {
        ui::Colors::setBackColor(other, kWhiteBackColor);
        other->setLocked(false);
    }
}

void frmResolveName::confirm() {
    try {
        // Name and text go through the same order of tests, Requirement, then Use Case, then
        // Other, so the pair always comes from one source. A change to one of these two lines has
        // to be made in the other as well.
        const ui::TextBox& nameBox = m_optReq->value() ? *m_reqName : m_optUseCase->value() ? *m_useCaseName : *m_otherName;
        const ui::TextBox& textBox = m_optReq->value() ? *m_reqText : m_optUseCase->value() ? *m_useCaseText : *m_otherText;
        const QString name = nameBox.text();
        const QString text = textBox.text();
        const QString trimmedName = name.trimmed();
        // The trimmed name must have 1 to 128 characters. The control character test covers both
        // strings but runs with a different setting for the text than for the name.
        if (trimmedName.isEmpty() || trimmedName.size() > kNameLimit || modAddinController::HasControlChars(name, false) ||
            modAddinController::HasControlChars(text, true)) {
            modAddinController::ShowMessage(m_context.text(kRefusedPair), modAddinController::kOkOnly, QString());
            return;
        }
        // Blank text is refused only for a document-based requirement, and with a message of its
        // own. m_bDocBased was settled in onLoad.
        if (text.trimmed().isEmpty() && m_bDocBased) {
            modAddinController::ShowMessage(m_context.text(kTextRequired), modAddinController::kOkOnly, QString());
            return;
        }
        // Compared with the requirement's own boxes, so choosing Requirement gives false twice and
        // skips the update of the requirement.
        const bool reqNameChanged = differs(name, m_reqName->text());
        const bool reqTextChanged = differs(text, m_reqText->text());
        // New bits are added to those already set. Starting from 0, a changed name and a changed
        // text give 0x10 + 0x1 + 0x8 = 0x19; an unchanged pair still gets 0x8.
        int32_t flags = m_oRequirement.get("TableFlag").toLong();
        if (reqNameChanged)
            flags |= kNameChangedBit;
        if (reqTextChanged)
            flags |= kTextChangedBit;
        flags |= kLinkBit;
        m_oRequirement.let("TableFlag", flags);
        // The requirement first: a refused update leaves the use case as it was.
        if (reqNameChanged || reqTextChanged) {
            const com::LateBound project = m_oRequirement.object("Project");
            const QString projectPath = formparts::uncOf(project.get("VLSFilepath").toString());
            const bool deferred = m_bDontUpdateReq;
            // The call gets its own variable, so the test after it still sees the caller's wish,
            // whatever happens to defer on the way.
            bool defer = deferred;
            if (!m_context.g_oVeltraMediator ||
                !m_context.g_oVeltraMediator->UpdateReq(m_oRequirement, name, text, projectPath,
                                                        project.get("GUID").toString(), defer))
                return;
            // With m_bDontUpdateReq set, the chosen pair is also left with the event controller,
            // where it can be read after this window has closed.
            if (deferred && m_context.g_oAddinEventController) {
                m_context.g_oAddinEventController->m_sUseCaseName = name;
                m_context.g_oAddinEventController->m_sUseCaseText = text;
            }
        }
        // Checked whether or not the requirement changed. Choosing Use Case compares the boxes
        // with themselves, so neither setter runs.
        if (differs(name, m_useCaseName->text()) || differs(text, m_useCaseText->text())) {
            MorvaneMediator* model = m_context.g_oMorvaneMediator.get();
            // The name goes first, and a refusal there stops before the text is touched. Either
            // refusal leaves the window open.
            if (!model || !model->SetUseCaseName(m_oUseCase, name) || !model->SetUseCaseText(m_oUseCase, text))
                return;
        }
        unload();
    } catch (const com::Error&) {
        // The window stays open.
    }
}

void frmResolveName::cancel() {
    // Has to be set here, since onQueryUnload marks only the close box, and before unload, since
    // the caller reads it once the window is gone.
    m_bDontAssociateReq = true;
    unload();
}

void frmResolveName::help() {
    modAddinController::CallHelp(m_context, hwnd(), modAddinController::TembuHelpDir(m_context),
                                 QLatin1String(kHelpTopic));
}

}  // namespace morvaneaddin
