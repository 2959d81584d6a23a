/*
 * Turns the checked criteria into one query text and keeps a copy of the filter in force, from
 * which Cancel rebuilds the controls. Clicks and code that sets a check box both pass through
 * onCheckClick, which switches the matching input and may write m_saved. OK runs purifyEntries,
 * uncheckEmptyItems and buildQueryString in that order and then hands the text to the object
 * owner() returns, so setVlDialog has to be called before the window is used. A failed build puts
 * m_saved back and leaves the window open.
 */
#include "frmdiscussfilter.h"

#include "application.h"
#include "componentresources.h"
#include "discussionfilter.h"
#include "discussionquery.h"
#include "errorbox.h"
#include "guitools.h"
#include "help.h"
#include "requirementkeys.h"
#include "requirementpicker.h"
#include "textrules.h"

#include "com/error.h"
#include "ui/checkbox.h"
#include "ui/colors.h"
#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/controlevents.h"
#include "ui/controlerror.h"
#include "ui/doevents.h"
#include "ui/mousepointer.h"
#include "ui/msgboxstyle.h"
#include "ui/textbox.h"
#include "utilities/currenterror.h"

#include <QScopedValueRollback>
#include <QSignalBlocker>

#include <unordered_map>

namespace vldiscussiongui {

namespace {

using dialogs::LateBound;

constexpr const char16_t* kHelpTopic = u"com.kordan.veltra.help/reference/r_discussion_filter_dialog_box.html";
constexpr const char16_t* kBuilding = u"None";

QString place(const char* procedure) {
    return QStringLiteral("frmDiscussFilter - ") + QLatin1String(procedure);
}

// The tag is what localisation goes by when the window loads; the caption given here is the text
// shown until then.
template <class T>
T* tagged(T* control, const char* tag, const char* caption) {
    ui::Control::setTag(control, QLatin1String(tag));
    ui::Control::setCaption(control, QString::fromUtf8(caption));
    return control;
}

// Only the value 1 counts as checked; any other state is treated as off.
bool isChecked(const ui::CheckBox* box) { return box->value() == 1; }

// Needs a selected entry, since listIndex() is -1 without one. onCheckClick tests for that first,
// and processOK runs uncheckEmptyItems before the build reads the lists.
int32_t selectedData(const ui::ComboBox& list) { return list.itemData(list.listIndex()); }

// The design-time entries of the three fixed lists (the filter object refills them from the
// resource texts).
void fillList(ui::ComboBox& list, std::initializer_list<const char*> entries) {
    // Item data is numbered from 1, so it equals the list index plus 1 and 0 stays free to mean
    // "none" in SavedFilter. For the priorities this gives High 1, Medium 2, Low 3.
    list.clear();
    int32_t data = 0;
    for (const char* entry : entries)
        list.addItem(QLatin1String(entry), ++data);
}

}  // namespace

// Controls are created and reset before any handler is connected, so the reset inside design()
// cannot reach onCheckClick.
FrmDiscussFilter::FrmDiscussFilter() : DiscussionWindow(QStringLiteral("frmDiscussFilter")) {
    design();
    connectHandlers();
}

FrmDiscussFilter::~FrmDiscussFilter() = default;

void FrmDiscussFilter::design() {
    setDesignSize(5295, 3435);
    setBorderStyle(BorderStyle::FixedDialog);
    setCaption(QStringLiteral("Discussion Filter"));
    ui::Control::setTag(this, QStringLiteral("204"));
    setKeyPreview(true);

    // Top edge of a criterion's row, shared by its check box and input: row(0) is 120 and row(3)
    // is 120 + 480 * 3 = 1560.
    const auto row = [](int index) { return 120 + 480 * index; };
    const auto check = [&](const char* name, int index, const char* tag, const char* caption) {
        return tagged(add<ui::CheckBox>(QLatin1String(name), {120, double(row(index)), 2055, 315}), tag, caption);
    };
    const auto list = [&](const char* name, int index) {
        return add<ui::ComboBox>(QLatin1String(name), {2280, double(row(index)), 2895, 315}, nullptr, ui::ComboBox::Style::DropDownList);
    };
    chkText = check("chkText", 0, "301", "&Text:");
    txtText = add<ui::TextBox>(QStringLiteral("txtText"), {2280, double(row(0)), 2895, 315});
    txtText->setMaxLength(253);
    chkRequirement = check("chkRequirement", 1, "302", "&Requirement:");
    txtRequirement = add<ui::TextBox>(QStringLiteral("txtRequirement"), {2280, double(row(1)), 2580, 315});
    cmdSelectReqs = tagged(add<ui::CommandButton>(QStringLiteral("cmdSelectReqs"), {4860, double(row(1)), 300, 315}), "1011", "...");
    chkUser = check("chkUser", 2, "303", "&User:");
    cboUser = list("cboUser", 2);
    // Sorting separates an entry's position from its user key, so a saved user is found again by
    // item data and not by index as in the other lists.
    cboUser->setSorted(true);
    chkPriority = check("chkPriority", 3, "331", "&Priority:");
    cboPriority = list("cboPriority", 3);
    chkStatus = check("chkStatus", 4, "304", "&Status:");
    cboStatus = list("cboStatus", 4);
    chkHasRead = check("chkHasRead", 5, "333", "R&ead Status:");
    cboHasRead = list("cboHasRead", 5);

    cmdOK = tagged(add<ui::CommandButton>(QStringLiteral("cmdOK"), {480, 3000, 1095, 315}), "110", "OK");
    cmdCancel = tagged(add<ui::CommandButton>(QStringLiteral("cmdCancel"), {2040, 3000, 1095, 315}), "111", "Cancel");
    cmdHelp = tagged(add<ui::CommandButton>(QStringLiteral("cmdHelp"), {3600, 3000, 1095, 315}), "112", "&Help");
    cmdHiddenTestButton = add<ui::CommandButton>(QStringLiteral("cmdHiddenTestButton"), {4800, 3000, 375, 315});
    cmdHiddenTestButton->setCaption(QStringLiteral("!"));
    cmdHiddenTestButton->setVisible(false);
    setDefaultButton(cmdOK);
    setCancelButton(cmdCancel);
    setHelpButton(cmdHelp, HelpKey::KeyUp);
    resetToDesign();
}

// Runs once from design() and again on each load, when the handlers are connected. It leaves
// m_saved alone, so the filter in force survives a reload.
void FrmDiscussFilter::resetToDesign() {
    for (ui::CheckBox* box : {chkText, chkRequirement, chkUser, chkPriority, chkStatus, chkHasRead}) {
        // Without the blocker, clearing a box would run onCheckClick, and for chkUser that would
        // also set the owner's user key to 0.
        const QSignalBlocker blocker(box);
        box->setValue(0);
    }
    txtText->setText(QString());
    txtRequirement->setText(QString());
    // With the click signals blocked, onCheckClick does not switch the inputs off, so it is done
    // here by hand.
    for (QWidget* input : std::initializer_list<QWidget*>{txtText, txtRequirement, cboUser, cboPriority, cboStatus, cboHasRead}) {
        input->setEnabled(false);
        ui::Colors::setBackColor(input, ui::Colors::ButtonFace);
    }
    cmdSelectReqs->setEnabled(false);
    cboUser->clear();
    fillList(*cboPriority, {"High", "Medium", "Low"});
    fillList(*cboStatus, {"Open", "Closed"});
    fillList(*cboHasRead, {"Read", "Unread"});
}

void FrmDiscussFilter::connectHandlers() {
    for (ui::CheckBox* box : {chkText, chkRequirement, chkUser, chkPriority, chkStatus, chkHasRead})
        connect(box, &ui::CheckBox::click, this, [this, box] { onCheckClick(box); });
    connect(ui::ControlEvents::of(txtRequirement), &ui::ControlEvents::lostFocus, this, [this] { onRequirementLostFocus(); });
    connect(cmdSelectReqs, &ui::CommandButton::clicked, this, [this] { onSelectReqs(); });
    connect(cmdOK, &ui::CommandButton::clicked, this, [this] { onOK(); });
    connect(cmdCancel, &ui::CommandButton::clicked, this, [this] { onCancel(); });
    connect(cmdHelp, &ui::CommandButton::clicked, this, [this] { onHelp(); });
    connect(cmdHiddenTestButton, &ui::CommandButton::clicked, this, [this] { onHiddenTest(); });
}

// Throws instead of returning null, so callers can use the result directly. They must run inside
// reportFailure or the try block of buildQueryString, which catch the error.
DiscussionFilter& FrmDiscussFilter::owner() const {
    if (!m_vlDialog)
        throw com::Error(com::kErrObjectNotSet);
    return *m_vlDialog;
}

const LateBound& FrmDiscussFilter::project() const { return owner().project(); }

void FrmDiscussFilter::onLoad() {
    reportFailure(place("Form_Load"), [&] {
        resetToDesign();
        GUITools::centerForm(*this);
        localizeAndApplyFont();
    });
    // Stands outside reportFailure so that the font size is set and the icon cleared even when
    // localisation has failed and been reported.
    setNinePointFonts();
    clearIcon();
}

void FrmDiscussFilter::onActivate() {
    // Back from the build's own message box the saved fields are half written.
    if (m_building)
        return;
    setMousePointer(ui::MousePointer::Default);
    // The saved entries are entries of the lists; nothing here is reported.
    try {
        // Item data runs one ahead of the index: a saved status of 2 selects index 1, "Closed".
        if (isChecked(chkStatus))
            cboStatus->setListIndex(m_saved.status - 1);
        if (isChecked(chkPriority))
            cboPriority->setListIndex(m_saved.priority - 1);
    } catch (...) {
    }
}

// The close box restores the controls as Cancel does but does not hide the window itself. Other
// unload modes leave the controls as they are.
bool FrmDiscussFilter::onQueryUnload(UnloadMode mode) {
    if (mode == UnloadMode::ControlMenu)
        processCancel();
    return true;
}

void FrmDiscussFilter::setInputEnabled(QWidget* input, bool enabled) {
    input->setEnabled(enabled);
    ui::Colors::setBackColor(input, enabled ? ui::Colors::WindowBackground : ui::Colors::ButtonFace);
}

// Shared by the six check boxes. Switching on enables the input, moves the focus there and saves a
// value the input already holds; switching off disables and empties the input but leaves m_saved
// untouched, so Cancel can still bring the old value back.
void FrmDiscussFilter::onCheckClick(ui::CheckBox* box) {
    const char* procedures[] = {"chkText_Click", "chkRequirement_Click", "chkUser_Click",
                                "chkPriority_Click", "chkStatus_Click", "chkHasRead_Click"};
    const ui::CheckBox* boxes[] = {chkText, chkRequirement, chkUser, chkPriority, chkStatus, chkHasRead};
    // The position found here picks the procedure name for error boxes, so both arrays must keep
    // the same order. A box missing from the list would give 6, one past the last name.
    const int which = int(std::find(std::begin(boxes), std::end(boxes), box) - std::begin(boxes));
    reportFailure(place(procedures[which]), [&] {
        const bool on = isChecked(box);
        ui::TextBox* text = box == chkText ? txtText : box == chkRequirement ? txtRequirement : nullptr;
        ui::ComboBox* list = box == chkUser       ? cboUser
                             : box == chkPriority ? cboPriority
                             : box == chkStatus   ? cboStatus
                             : box == chkHasRead  ? cboHasRead
                                                  : nullptr;
        // Exactly one of text and list is set for each of the six boxes, which is why the code
        // below may use list whenever text is null.
        QWidget* input = text ? static_cast<QWidget*>(text) : list;
        setInputEnabled(input, on);
        if (box == chkRequirement)
            cmdSelectReqs->setEnabled(on);
        if (!on) {
            if (text)
                text->setText(QString());
            else
                list->setListIndex(-1);
            // The owner keeps its own copy of the user key, which has to be cleared along with the
            // list.
            if (box == chkUser)
                owner().setUserKey(0);
            return;
        }
        input->setFocus();  // a window not shown takes no focus; nothing fails here
        if (text) {
            if (text->text().isEmpty())
                return;
            (box == chkText ? m_saved.text : m_saved.tags) = text->text();
            return;
        }
        // With nothing selected the first entry is chosen and m_saved is not written. An empty
        // list stays without a selection, and uncheckEmptyItems later switches its box off.
        if (list->listIndex() < 0) {
            if (list->listCount() > 0)
                list->setListIndex(0);
            return;
        }
        const int32_t data = selectedData(*list);
        if (box == chkUser)
            m_saved.userKey = data;
        else if (box == chkPriority)
            m_saved.priority = data;
        else if (box == chkStatus)
            m_saved.status = data;
        else
            m_saved.hasRead = data;
    });
}

void FrmDiscussFilter::onRequirementLostFocus() {
    reportFailure(place("txtRequirement_LostFocus"), [&] {
        if (!txtRequirement->text().isEmpty())
            txtRequirement->setText(txtRequirement->text().toUpper());
    });
}

// Lets the user pick requirements and appends their tags to the text box. The keys are read as
// soon as Show returns, so this relies on Show lasting until the picker is done.
void FrmDiscussFilter::onSelectReqs() {
    reportFailure(place("cmdSelectReqs_Click"), [&] {
        const LateBound& project = this->project();
        const LateBound picker = openRequirementPicker(project);
        if (!picker)
            return;
        picker.let("Multiselect", int32_t(2));
        picker.let("Caption", ComponentResources::text(1008));
        // The window is disabled while the picker is up, so it takes no input meanwhile. Both the
        // normal and the failing path must enable it again, or it would stay locked.
        setEnabled(false);
        try {
            picker.call("Show");
        } catch (...) {
            setEnabled(true);
            throw;
        }
        setEnabled(true);
        activateWindow();
        // One query for the picked keys; the tags keep the picker's order.
        const std::vector<int32_t> picked = pickedRequirementKeys(picker.get("RequirementKeys"));
        // Looking tags up by key frees the result from the order in which the requirements arrive:
        // for picked keys 12, 7 the tag of 12 comes first even if 7 was returned first. A key with
        // no requirement is skipped.
        std::unordered_map<int32_t, QString> tagOfKey;
        for (const LateBound& requirement : requirementsOfKeys(project, picked))
            tagOfKey.emplace(requirement.get("Key").toLong(), requirement.get("Tag", int32_t(2)).toString());
        QStringList tags;
        for (const int32_t key : picked)
            if (const auto found = tagOfKey.find(key); found != tagOfKey.end())
                tags << found->second;
        // Without any tag the text box keeps its content.
        if (tags.isEmpty())
            return;
        const QString before = txtRequirement->text();
        // Appends to what is there: "UC1" with picked tags FEAT2 and FEAT3 becomes
        // "UC1,FEAT2,FEAT3".
        txtRequirement->setText(before.isEmpty() ? tags.join(u',') : before + u',' + tags.join(u','));
    });
}

// Rewrites the text box itself, because the build reads the subject from there: "log*" becomes
// "log%" before removeAnds is applied. onOK passes the box through restoreAnds once the build is
// over.
void FrmDiscussFilter::purifyEntries() {
    reportFailure(place("PurifyEntries"), [&] {
        QString text = txtText->text();
        text.replace(u'*', u'%');
        txtText->setText(removeAnds(text));
    });
}

// Drops criteria that are checked but have no value, so that the build does not ask a list without
// a selection for its item data. Clearing a box runs onCheckClick, which also disables its input.
void FrmDiscussFilter::uncheckEmptyItems() {
    reportFailure(place("UncheckEmptyItems"), [&] {
        if (isChecked(chkText) && txtText->text().isEmpty())
            chkText->setValue(0);
        if (isChecked(chkRequirement) && txtRequirement->text().isEmpty())
            chkRequirement->setValue(0);
        for (auto [box, list] : {std::pair{chkUser, cboUser}, std::pair{chkPriority, cboPriority}, std::pair{chkStatus, cboStatus},
                                 std::pair{chkHasRead, cboHasRead}})
            if (isChecked(box) && list->listIndex() < 0)
                box->setValue(0);
    });
}

std::optional<QString> FrmDiscussFilter::buildQueryString() {
    const SavedFilter before = m_saved;
    // The build empties m_saved and may open a message box. If the window were activated again at
    // that point, onActivate would apply a saved status of 0 as index -1 and wipe the selection
    // the build has yet to read. The rollback object resets the flag on every way out.
    const QScopedValueRollback building(m_building, true);
    try {
        return buildQueryStringOrThrow();
    } catch (...) {
        // A query built half way never leaves the window: the filter in force stays.
        m_saved = before;
        const com::Error error = dialogs::currentError();
        // An invalid list index ends the build without an error box; the caller still gets nullopt
        // and must stop.
        if (error.number() != ui::ControlError::InvalidPropertyIndex)
            showError(place("BuildQueryString"), error);
        return std::nullopt;
    }
}

// Starts from an empty SavedFilter, so criteria that are not checked end up as 0 or empty. Each
// checked one fills both the query and m_saved. It may throw at any step and leave m_saved half
// filled, so call it only through buildQueryString.
QString FrmDiscussFilter::buildQueryStringOrThrow() {
    m_saved = SavedFilter{};
    m_saved.summary = QString::fromUtf16(kBuilding);
    DiscussionQuery query;
    QStringList added;
    if (isChecked(chkText)) {
        // The query takes the text as purifyEntries left it, while the saved copy goes through
        // restoreAnds because Cancel puts it back in front of the user.
        query.subject = txtText->text();
        m_saved.text = restoreAnds(txtText->text());
        added << QStringLiteral("text");
    }
    if (isChecked(chkRequirement)) {
        // The keys come back as one comma-separated string, so "12,7" adds 12 and then 7 to the
        // query.
        const QString keys = resolveReqKeys(txtRequirement->text(), project());
        if (!keys.isEmpty()) {
            for (const QString& key : keys.split(u','))
                query.requirementKeys.push_back(key.toInt());
            m_saved.tags = txtRequirement->text();
            added << QStringLiteral("requirements");
        } else {
            // When no tag resolves to a key, the user is told and the build goes on without this
            // criterion. The application may be null, and the box then gets an empty title.
            Application* application = owner().owner();
            messageBox(ComponentResources::text(1010), ui::msgbox::OKOnly | ui::msgbox::Information,
                       application ? application->messageTitle() : QString());
            // Runs onCheckClick, which also empties the requirement text and disables the picker
            // button.
            chkRequirement->setValue(0);
        }
    }
    if (isChecked(chkUser)) {
        const int32_t userKey = selectedData(*cboUser);
        query.userKey = userKey;
        // The query needs the user's group as well as the user. If the lookup throws, the whole
        // build is abandoned, not just this criterion.
        query.groupKey = project().object("Users").object("Item", userKey, int32_t(1)).get("GroupKey").toLong();
        m_saved.userKey = userKey;
        added << QStringLiteral("user");
    }
    if (isChecked(chkPriority)) {
        query.priority = selectedData(*cboPriority);
        m_saved.priority = query.priority;
        added << QStringLiteral("priority");
    }
    if (isChecked(chkStatus)) {
        query.status = selectedData(*cboStatus);
        m_saved.status = query.status;
        added << QStringLiteral("status");
    }
    if (isChecked(chkHasRead)) {
        m_saved.hasRead = selectedData(*cboHasRead);
        // Follows the order of the list entries: "Read" has item data 1 and gives false, "Unread"
        // has 2 and gives true.
        query.unread = m_saved.hasRead == 2;
        query.currentUserKey = project().get("UserKey").toLong();
        added << QStringLiteral("read status");
    }
    // The text is made before the summary is replaced, so the summary names criteria only once the
    // query exists. With text and status checked it reads "text, status"; with nothing checked it
    // is empty, which processCancel takes as no filter built.
    const QString text = query.text();
    m_saved.summary = added.join(QStringLiteral(", "));
    return text;
}

// Hiding comes after every step that can fail, so an error or a missing query leaves the window
// open with the user's entries.
void FrmDiscussFilter::processOK() {
    reportFailure(place("ProcessOK"), [&] {
        uncheckEmptyItems();
        const std::optional<QString> query = buildQueryString();
        if (!query)
            return;
        DiscussionFilter& filter = owner();
        filter.setQueryToParse(*query);
        filter.setQueryString(filter.queryToParse());
        // The description is derived from the query text the filter now holds, so setQueryToParse
        // has to come first.
        filter.setFilterDescription(restoreAnds(filter.buildFilterDescription(filter.queryToParse())));
        hide();
        // Lets pending events run, such as repainting what the window covered, before onOK
        // continues.
        ui::doEvents();
    });
}

// Each step reports its own failure and returns, so the text box is still restored and the
// hourglass removed after a failed build.
void FrmDiscussFilter::onOK() {
    setMousePointer(ui::MousePointer::Hourglass);
    purifyEntries();
    processOK();
    reportFailure(place("cmdOK_Click"), [&] { txtText->setText(restoreAnds(txtText->text())); });
    setMousePointer(ui::MousePointer::Default);
}

// Rebuilds the controls from m_saved. If no filter has been built, they are first cleared
// directly; the restore steps then run in either case.
void FrmDiscussFilter::processCancel() {
    reportFailure(place("ProcessCancel"), [&] {
        const bool nothingBuilt = m_saved.summary.isEmpty() || m_saved.summary.compare(QString::fromUtf16(kBuilding), Qt::CaseInsensitive) == 0;
        if (nothingBuilt) {
            chkText->setValue(0);
            txtText->setText(QString());
            chkRequirement->setValue(0);
            txtRequirement->setText(QString());
            for (auto [box, list] : {std::pair{chkUser, cboUser}, std::pair{chkPriority, cboPriority}, std::pair{chkStatus, cboStatus},
                                     std::pair{chkHasRead, cboHasRead}}) {
                box->setValue(0);
                list->setListIndex(-1);
            }
        }
        // Copies: checking a box saves what its input holds.
        const SavedFilter saved = m_saved;
        const auto restoreText = [](ui::CheckBox* box, ui::TextBox* text, const QString& value) {
            if (value.isEmpty()) {
                box->setValue(0);
                return;
            }
            // Checking comes before setting the text: it runs onCheckClick, which enables the
            // input and may save the old content.
            box->setValue(1);
            text->setText(value);
        };
        const auto restoreEntry = [](ui::CheckBox* box, ui::ComboBox* list, int32_t value) {
            if (value == 0) {
                box->setValue(0);
                list->setListIndex(-1);
                return;
            }
            // Checking an empty selection makes onCheckClick pick the first entry, so the saved
            // index has to be set afterwards. A saved priority of 3 selects index 2, "Low".
            box->setValue(1);
            list->setListIndex(value - 1);
        };
        restoreText(chkText, txtText, saved.text);
        restoreText(chkRequirement, txtRequirement, saved.tags);
        restoreEntry(chkPriority, cboPriority, saved.priority);
        restoreEntry(chkStatus, cboStatus, saved.status);
        if (saved.userKey == 0) {
            chkUser->setValue(0);
        } else {
            chkUser->setValue(1);
            selectByItemData(*cboUser, saved.userKey);
        }
        // Set after the check box, because unchecking chkUser makes onCheckClick write 0 to the
        // owner.
        owner().setUserKey(saved.userKey);
        restoreEntry(chkHasRead, cboHasRead, saved.hasRead);
        // Undoes whatever the onCheckClick calls above wrote into m_saved while the controls were
        // being restored.
        m_saved = saved;
    });
}

// Selects the first entry with this item data; without a match the selection stays as it was.
void FrmDiscussFilter::selectByItemData(ui::ComboBox& list, int32_t itemData) {
    for (int i = 0; i < list.listCount(); ++i)
        if (list.itemData(i) == itemData) {
            list.setListIndex(i);
            return;
        }
}

// processCancel reports its own errors, so the window is hidden even when restoring fails.
void FrmDiscussFilter::onCancel() {
    processCancel();
    hide();
}

void FrmDiscussFilter::onHelp() {
    reportFailure(place("cmdHelp_Click"), [&] { Help::call(hwnd(), *this, com::Variant(QString::fromUtf16(kHelpTopic))); });
}

// Shows the query text and its description without passing either to the filter object. The build
// is a real one, so on success m_saved describes the new query.
void FrmDiscussFilter::onHiddenTest() {
    reportFailure(place("cmdHiddenTestButton_Click"), [&] {
        const std::optional<QString> query = buildQueryString();
        if (!query || query->isEmpty())
            return;
        messageBox(*query, ui::msgbox::OKOnly);
        messageBox(owner().buildFilterDescription(*query), ui::msgbox::OKOnly);
    });
}

}  // namespace vldiscussiongui
