/*
 * Shows the properties of a discussion on four tabs, for a new discussion as well as an existing
 * one. The constructor builds the controls and the helper objects for permissions, participants,
 * requirements and completion; the first activation then fills the tabs according to the display
 * type of m_vlDialog, which must be set by then. In an existing discussion a chosen priority or
 * status goes straight into m_discussion, while in a new one changes just set a flag. Closing is
 * passed on to the completion helper, and unloading stores the current tab and drops the
 * discussion.
 */
#include "frmdiscussproperty.h"

#include "discussionlog.h"

#include "application.h"
#include "componentresources.h"
#include "dateformats.h"
#include "discussionproperty.h"
#include "errorbox.h"
#include "guitools.h"
#include "help.h"
#include "participantstab.h"
#include "propertycompletion.h"
#include "propertypermissions.h"
#include "requirementstab.h"

#include "com/error.h"
#include "ui/checkbox.h"
#include "ui/colors.h"
#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/controlevents.h"
#include "ui/doevents.h"
#include "ui/frame.h"
#include "ui/keys.h"
#include "ui/label.h"
#include "ui/listbox.h"
#include "ui/pane.h"
#include "ui/services.h"
#include "ui/tabcontrol.h"
#include "ui/textbox.h"
#include "vb/datefunctions.h"

namespace vldiscussiongui {

namespace {

using dialogs::LateBound;

// All three colour bytes are equal, so the order of red, green and blue does not matter here.
constexpr quint32 kWhite = 0x00FFFFFF;

// Indexed by the tab number, so the order must match the order in which design() adds the panes. A
// new tab needs an entry here and a higher bound in onHelp().
const char16_t* const kHelpTopics[] = {
    u"com.kordan.veltra.help/reference/r_discussion_properties_general_tab_dialog_box.html",
    u"com.kordan.veltra.help/reference/r_discussion_properties_attribute_tab_dialog_box.html",
    u"com.kordan.veltra.help/reference/r_discussion_properties_participants_tab_dialog_box.html",
    u"com.kordan.veltra.help/reference/r_discussion_properties_requirements_tab_dialog_box.html",
};

// Names the place of a failure for the error report, for example "frmDiscussProperty - Form_Load".
QString place(const char* procedure) {
    return QStringLiteral("frmDiscussProperty - ") + QLatin1String(procedure);
}

// Returns the control it was given, so it can wrap an add() call within an assignment. A null
// caption leaves the control's caption alone; an empty one that is not null would replace it.
template <class T>
T* tagged(T* control, const char* tag, const QString& caption = QString()) {
    ui::Control::setTag(control, QLatin1String(tag));
    if (!caption.isNull())
        ui::Control::setCaption(control, caption);
    return control;
}

}  // namespace

// The controls must exist before connectHandlers() runs, as it connects to their signals directly.
// The helpers are built in between because the handlers call them.
FrmDiscussProperty::FrmDiscussProperty() : DiscussionWindow(QStringLiteral("frmDiscussProperty")) {
    design();
    m_permissions = std::make_unique<PropertyPermissions>(*this);
    m_participants = std::make_unique<ParticipantsTab>(*this);
    m_requirements = std::make_unique<RequirementsTab>(*this);
    m_completion = std::make_unique<PropertyCompletion>(*this);
    connectHandlers();
}

// Defined here, where the helper headers are included: a unique_ptr needs the complete type to
// delete its object.
FrmDiscussProperty::~FrmDiscussProperty() = default;

// Rectangles are left, top, width and height in twips, measured within the parent passed after
// them, or within the form if there is none. The tab control, for example, takes 60 + 6945 of the
// 7065 wide form and so leaves 60 on either side.
void FrmDiscussProperty::design() {
    setDesignSize(7065, 3540);
    setBorderStyle(BorderStyle::FixedDialog);
    setCaption(QStringLiteral("Discussion Properties"));
    ui::Control::setTag(this, QStringLiteral("205"));
    setKeyPreview(true);

    vsTab1 = tagged(add<ui::TabControl>(QStringLiteral("vsTab1"), {60, 60, 6945, 2970}), "305");
    // The order of these calls fixes the tab numbers 0 to 3, which the help topics and the stored
    // tab number rely on. The captions below are split at the bars and must follow the same order.
    vsElasticGeneral = vsTab1->addPane(QStringLiteral("vsElasticGeneral"));
    vsElasticAttributes = vsTab1->addPane(QStringLiteral("vsElasticAttributes"));
    vsElasticParticipants = vsTab1->addPane(QStringLiteral("vsElasticParticipants"));
    vsElasticRequirements = vsTab1->addPane(QStringLiteral("vsElasticRequirements"));
    vsTab1->setCaption(QStringLiteral("&General|Attri&butes|&Participants|&Requirements"));

    // General.
    lblgeneralSubject = tagged(add<ui::Label>(QStringLiteral("lblgeneralSubject"), {120, 180, 900, 255}, vsElasticGeneral), "321",
                               QStringLiteral("Subject:"));
    txtSubject = add<ui::TextBox>(QStringLiteral("txtSubject"), {1080, 120, 5640, 315}, vsElasticGeneral);
    txtSubject->setMaxLength(253);
    lblGeneralText = tagged(add<ui::Label>(QStringLiteral("lblGeneralText"), {120, 600, 900, 255}, vsElasticGeneral), "322",
                            QStringLiteral("Text:"));
    txtText = add<ui::TextBox>(QStringLiteral("txtText"), {1080, 540, 5640, 1860}, vsElasticGeneral, true,
                               ui::TextBox::ScrollBars::Vertical);
    txtText->setMaxLength(64000);

    // Attributes.
    fraAttributes = tagged(add<ui::Frame>(QStringLiteral("fraAttributes"), {120, 60, 6600, 2400}, vsElasticAttributes), "308",
                           QStringLiteral("Attributes:"));
    // Makes a framed box that shows a value and cannot be edited. The label is inset by 75 at the
    // sides and 15 above and below, so a box of 2040 by 315 holds a label of 1890 by 285. The
    // label comes back through the pointer, the frame as the result.
    const auto valueBox = [this](const QString& frameName, const QString& labelName, const ui::TwipsRect& rect, ui::Label** label) {
        auto* frame = add<ui::Frame>(frameName, rect, fraAttributes);
        *label = add<ui::Label>(labelName, {75, 15, rect.width - 150, rect.height - 30}, frame);
        (*label)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return frame;
    };
    lblDate = tagged(add<ui::Label>(QStringLiteral("lblDate"), {240, 420, 900, 255}, fraAttributes), "309", QStringLiteral("Date:"));
    fraDate = valueBox(QStringLiteral("fraDate"), QStringLiteral("lblAttrDate"), {1200, 360, 2040, 315}, &lblAttrDate);
    lblTime = tagged(add<ui::Label>(QStringLiteral("lblTime"), {3480, 420, 780, 255}, fraAttributes), "310", QStringLiteral("Time:"));
    fraTime = valueBox(QStringLiteral("fraTime"), QStringLiteral("lblAttrTime"), {4260, 360, 2100, 315}, &lblAttrTime);
    lblAuthor = tagged(add<ui::Label>(QStringLiteral("lblAuthor"), {240, 900, 900, 255}, fraAttributes), "311",
                       QStringLiteral("Author:"));
    fraAuthor = valueBox(QStringLiteral("fraAuthor"), QStringLiteral("lblAttrAuthor"), {1200, 840, 5160, 315}, &lblAttrAuthor);
    lblPriority = tagged(add<ui::Label>(QStringLiteral("lblPriority"), {240, 1380, 900, 255}, fraAttributes), "331",
                         QStringLiteral("Priority:"));
    cboPriority = add<ui::ComboBox>(QStringLiteral("cboPriority"), {1200, 1320, 2040, 315}, fraAttributes, ui::ComboBox::Style::DropDownList);
    lblStatus = tagged(add<ui::Label>(QStringLiteral("lblStatus"), {240, 1860, 900, 255}, fraAttributes), "304",
                       QStringLiteral("Status:"));
    cboStatus = add<ui::ComboBox>(QStringLiteral("cboStatus"), {1200, 1800, 2040, 315}, fraAttributes, ui::ComboBox::Style::DropDownList);

    // Participants.
    fraParticipants = tagged(add<ui::Frame>(QStringLiteral("fraParticipants"), {120, 60, 6600, 2400}, vsElasticParticipants), "314",
                             QStringLiteral("Participants:"));
    lblUsers = tagged(add<ui::Label>(QStringLiteral("lblUsers"), {180, 300, 2640, 255}, fraParticipants), "315", QStringLiteral("Users:"));
    lstUserParticipants = add<ui::ListBox>(QStringLiteral("lstUserParticipants"), {180, 570, 2640, 1320}, fraParticipants,
                                           ui::ListBox::MultiSelect::Extended);
    cmdParticipantsAddUsers = tagged(add<ui::CommandButton>(QStringLiteral("cmdParticipantsAddUsers"), {2880, 570, 840, 345}, fraParticipants),
                                     "107", QStringLiteral("&Add..."));
    cmdParticipantsRemoveUsers = tagged(add<ui::CommandButton>(QStringLiteral("cmdParticipantsRemoveUsers"), {2880, 990, 840, 345}, fraParticipants),
                                        "108", QStringLiteral("&Remove"));
    lblGroups = tagged(add<ui::Label>(QStringLiteral("lblGroups"), {3840, 300, 1800, 255}, fraParticipants), "316",
                       QStringLiteral("Groups:"));
    lstGroupParticipants = add<ui::ListBox>(QStringLiteral("lstGroupParticipants"), {3840, 570, 1800, 1320}, fraParticipants,
                                            ui::ListBox::MultiSelect::Extended);
    cmdParticipantsAddGroups = tagged(add<ui::CommandButton>(QStringLiteral("cmdParticipantsAddGroups"), {5700, 570, 840, 345}, fraParticipants),
                                      "113", QStringLiteral("&Add..."));
    cmdParticipantsRemoveGroups = tagged(add<ui::CommandButton>(QStringLiteral("cmdParticipantsRemoveGroups"), {5700, 990, 840, 345}, fraParticipants),
                                         "114", QStringLiteral("&Remove"));
    chkRestrict = tagged(add<ui::CheckBox>(QStringLiteral("chkRestrict"), {180, 1980, 3600, 315}, fraParticipants), "317",
                         QStringLiteral("&Restrict To Participants"));

    // Requirements.
    fraRequirements = tagged(add<ui::Frame>(QStringLiteral("fraRequirements"), {120, 60, 6600, 2400}, vsElasticRequirements), "318",
                             QStringLiteral("Associated Requirements"));
    lstRequirements = add<ui::ListBox>(QStringLiteral("lstRequirements"), {180, 330, 4980, 1920}, fraRequirements,
                                       ui::ListBox::MultiSelect::Extended);
    cmdRequirementsAdd = tagged(add<ui::CommandButton>(QStringLiteral("cmdRequirementsAdd"), {5280, 330, 1200, 345}, fraRequirements),
                                "107", QStringLiteral("&Add..."));
    cmdRequirementsRemove = tagged(add<ui::CommandButton>(QStringLiteral("cmdRequirementsRemove"), {5280, 750, 1200, 345}, fraRequirements),
                                   "108", QStringLiteral("Remo&ve"));
    cmdRequirementProperities = tagged(add<ui::CommandButton>(QStringLiteral("cmdRequirementProperities"), {5280, 1170, 1200, 345}, fraRequirements),
                                       "109", QStringLiteral("Pr&operties..."));

    cmdOK = tagged(add<ui::CommandButton>(QStringLiteral("cmdOK"), {3480, 3120, 1095, 345}), "110", QStringLiteral("OK"));
    cmdCancel = tagged(add<ui::CommandButton>(QStringLiteral("cmdCancel"), {4680, 3120, 1095, 345}), "111", QStringLiteral("Cancel"));
    cmdHelp = tagged(add<ui::CommandButton>(QStringLiteral("cmdHelp"), {5880, 3120, 1095, 345}), "112", QStringLiteral("&Help"));
    // OK and Cancel answer to the Enter and Escape keys. While a text box has the focus,
    // setDefaultButtonFollowsFocus() takes Enter away from OK.
    setDefaultButton(cmdOK);
    setCancelButton(cmdCancel);
    setHelpButton(cmdHelp, HelpKey::KeyUp);
}

void FrmDiscussProperty::connectHandlers() {
    connect(cboPriority, &ui::ComboBox::click, this, [this] { onPriorityClick(); });
    connect(cboStatus, &ui::ComboBox::click, this, [this] { onStatusClick(); });
    // Choosing another priority or status counts as a change of a new discussion.
    connect(cboPriority, &QComboBox::activated, this, [this] { markNewDiscussionChanged(); });
    // Qt sends activated when the user picks an entry, not when code sets one. The entries that
    // initialiseNewDiscussion() selects therefore do not count as a change.
    connect(cboStatus, &QComboBox::activated, this, [this] { markNewDiscussionChanged(); });
    for (ui::TextBox* box : {txtSubject, txtText}) {
        connect(box, &ui::TextBox::changed, this, [this] { markNewDiscussionChanged(); });
        setDefaultButtonFollowsFocus(box);
        copySelectionOnCtrlC(box);
    }
    connect(cmdHelp, &ui::CommandButton::clicked, this, [this] { onHelp(); });
}

// With the focus in the box, Enter must not press OK, or a line break could not be typed into the
// multi-line text. OK becomes the default button again as soon as the box loses the focus.
void FrmDiscussProperty::setDefaultButtonFollowsFocus(ui::TextBox* box) {
    ui::ControlEvents* events = ui::ControlEvents::of(box);
    connect(events, &ui::ControlEvents::gotFocus, this, [this] { cmdOK->setDefaultButton(false); });
    connect(events, &ui::ControlEvents::lostFocus, this, [this] { cmdOK->setDefaultButton(true); });
}

void FrmDiscussProperty::copySelectionOnCtrlC(ui::TextBox* box) {
    // 67 is the key code of C, and a shift state of 2 means Ctrl on its own. Ctrl+Shift+C gives 3
    // and is passed over.
    connect(ui::ControlEvents::of(box), &ui::ControlEvents::keyUp, this, [box](int keyCode, int shift) {
        if (keyCode != 67 || shift != 2)
            return;
        ui::ClipboardService& clipboard = ui::Services::current().clipboard();
        clipboard.clear();
        clipboard.setText(box->selText());
    });
}

// Throws the object-not-set error when there is no dialog. The two tests below inherit this, so
// code that may run before the dialog is set has to check m_vlDialog first.
int32_t FrmDiscussProperty::displayType() const {
    if (!m_vlDialog)
        throw com::Error(com::kErrObjectNotSet);
    return m_vlDialog->displayType();
}

bool FrmDiscussProperty::isNewDiscussion() const { return displayType() == vlguiservices::display::kNewObject; }
bool FrmDiscussProperty::isReadOnlyDisplay() const { return displayType() == vlguiservices::display::kReadOnly; }

const LateBound& FrmDiscussProperty::project() const {
    if (!m_vlDialog)
        throw com::Error(com::kErrObjectNotSet);
    return m_vlDialog->project();
}

// A missing dialog and a dialog without an owner end in the same error, so callers need to handle
// one case.
Application& FrmDiscussProperty::application() const {
    Application* owner = m_vlDialog ? m_vlDialog->owner() : nullptr;
    if (!owner)
        throw com::Error(com::kErrObjectNotSet);
    return *owner;
}

// Asks the project how it was opened. This is separate from isReadOnlyDisplay(), which asks how
// this dialog is shown.
bool FrmDiscussProperty::isProjectReadOnly() const { return project().get("IsOpenedReadOnly").toBool(); }

int32_t FrmDiscussProperty::currentUserKey() const { return project().get("UserKey").toLong(); }

// Gives the value stored with the entry, 1 or 2 as filled in onLoad(), not its position. With
// nothing selected it gives 0, which the tests for 2 (closed) treat as not closed.
int32_t FrmDiscussProperty::selectedStatus() const {
    const int index = cboStatus->listIndex();
    return index < 0 ? 0 : cboStatus->itemData(index);
}

// Checking the dialog first keeps displayType() from throwing when a text changes before the
// dialog is set.
void FrmDiscussProperty::markNewDiscussionChanged() {
    if (m_vlDialog && isNewDiscussion())
        m_newDiscussionChanged = true;
}

void FrmDiscussProperty::storeCurrentTab() {
    application().setPropertyTabIndex(int16_t(vsTab1->currentTab()));
}

void FrmDiscussProperty::onLoad() {
    reportFailure(place("Form_Load"), [&] {
        GUITools::centerForm(*this);
        cboPriority->clear();
        // The texts 334 to 336 get the values 1 to 3, and the status texts below, 337 and 338, get
        // 1 and 2. Position and value thus differ by one: position 1 holds priority 2.
        for (int32_t i = 0; i < 3; ++i)
            cboPriority->addItem(ComponentResources::text(334 + i), i + 1);
        cboStatus->clear();
        for (int32_t i = 0; i < 2; ++i)
            cboStatus->addItem(ComponentResources::text(337 + i), i + 1);
        localizeAndApplyFont();
    });
    // Comes after localizeAndApplyFont(), so that the font applied there does not replace the
    // nine-point one.
    setNinePointFonts();
    clearIcon();
}

// Runs at each activation, but initialises once. The flag is set before the call because
// settleButtons() lets waiting events run, and another activation among them would otherwise start
// a second initialisation. While childForm is set, the first initialisation waits for a later
// activation. The requirement entries are refreshed every time.
void FrmDiscussProperty::onActivate() {
    if (!m_initialised && !childForm) {
        m_initialised = true;
        initialise();
    }
    reportFailure(place("Form_Activate"), [&] { m_requirements->refreshEntries(); });
}

// The order matters: the tabs are filled first, a closed discussion is then locked, and
// settleButtons() comes last because it judges the filled lists.
void FrmDiscussProperty::initialise() {
    reportFailure(place("Form_Activate"), [&] {
        setTopMost();
        if (isNewDiscussion())
            initialiseNewDiscussion();
        else
            initialiseExistingDiscussion();
        // Applies to a discussion that is closed in a writable project. A new one starts with
        // status 1 and passes by. The status box is left alone here.
        if (!isProjectReadOnly() && selectedStatus() == 2) {
            cboPriority->setEnabled(false);
            lblPriority->setEnabled(false);
            m_permissions->setFormButtons(false);
        }
        settleButtons();
    });
}

void FrmDiscussProperty::initialiseNewDiscussion() {
    const DateTimeFormats formats = DateTimeFormats::read();
    // The clock is read once for both labels. Two readings around midnight could pair the old date
    // with the new time.
    const com::Variant now(vb::now());
    lblAttrDate->setCaption(formats.date(now));
    lblAttrTime->setCaption(formats.time(now));
    lblAttrAuthor->setCaption(project().object("User", currentUserKey(), int32_t(1)).get("Name").toString());
    m_participants->addCurrentUser();
    // Position 1 is priority 2, and position 0 of the status box is status 1, open. The status is
    // then locked, so a new discussion cannot start out closed.
    cboPriority->setListIndex(1);
    cboStatus->setListIndex(0);
    cboStatus->setEnabled(false);
    lblStatus->setEnabled(false);
    for (ui::TextBox* box : {txtSubject, txtText}) {
        box->setLocked(false);
        ui::Colors::setBackColor(box, kWhite);
    }
    vsTab1->setCurrentTab(kGeneralTab);
}

void FrmDiscussProperty::initialiseExistingDiscussion() {
    for (ui::TextBox* box : {txtSubject, txtText}) {
        // The subject and text of an existing discussion can be read but not changed; the grey
        // background shows it.
        box->setLocked(true);
        ui::Colors::setBackColor(box, ui::Colors::ButtonFace);
    }
    // Remembers the state at opening. It has to be read now, because onStatusClick() later writes
    // a newly chosen status into the same object.
    if (m_discussion && m_discussion.get("Status").toLong() == 2)
        m_wasClosed = true;
    m_permissions->formatForPermissions();
    // Returns to the tab that storeCurrentTab() kept in the Application, whereas a new discussion
    // starts on the General tab.
    vsTab1->setCurrentTab(application().propertyTabIndex());
}

// Lets waiting events finish before it touches the buttons, so that a late handler does not undo
// the result. From there on it only switches controls off, so nothing that the permissions have
// disabled comes back on.
void FrmDiscussProperty::settleButtons() {
    vsTab1->update();
    ui::doEvents(2);
    for (ui::CommandButton* b : {cmdRequirementsRemove, cmdRequirementProperities, cmdParticipantsRemoveGroups, cmdParticipantsRemoveUsers})
        b->setEnabled(false);
    // When every active user is already in the list there is nobody left to add.
    if (lstUserParticipants->listCount() == m_participants->activeUserCount())
        cmdParticipantsAddUsers->setEnabled(false);
    // The limit is one less than the number of groups in the project: with 5 groups, 4 listed ones
    // switch Add off.
    if (lstGroupParticipants->listCount() == project().object("Groups").get("Count").toLong() - 1)
        cmdParticipantsAddGroups->setEnabled(false);
    // Without any participant there is nobody to restrict the discussion to. A new discussion
    // already lists the current user.
    if (lstUserParticipants->listCount() == 0 && lstGroupParticipants->listCount() == 0)
        chkRestrict->setEnabled(false);
}

void FrmDiscussProperty::onPriorityClick() {
    reportFailure(place("cboPriority_Click"), [&] {
        // Leaves the discussion untouched while code sets the entry (settingItem), for a new
        // discussion, and when nothing is selected. The test for the dialog must stand before
        // isNewDiscussion(), which throws without one.
        if (settingItem || !m_vlDialog || isNewDiscussion() || !m_discussion || cboPriority->listIndex() < 0)
            return;
        m_discussion.let("Priority", cboPriority->itemData(cboPriority->listIndex()));
    });
}

void FrmDiscussProperty::onStatusClick() {
    reportFailure(place("cboStatus_Click"), [&] {
        const bool closed = selectedStatus() == 2;
        // A dialog opened read-only keeps its edit controls off.
        if (!m_vlDialog || !isReadOnlyDisplay()) {
            // Runs even when settingItem is set, so the buttons match the status shown whoever
            // chose it; the guard below holds back just the write to the discussion. Choosing open
            // again turns the buttons back on.
            m_permissions->setFormButtons(!closed);
            cmdParticipantsAddUsers->setEnabled(!closed);
        }
        if (settingItem || !m_vlDialog || isNewDiscussion() || !m_discussion || cboStatus->listIndex() < 0)
            return;
        m_discussion.let("Status", selectedStatus());
    });
}

void FrmDiscussProperty::onHelp() {
    const int tab = vsTab1->currentTab();
    // A tab number outside 0 to 3, such as -1 for no tab, gives an empty topic instead of reading
    // past the table.
    const QString topic = tab >= 0 && tab < 4 ? QString::fromUtf16(kHelpTopics[tab]) : QString();
    Help::call(hwnd(), *this, com::Variant(topic));
}

bool FrmDiscussProperty::onQueryUnload(UnloadMode mode) {
    return m_completion->queryUnload(mode);
}

void FrmDiscussProperty::onUnload() {
    // Storing the tab needs the owner and throws without one, so it is wrapped to keep a failure
    // from stopping the unload. It must also run before m_discussion is emptied, since it is
    // stored only when there is a discussion.
    passingOver(QStringLiteral("frmDiscussProperty - Form_Unload"), [&] {
        if (m_discussion)
            storeCurrentTab();
    });
    m_parentForm = nullptr;
    // Assigning an empty object releases this window's reference to the discussion.
    m_discussion = LateBound();
}

}  // namespace vldiscussiongui
