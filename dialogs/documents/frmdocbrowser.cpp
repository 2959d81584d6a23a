/*
 * Lets the user pick project documents, while the picker behind the window does the work. The
 * constructor builds the controls and connects them; the type filter and OK then pass the user's
 * choices to m_owner, which may be unset and is therefore tested before each use. The list's focus
 * and mouse events decide when OK and Offline Info are enabled. The offline window belongs to the
 * component, so it is refilled for each document shown.
 */
#include "frmdocbrowser.h"

#include "docbrowser.h"
#include "documentcomponent.h"
#include "frmofflineinfo.h"

#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/controlevents.h"
#include "ui/doevents.h"
#include "ui/frame.h"
#include "ui/label.h"
#include "ui/listbox.h"
#include "ui/services.h"
#include "ui/waitcursor.h"

namespace vldocumentgui {

namespace {
// Item data that stands for no single type: an entry with -99 calls setAllDocTypes(true), while
// one with 3 calls setDocTypeKey(3).
constexpr int32_t kAllTypes = -99;
constexpr int32_t kOfflineMark = 519;

ui::CommandButton* addButton(ui::Form& form, const char* name, const ui::TwipsRect& rect, const char* caption, const char* tag) {
    auto* button = form.add<ui::CommandButton>(QString::fromLatin1(name), rect);
    button->setCaption(QString::fromUtf8(caption));
    if (tag)
        ui::Control::setTag(button, QString::fromLatin1(tag));
    return button;
}
}  // namespace

FrmDocBrowser::FrmDocBrowser(DocumentComponent& component) : Form(QStringLiteral("frmDocBrowser")), m_component(component) {
    setDesignSize(5685, 5745);
    setKeyPreview(true);

    auto* frame = add<ui::Frame>(QStringLiteral("Frame1"), {120, 120, 5415, 855});
    frame->setCaption(QStringLiteral("Display"));
    ui::Control::setTag(frame, QStringLiteral("105"));
    auto* label = add<ui::Label>(QStringLiteral("Label1"), {240, 240, 855, 495}, frame);
    label->setCaption(QStringLiteral("&Documents of Type:"));
    ui::Control::setTag(label, QStringLiteral("116"));
    cmbDocsOfType = add<ui::ComboBox>(QStringLiteral("cmbDocsOfType"), {1200, 315, 3975, 315}, frame, ui::ComboBox::Style::DropDownList);
    lDocs = add<ui::ListBox>(QStringLiteral("lDocs"), {120, 1080, 5415, 3960});
    cmdOK = addButton(*this, "cmdOK", {240, 5280, 855, 315}, "OK", "101");
    cmdOK->setEnabled(false);
    cmdCancel = addButton(*this, "cmdCancel", {1300, 5280, 855, 315}, "Cancel", "102");
    cmdOfflineInfo = addButton(*this, "cmdOfflineInfo", {2320, 5280, 1095, 315}, "&Offline Info...", "527");
    cmdOfflineInfo->setEnabled(false);
    cmdCreate = addButton(*this, "cmdCreate", {3550, 5280, 855, 315}, "&Create...", nullptr);
    cmdHelp = addButton(*this, "cmdHelp", {4560, 5280, 855, 315}, "&Help", "103");
    setDefaultButton(cmdOK);
    setCancelButton(cmdOfflineInfo);
    setHelpButton(cmdHelp, HelpKey::KeyUp);

    connect(cmbDocsOfType, &ui::ComboBox::click, this, &FrmDocBrowser::onTypeChosen);
    // A double click goes through the OK button, so both ways of accepting an entry share one
    // handler.
    connect(lDocs, &ui::ListBox::dblClick, cmdOK, &ui::CommandButton::press);
    ui::ControlEvents* listEvents = ui::ControlEvents::of(lDocs);
    connect(listEvents, &ui::ControlEvents::gotFocus, this, &FrmDocBrowser::onListGotFocus);
    connect(listEvents, &ui::ControlEvents::mouseDown, this, &FrmDocBrowser::onListMouseDown);
    connect(listEvents, &ui::ControlEvents::mouseUp, this, &FrmDocBrowser::onListMouseUp);
    connect(cmdOK, &ui::CommandButton::clicked, this, &FrmDocBrowser::onOk);
    connect(cmdCancel, &ui::CommandButton::clicked, this, [this] { hide(); });
    connect(cmdCreate, &ui::CommandButton::clicked, this, [this] {
        if (m_owner)
            m_owner->raiseCreateClicked();
    });
    connect(cmdOfflineInfo, &ui::CommandButton::clicked, this, &FrmDocBrowser::onOfflineInfo);
    connect(cmdHelp, &ui::CommandButton::clicked, this, [this] {
        m_component.utilities().callHelp(hwnd(), *this, QString::fromLatin1(kHelpTopic),
                                         QStringLiteral("frmDocBrowser - cmdHelp_Click"));
    });
}

void FrmDocBrowser::onLoad() {
    clearIcon();
    m_component.utilities().setFormFont(*this);
    m_component.utilities().localizeForm(*this);
}

void FrmDocBrowser::onTypeChosen() {
    // Choices made while the window is hidden are ignored, so the filter can be filled and preset
    // before showing without calling the picker. A negative index means no entry and has no item
    // data to read.
    if (!isVisible() || cmbDocsOfType->listIndex() < 0 || !m_owner)
        return;
    const ui::WaitCursor hourglass(services().cursor());
    const int32_t data = cmbDocsOfType->itemData(cmbDocsOfType->listIndex());
    if (data == kAllTypes)
        m_owner->setAllDocTypes(true);
    else
        m_owner->setDocTypeKey(data);
}

void FrmDocBrowser::onListGotFocus() {
    // Only a list without a selection is changed: with three entries and index -1 the first is
    // selected and OK enabled, while an index of 2 stays as it is.
    if (lDocs->listCount() > 0 && lDocs->listIndex() < 0) {
        lDocs->setListIndex(0);
        cmdOK->setEnabled(true);
    }
}

void FrmDocBrowser::onListMouseDown() {
    if (lDocs->listCount() > 0) {
        cmdOK->setEnabled(true);
    } else {
        cmdOK->setEnabled(false);
        cmdOfflineInfo->setEnabled(false);
    }
}

// The entry's own text tells whether it is offline: the localized mark must occur in it, in upper
// or lower case. The index is tested first, so no text is read without a selection.
void FrmDocBrowser::onListMouseUp() {
    const int current = lDocs->listIndex();
    const QString mark = m_component.texts().text(kOfflineMark);
    cmdOfflineInfo->setEnabled(current >= 0 && lDocs->list(current).contains(mark, Qt::CaseInsensitive));
}

void FrmDocBrowser::onOk() {
    // The window is hidden and pending events are run before the keys are built, so it is off the
    // screen during that work. Hiding keeps the list and its selection. The owner is tested after
    // the events, because their handlers may change it.
    hide();
    for (int i = 0; i < 5; ++i)
        ui::doEvents();
    if (m_owner)
        m_owner->buildReqKeysArray();
}

void FrmDocBrowser::onOfflineInfo() {
    const int current = lDocs->listIndex();
    if (current < 0 || !m_owner)
        return;
    // The list row is not a document key; the picker translates it before the project is asked for
    // the document.
    const dialogs::LateBound document =
        m_owner->project().object("Documents").object("Item", m_owner->documentKeyOfEntry(current), int32_t(1));
    FrmOfflineInfo& info = m_component.offlineInfo();
    info.fill(document);
    info.showOver(*this);
}

}  // namespace vldocumentgui
