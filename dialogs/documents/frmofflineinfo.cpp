/*
 * Shows the offline details of a document in five text boxes on a modeless window. The constructor
 * builds the controls with English captions and numeric tags, and the load handler localises the
 * form and sets its font. A caller fills the boxes and then shows the window over a picker;
 * activation reads the stored picker to place the window.
 */
#include "frmofflineinfo.h"

#include "documentcomponent.h"

#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/label.h"
#include "ui/textbox.h"

namespace vldocumentgui {

namespace {
// Adds a label with its caption and tag. The caption is read as UTF-8 but the name and tag as
// Latin-1, so those two should stay plain ASCII.
ui::Label* addLabel(ui::Form& form, const char* name, const ui::TwipsRect& rect, const char* caption, const char* tag) {
    auto* label = form.add<ui::Label>(QString::fromLatin1(name), rect);
    label->setCaption(QString::fromUtf8(caption));
    ui::Control::setTag(label, QString::fromLatin1(tag));
    return label;
}
}  // namespace

FrmOfflineInfo::FrmOfflineInfo(DocumentComponent& component)
    : Form(QStringLiteral("frmOfflineInfo")), m_component(component) {
    setDesignSize(5865, 3855);
    setCaption(QStringLiteral("Offline Information"));
    ui::Control::setTag(this, QStringLiteral("520"));
    setKeyPreview(true);

    addLabel(*this, "lblDoc", {180, 270, 855, 255}, "&Document:", "521");
    txtDocument = add<ui::TextBox>(QStringLiteral("txtDocument"), {1320, 240, 4335, 315});
    // Wider than the design (495) so that the caption is not cut in the fonts used here.
    addLabel(*this, "lblAuthor", {180, 655, 855, 225}, "&Author:", "522");
    txtAuthor = add<ui::TextBox>(QStringLiteral("txtAuthor"), {1320, 655, 4335, 315});
    addLabel(*this, "lblDateTime", {180, 1050, 855, 255}, "Dat&e/Time:", "523");
    txtDateTime = add<ui::TextBox>(QStringLiteral("txtDateTime"), {1320, 1050, 4335, 315});
    addLabel(*this, "lblLocation", {180, 1450, 735, 255}, "&Location:", "524");
    txtLocation = add<ui::TextBox>(QStringLiteral("txtLocation"), {1320, 1450, 4335, 315});
    addLabel(*this, "lblReason", {180, 1830, 735, 255}, "&Reason:", "525");
    txtReason = add<ui::TextBox>(QStringLiteral("txtReason"), {1320, 1850, 4335, 1395}, nullptr, true,
                                 ui::TextBox::ScrollBars::Vertical);
    cmdClose = add<ui::CommandButton>(QStringLiteral("cmdClose"), {1680, 3400, 1095, 315});
    cmdClose->setCaption(QStringLiteral("Close"));
    ui::Control::setTag(cmdClose, QStringLiteral("526"));
    cmdHelp = add<ui::CommandButton>(QStringLiteral("cmdHelp"), {3120, 3400, 1095, 315});
    cmdHelp->setCaption(QStringLiteral("&Help"));
    ui::Control::setTag(cmdHelp, QStringLiteral("506"));
    setDefaultButton(cmdClose);
    setHelpButton(cmdHelp, HelpKey::KeyUp);

    // Unloads the form instead of hiding it; a later fill calls load again before it writes.
    connect(cmdClose, &ui::CommandButton::clicked, this, [this] { unload(); });
    connect(cmdHelp, &ui::CommandButton::clicked, this, [this] {
        m_component.utilities().callHelp(hwnd(), *this, QString::fromLatin1(kHelpTopic),
                                         QStringLiteral("frmOfflineInfo - cmdHelp_Click"));
    });
}

void FrmOfflineInfo::onLoad() {
    clearIcon();
    m_component.utilities().localizeForm(*this);
    m_component.utilities().setFormFont(*this);
}

void FrmOfflineInfo::onActivate() {
    // Done on activation and not at load, so a window that is already loaded can move to the
    // picker that asked last. The QPointer turns null once that picker is destroyed.
    dialogs::DialogUtilities::setFormPlacement(*this, m_openedBy);
    m_component.utilities().setTopMost(hwnd());
}

void FrmOfflineInfo::fill(const dialogs::LateBound& document) {
    // Comes first so that localising and font setting are done before the boxes get their text.
    load();
    const auto put = [](ui::TextBox* box, const QString& text) {
        box->setText(text);
        box->setReadOnlyLook(true);
    };
    put(txtDocument, document.get("Name").toString());
    const dialogs::LateBound user = document.object("VersionUser");
    // A document without a version user gets an empty author box, and Name is not read from an
    // empty object.
    put(txtAuthor, user ? user.get("Name").toString() : QString());
    put(txtDateTime, document.get("VersionDateTime").toString());
    put(txtLocation, document.get("FullOfflinePath").toString());
    put(txtReason, document.get("VersionReason").toString());
}

void FrmOfflineInfo::showOver(ui::Form& picker) {
    // Stored before the window is shown, because onActivate needs it for the placement.
    m_openedBy = &picker;
    showModeless();
}

}  // namespace vldocumentgui
