/*
 * Builds the picker's window and passes what the user does in it to the owning ReqBrowser, which
 * holds the filter and the result. A choice of type or location goes to the owner's setters, but
 * only while the window is visible. OK and Cancel both just hide the window; OK then has the owner
 * collect the chosen keys. Most handlers check m_owner first, so the window does nothing harmful
 * when it has no owner.
 */
#include "requirements/picker/frmreqbrowser.h"

#include "requirements/picker/frmreqfind.h"
#include "requirements/picker/reqbrowser.h"

#include "requirements/component.h"

#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/controlevents.h"
#include "ui/frame.h"
#include "ui/label.h"
#include "ui/listbox.h"

#include <QGuiApplication>

namespace vlrequirementgui::picker {

namespace {

// Item data of the two special entries in the location list. Any other value is passed on as a
// document key, so these markers must not coincide with one.
constexpr int32_t kAllEntry = -1;
constexpr int32_t kDatabaseOnlyEntry = -2;

template <class T>
T* captioned(T* control, const char* caption, const char* tag) {
    control->setCaption(QString::fromUtf8(caption));
    ui::Control::setTag(control, QString::fromLatin1(tag));
    return control;
}

}  // namespace

FrmReqBrowser::FrmReqBrowser() : Form(QStringLiteral("frmReqBrowser")) {
    setDesignSize(5865, 5865);
    setKeyPreview(true);

    auto* display = captioned(add<ui::Frame>(QStringLiteral("fraDisplay"), {120, 120, 5655, 1335}), "Display", "16501");
    captioned(add<ui::Label>(QStringLiteral("lblReqsOfType"), {240, 420, 1335, 450}, display), "&Requirements of type:", "16502");
    cmbReqsOfType = add<ui::ComboBox>(QStringLiteral("cmbReqsOfType"), {1680, 350, 3735, 315}, display, ui::ComboBox::Style::DropDownList);
    captioned(add<ui::Label>(QStringLiteral("lblReqLocated"), {240, 960, 1335, 255}, display), "&Located in:", "16503");
    cmbLocation = add<ui::ComboBox>(QStringLiteral("cmbLocation"), {1680, 840, 3735, 315}, display, ui::ComboBox::Style::DropDownList);
    lReqs = add<ui::ListBox>(QStringLiteral("lReqs"), {120, 1560, 5655, 3570}, nullptr, ui::ListBox::MultiSelect::Extended);

    cmdOK = captioned(add<ui::CommandButton>(QStringLiteral("cmdOK"), {360, 5400, 975, 315}), "OK", "16508");
    // Disabled until the list reports a selection or a mouse press.
    cmdOK->setEnabled(false);
    cmdCancel = captioned(add<ui::CommandButton>(QStringLiteral("cmdCancel"), {1440, 5400, 975, 315}), "Cancel", "16507");
    cmdCreateReq = captioned(add<ui::CommandButton>(QStringLiteral("cmdCreateReq"), {2520, 5400, 975, 315}), "&Create...", "16618");
    cmdCreateReq->setVisible(false);
    cmdFind = captioned(add<ui::CommandButton>(QStringLiteral("cmdFind"), {3600, 5400, 975, 315}), "&Find...", "16509");
    cmdHelp = captioned(add<ui::CommandButton>(QStringLiteral("cmdHelp"), {4680, 5400, 975, 315}), "&Help", "16510");
    setDefaultButton(cmdOK);
    setCancelButton(cmdCancel);
    setHelpButton(cmdHelp, HelpKey::KeyUp);

    connect(cmbReqsOfType, &ui::ComboBox::click, this, &FrmReqBrowser::onTypeChosen);
    connect(cmbLocation, &ui::ComboBox::click, this, &FrmReqBrowser::onLocationChosen);
    connect(lReqs, &ui::ListBox::click, this, [this] { cmdOK->setEnabled(lReqs->selCount() > 0); });
    // A double click goes through the OK button, so both ways of accepting run the same code.
    connect(lReqs, &ui::ListBox::dblClick, cmdOK, &ui::CommandButton::press);
    ui::ControlEvents* listEvents = ui::ControlEvents::of(lReqs);
    connect(listEvents, &ui::ControlEvents::gotFocus, this, &FrmReqBrowser::onListGotFocus);
    // Pressing the mouse enables OK as soon as the list has rows, without looking at the
    // selection; the click handler goes by the number of selected rows.
    connect(listEvents, &ui::ControlEvents::mouseDown, this, [this] { cmdOK->setEnabled(lReqs->listCount() > 0); });
    connect(cmdOK, &ui::CommandButton::clicked, this, &FrmReqBrowser::onOk);
    // Hides without building the key array, so cancelling collects nothing from the list.
    connect(cmdCancel, &ui::CommandButton::clicked, this, [this] { hide(); });
    connect(cmdCreateReq, &ui::CommandButton::clicked, this, [this] {
        if (m_owner)
            m_owner->createRequirement();
    });
    connect(cmdFind, &ui::CommandButton::clicked, this, &FrmReqBrowser::onFind);
    connect(cmdHelp, &ui::CommandButton::clicked, this, [this] {
        component().callHelp(hwnd(), *this, QString::fromLatin1(kHelpTopic), QStringLiteral("frmReqBrowser - cmdHelp_Click"));
    });
}

void FrmReqBrowser::onLoad() {
    clearIcon();
    component().localizeForm(*this);
    component().setFormFont(*this);
}

void FrmReqBrowser::onActivate() {
    // While m_creating is set, activation must leave the mouse pointer and the window order alone.
    if (m_creating)
        return;
    setMousePointer(ui::MousePointer::Default);
    component().setTopMost(hwnd());
}

// m_reqTypes runs parallel to the combo box, with an empty object for entries that are no type. An
// empty result therefore means nothing selected, the entry for all types or the separator.
dialogs::LateBound FrmReqBrowser::selectedReqType() const {
    const int index = cmbReqsOfType->listIndex();
    if (index < 0 || size_t(index) >= m_reqTypes.size())
        return {};
    return m_reqTypes[size_t(index)];
}

void FrmReqBrowser::onTypeChosen() {
    const int index = cmbReqsOfType->listIndex();
    // Changes made while the window is hidden, such as filling the list, must not set the owner's
    // filter.
    if (!isVisible() || index < 0 || !m_owner)
        return;
    setMousePointer(ui::MousePointer::Hourglass);
    const dialogs::LateBound type = selectedReqType();
    if (!type) {
        // Without a type, index 0 means all types and any other index the separator. If entry 3
        // was chosen last and the separator is clicked, the list returns to 3 and the filter
        // stays.
        if (index != 0) {
            // The separator: back to the entry chosen before.
            cmbReqsOfType->setListIndex(m_lastTypeIndex);
        } else {
            m_owner->setAllReqTypes(true);
            m_owner->enableCreateButton({});
            m_owner->setReqType(nullptr);
            m_lastTypeIndex = 0;
        }
    } else {
        m_owner->enableCreateButton(type);
        m_owner->setReqType(type.ptr());
        const bool related = !m_owner->isOwnType(type);
        // A type that is not the owner's own cannot be narrowed by location: the first entry is
        // selected and the list locked until an own type is chosen.
        if (related)
            cmbLocation->setListIndex(0);
        cmbLocation->setEnabled(!related);
        m_lastTypeIndex = index;
    }
    setMousePointer(ui::MousePointer::Default);
}

void FrmReqBrowser::onLocationChosen() {
    const int index = cmbLocation->listIndex();
    if (!isVisible() || index < 0 || !m_owner)
        return;
    setMousePointer(ui::MousePointer::Hourglass);
    const int32_t data = cmbLocation->itemData(index);
    if (data == kDatabaseOnlyEntry)
        m_owner->setDbOnly(true);
    else if (data == kAllEntry)
        m_owner->setAllLocations(true);
    else
        m_owner->setDocumentKey(data);
    setMousePointer(ui::MousePointer::Default);
}

void FrmReqBrowser::onListGotFocus() {
    // A click that brings the focus chooses its row itself; making row 0 current first would
    // scroll the list under the pointer.
    if (QGuiApplication::mouseButtons() != Qt::NoButton)
        return;
    if (lReqs->listCount() > 0 && lReqs->listIndex() < 0)
        lReqs->setListIndex(0);
}

void FrmReqBrowser::onOk() {
    // Hiding keeps the form loaded, so the list and its selection are still there when the keys
    // are collected.
    hide();
    if (m_owner)
        m_owner->buildReqKeysArray();
}

void FrmReqBrowser::onFind() {
    if (!m_owner)
        return;
    // Passes a counted reference to the owner, which keeps it alive while the find window is open.
    FrmReqFind find{com::Ptr<ReqBrowser>(m_owner)};
    // Loaded explicitly so that the position is set before the window appears; showModal() returns
    // once it is closed, and only then is it unloaded.
    find.load();
    find.setTopTwips(topTwips() + widthTwips() + 350);
    find.setLeftTwips(leftTwips() - 200);
    find.showModal();
    find.unload();
}

}  // namespace vlrequirementgui::picker
