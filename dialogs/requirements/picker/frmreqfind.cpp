/*
 * Builds the search window in its constructor and turns one press of Find Next into one call of
 * the picker's findRequirement. The window does no searching of its own: it reads the text, the
 * direction and the three check boxes at the moment of the click and hands them over. The list,
 * its current row and the wrap-around questions belong to the picker, so a repeated click
 * continues from wherever the previous search left the current row.
 */
#include "requirements/picker/frmreqfind.h"

#include "requirements/picker/reqbrowser.h"

#include "requirements/component.h"

#include "ui/checkbox.h"
#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/frame.h"
#include "ui/label.h"
#include "ui/msgboxstyle.h"
#include "ui/optionbutton.h"
#include "ui/textbox.h"

namespace vlrequirementgui::picker {

namespace {

constexpr int32_t kSearchTitle = 16615;
constexpr int32_t kEnterSearchText = 16617;

// Hands back the control it was given, with its own type, so that creating, captioning and storing
// it fit in one statement.
template <class T>
T* captioned(T* control, const char* caption, const char* tag) {
    control->setCaption(QString::fromUtf8(caption));
    ui::Control::setTag(control, QString::fromLatin1(tag));
    return control;
}

}  // namespace

FrmReqFind::FrmReqFind(com::Ptr<ReqBrowser> owner) : Form(QStringLiteral("frmReqFind")), m_owner(std::move(owner)) {
    setDesignSize(6255, 1305);
    setKeyPreview(true);
    setCaption(QStringLiteral("Find Requirement"));
    ui::Control::setTag(this, QStringLiteral("16601"));

    captioned(add<ui::Label>(QStringLiteral("lblTextSearch"), {90, 150, 1455, 255}), "&Text search:", "16600");
    txtSearch = add<ui::TextBox>(QStringLiteral("txtSearch"), {1635, 120, 3180, 285});
    chkMatchCase = captioned(add<ui::CheckBox>(QStringLiteral("chkMatchCase"), {300, 450, 3165, 300}), "&Match case", "16605");
    chkUseWildcard = captioned(add<ui::CheckBox>(QStringLiteral("chkUseWildcard"), {300, 705, 3180, 255}), "&Use * as wildcard", "16606");
    chkWholeWords = captioned(add<ui::CheckBox>(QStringLiteral("chkWholeWords"), {300, 945, 3120, 255}), "Find &whole words only", "16607");
    auto* direction = captioned(add<ui::Frame>(QStringLiteral("fraDirection"), {3540, 435, 1290, 800}), "Direction", "16608");
    optUp = captioned(add<ui::OptionButton>(QStringLiteral("optUp"), {150, 240, 975, 255}, direction), "U&p", "16609");
    optDown = captioned(add<ui::OptionButton>(QStringLiteral("optDown"), {150, 480, 1005, 255}, direction), "&Down", "16610");
    // One direction has to be set from the start, because onFindNext reads this button alone and
    // takes anything but a set Down as Up.
    optDown->setValue(true);
    cmdFindNext = captioned(add<ui::CommandButton>(QStringLiteral("cmdFindNext"), {5040, 105, 1080, 335}), "&Find Next", "16602");
    cmdClose = captioned(add<ui::CommandButton>(QStringLiteral("cmdClose"), {5040, 495, 1080, 335}), "&Close", "16603");
    cmdHelp = captioned(add<ui::CommandButton>(QStringLiteral("cmdHelp"), {5040, 885, 1080, 335}), "&Help", "16604");
    setDefaultButton(cmdFindNext);
    setCancelButton(cmdClose);
    setHelpButton(cmdHelp, HelpKey::KeyUp);

    connect(cmdFindNext, &ui::CommandButton::clicked, this, &FrmReqFind::onFindNext);
    connect(cmdClose, &ui::CommandButton::clicked, this, [this] { unload(); });
    connect(cmdHelp, &ui::CommandButton::clicked, this, [this] {
        component().callHelp(hwnd(), *this, QString::fromLatin1(kHelpTopic), QStringLiteral("frmReqFind - cmdHelp_Click"));
    });
}

FrmReqFind::~FrmReqFind() = default;

void FrmReqFind::onLoad() {
    clearIcon();
    component().localizeForm(*this);
    component().setFormFont(*this);
}

void FrmReqFind::onActivate() {
    component().setTopMost(hwnd());
    setMousePointer(ui::MousePointer::Default);
}

// An empty text ends here with a warning, before the picker is asked, so the current row of the
// list stays where it was.
void FrmReqFind::onFindNext() {
    const QString text = txtSearch->text();
    if (text.isEmpty()) {
        messageBox(resourceText(kEnterSearchText), ui::msgbox::Exclamation, resourceText(kSearchTitle));
        return;
    }
    const SearchDirection direction = optDown->value() ? SearchDirection::Down : SearchDirection::Up;
    // The options are filled by position: case, whole words, wildcard. The boxes stand in another
    // order on the window, with the wildcard second. A box counts as set at the value 1.
    const SearchOptions options{chkMatchCase->value() == 1, chkWholeWords->value() == 1, chkUseWildcard->value() == 1};
    // findRequirement shows the errors of its search passes itself, so the window stays open and
    // usable after a failed search.
    try {
        m_owner->findRequirement(text, direction, options);
    } catch (...) {
        // Failures of the search are not the window's to report.
    }
}

}  // namespace vlrequirementgui::picker
