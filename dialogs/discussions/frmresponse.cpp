/*
 * Builds the response window and runs its two uses: showing a stored response in locked boxes, or
 * sending a typed one as a reply to the current row of the Discussions window. prepareReply or
 * showResponse fills the controls first; the buttons then lead to processOK or cancelClicked. The
 * new-response flag decides whether OK validates and sends and whether Cancel asks before closing.
 * A reply uses the Discussions window twice: its current row supplies the object to call, and it
 * then lists the response that comes back.
 */
#include "frmresponse.h"

#include "discussionlog.h"

#include "componentresources.h"
#include "dateformats.h"
#include "errorbox.h"
#include "guitools.h"
#include "help.h"
#include "utilities/objectmodel.h"

#include "ui/colors.h"
#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/controlevents.h"
#include "ui/doevents.h"
#include "ui/frame.h"
#include "ui/label.h"
#include "ui/msgboxstyle.h"
#include "ui/textbox.h"
#include "vb/textfunctions.h"

namespace vldiscussiongui {

namespace {

using dialogs::LateBound;

const QString kTitle = QStringLiteral("Veltra");
// Responses::Item looks a response up by its key.
constexpr int32_t kResponseByKey = 1;

QString place(const char* procedure) {
    return QStringLiteral("frmDiscussReply - ") + QLatin1String(procedure);
}

}  // namespace

// design() has to come first: it creates the controls whose signals are connected here.
FrmDiscussReply::FrmDiscussReply(QWidget* owner) : DiscussionWindow(QStringLiteral("frmDiscussReply"), owner) {
    design();
    connect(cmdOK, &ui::CommandButton::clicked, this, [this] { processOK(); });
    connect(cmdCancel, &ui::CommandButton::clicked, this, [this] { cancelClicked(); });
    connect(cmdHelp, &ui::CommandButton::clicked, this, [this] {
        reportFailure(place("cmdHelp_Click"), [&] { Help::call(hwnd(), *this, com::Variant(QString::fromUtf16(kHelpTopic))); });
    });
    // While the text box has the focus, OK is not the default button, so Enter starts a new line
    // there. Leaving the box makes OK the default again, and Enter in the subject box presses it.
    ui::ControlEvents* text = ui::ControlEvents::of(txtText);
    connect(text, &ui::ControlEvents::gotFocus, this, [this] { cmdOK->setDefaultButton(false); });
    connect(text, &ui::ControlEvents::lostFocus, this, [this] { cmdOK->setDefaultButton(true); });
}

FrmDiscussReply::~FrmDiscussReply() = default;

// Positions are in twips. The right edges line up 120 short of the 7440 width: the text boxes end
// at 1320 + 6000 = 7320 and Help at 6225 + 1095 = 7320. A control placed in a frame has
// coordinates relative to that frame.
void FrmDiscussReply::design() {
    setDesignSize(7440, 3900);
    setBorderStyle(BorderStyle::FixedDialog);
    setCaption(QStringLiteral("Discussion Response"));
    ui::Control::setTag(this, QStringLiteral("206"));
    setKeyPreview(true);
    const auto label = [this](const QString& name, const ui::TwipsRect& rect, const char* tag, const char* caption) {
        auto* l = add<ui::Label>(name, rect);
        ui::Control::setTag(l, QLatin1String(tag));
        l->setCaption(QLatin1String(caption));
        return l;
    };
    lblAuthor = label(QStringLiteral("lblAuthor"), {120, 180, 1140, 255}, "319", "Author:");
    fraAuthor = add<ui::Frame>(QStringLiteral("fraAuthor"), {1320, 120, 2520, 315});
    lblAttrAuthor = add<ui::Label>(QStringLiteral("lblAttrAuthor"), {75, 15, 2370, 285}, fraAuthor);
    lblAttrAuthor->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblDateAndTime = label(QStringLiteral("lblDateAndTime"), {4020, 180, 1260, 255}, "320", "Date && Time:");
    fraDateAndTime = add<ui::Frame>(QStringLiteral("fraDateAndTime"), {5280, 120, 2040, 315});
    lblDateTime = add<ui::Label>(QStringLiteral("lblDateTime"), {75, 15, 1890, 285}, fraDateAndTime);
    lblDateTime->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblSubject = label(QStringLiteral("lblSubject"), {120, 600, 1140, 255}, "321", "Subject:");
    txtSubject = add<ui::TextBox>(QStringLiteral("txtSubject"), {1320, 540, 6000, 315});
    txtSubject->setMaxLength(255);
    lblText = label(QStringLiteral("lblText"), {120, 1020, 1140, 255}, "322", "Text:");
    txtText = add<ui::TextBox>(QStringLiteral("txtText"), {1320, 960, 6000, 2340}, nullptr, true, ui::TextBox::ScrollBars::Vertical);
    txtText->setMaxLength(64000);
    // The buttons share top and size, so only the left edge is passed. Lefts 1200 apart with a
    // width of 1095 leave a gap of 105.
    const auto button = [this](const QString& name, double left, const char* tag, const char* caption) {
        auto* b = add<ui::CommandButton>(name, {left, 3420, 1095, 345});
        ui::Control::setTag(b, QLatin1String(tag));
        b->setCaption(QLatin1String(caption));
        return b;
    };
    cmdOK = button(QStringLiteral("cmdOK"), 3825, "110", "OK");
    cmdCancel = button(QStringLiteral("cmdCancel"), 5025, "111", "Cancel");
    cmdHelp = button(QStringLiteral("cmdHelp"), 6225, "112", "&Help");
    setDefaultButton(cmdOK);
    // Escape therefore takes the same path as a click on Cancel, including the question about a
    // new response.
    setCancelButton(cmdCancel);
    setHelpButton(cmdHelp, HelpKey::KeyUp);
}

void FrmDiscussReply::onLoad() {
    reportFailure(place("Form_Load"), [&] {
        GUITools::centerForm(*this);
        localizeAndApplyFont();
    });
    // These calls stand outside the guarded block, so a failure reported there does not skip them.
    setNinePointFonts();
    clearIcon();
}

// processOK gives up the topmost state before it replies; a window that stays open after a failed
// reply gets it back at its next activation.
void FrmDiscussReply::onActivate() { setTopMost(); }

void FrmDiscussReply::prepareReply(DiscussionListWindow& parent, const QString& authorName, const QString& dateAndTime,
                                   const QString& rowText) {
    // Kept in a QPointer, which becomes null if the Discussions window is destroyed first;
    // processOK tests for that.
    m_parentForm = &parent;
    cmdOK->setEnabled(true);
    m_newResponse = true;
    lblAttrAuthor->setCaption(authorName);
    lblDateTime->setCaption(dateAndTime);
    // Only the start of the row text is compared, ignoring case: "re: Wording" stays as it is,
    // while "Wording" becomes "RE: Wording".
    txtSubject->setText(rowText.startsWith(QStringLiteral("RE:"), Qt::CaseInsensitive) ? rowText : QStringLiteral("RE: ") + rowText);
}

// Leaves the new-response flag alone, so with its initial false the window closes without asking.
// An empty response changes nothing in the window.
void FrmDiscussReply::showResponse(const LateBound& response) {
    if (!response)
        return;
    reportFailure(QStringLiteral("modDiscuss - PopulateResponsePropertyDialog"), [&] {
        lblAttrAuthor->setCaption(response.object("Author").get("Name").toString());
        lblDateTime->setCaption(DateTimeFormats::read().dateAndTime(response.get("DateTime")));
        txtSubject->setText(response.get("Subject").toString());
        txtText->setText(response.get("Message").toString());
        for (ui::TextBox* box : {txtSubject, txtText}) {
            box->setLocked(true);
            ui::Colors::setBackColor(box, ui::Colors::ButtonFace);
        }
        cmdOK->setEnabled(false);
    });
}

// The result starts as false, so a failure inside the guarded block also counts as invalid and
// processOK sends nothing.
bool FrmDiscussReply::validateReplyForm() {
    bool valid = false;
    reportFailure(place("ValidateReplyForm"), [&] {
        // The subject is checked before the text, and the first blank box ends the check: with
        // both blank, one message appears and the focus goes to the subject.
        for (const auto& [box, id] : {std::pair{txtSubject, 411}, std::pair{txtText, 412}}) {
            // vb::trim removes spaces, not line breaks, so "   " is refused but a text of line
            // breaks passes.
            if (!vb::trim(box->text()).isEmpty())
                continue;
            messageBox(ComponentResources::text(id), ui::msgbox::Exclamation, kTitle);
            box->setFocus();
            return;
        }
        valid = true;
    });
    return valid;
}

void FrmDiscussReply::processOK() {
    if (m_newResponse) {
        if (!validateReplyForm())
            return;
        // Declared outside the try block because the handler needs them: when Reply raises after
        // storing, the row, the item and the key are what remains to find the response by.
        int row = -1;
        LateBound item;
        com::Variant newKey(int32_t(0));
        try {
            setNotTopMost();
            row = m_parentForm ? m_parentForm->currentRow() : -1;
            item = m_parentForm ? m_parentForm->rowItem(row) : LateBound();
            if (item) {
                // The key is passed by reference because a return value is lost when Reply raises,
                // while a key already written to newKey survives.
                m_response = LateBound::of(item.call("Reply", vb::trim(txtSubject->text()), vb::trim(txtText->text()),
                                                     com::Variant::byRef(newKey)));
                if (m_response) {
                    // Cleared before the response is handed over, so that its new row is drawn
                    // with the unread picture.
                    m_response.let("HasCurrentUserRead", false);
                    m_parentForm->displayNewResponse(row, m_response);
                }
            }
        } catch (...) {
            const com::Error error = dialogs::currentError();
            if (error.number() == dialogs::objectmodel::kMailNotSent) {
                // The response is stored; only its notification failed. It is listed all the same,
                // so that nobody sends it a second time.
                listStoredResponse(item, row, newKey.toLong());
                messageBox(error.description() + QStringLiteral("\r\n") + ComponentResources::text(415), ui::msgbox::Information,
                           kTitle);
            } else {
                // Nothing was stored: the typed response stays in the window.
                messageBox(error.description(), ui::msgbox::Information, kTitle);
                m_response = LateBound();
                return;
            }
        }
    }
    m_response = LateBound();
    hide();
    ui::doEvents(4);
}

// Returns without listing when the key is still 0, the initial value in processOK. Otherwise the
// response is fetched from the item's own Responses, since the raised error left no object to
// display.
void FrmDiscussReply::listStoredResponse(const LateBound& item, int row, int32_t responseKey) {
    if (!item || responseKey <= 0 || !m_parentForm)
        return;
    // One that cannot be read is listed after the next refresh; the log says why.
    passingOver(QStringLiteral("frmDiscussReply - cmdOK_Click"), [&] {
        const LateBound response = item.object("Responses").object("Item", responseKey, kResponseByKey);
        if (!response)
            return;
        response.let("HasCurrentUserRead", false);
        m_parentForm->displayNewResponse(row, response);
    });
}

// Returns true when the window may close. A failure while asking leaves the result false and so
// keeps the window open; a window that shows an existing response closes without a question.
bool FrmDiscussReply::processCancel() {
    bool mayClose = false;
    reportFailure(place("cmdCancel_Click"), [&] {
        if (m_newResponse) {
            const int answer = messageBox(ComponentResources::text(408) + QStringLiteral("\r\n\r\n") + ComponentResources::text(409),
                                          ui::msgbox::Question | ui::msgbox::YesNo, kTitle);
            if (answer == ui::msgbox::AnswerNo)
                return;
        }
        mayClose = true;
    });
    ui::doEvents(4);
    return mayClose;
}

// Hides the window after one question; a refusal puts the focus back in the text box so that
// typing can go on.
void FrmDiscussReply::cancelClicked() {
    if (processCancel())
        hide();
    else
        txtText->setFocus();
}

// Returning true lets the window unload. Only the close box leads to the question; for other
// unload modes the comparison is already true and processCancel is not called.
bool FrmDiscussReply::onQueryUnload(UnloadMode mode) {
    return mode != UnloadMode::ControlMenu || processCancel();
}

void FrmDiscussReply::onUnload() {
    m_response = LateBound();
    m_parentForm = nullptr;
}

}  // namespace vldiscussiongui
