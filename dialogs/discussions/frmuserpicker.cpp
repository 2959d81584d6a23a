/*
 * Fills one sorted list box with either the project's users or its groups, leaving out those the
 * properties window already lists as participants. The kind is chosen by a flag that onLoad reads,
 * so it has to be set before loading. OK, a double click, Cancel and the close box write their
 * outcome to the form's Tag and hide the window without unloading it, so the opener can still read
 * the list and its selection. The project, the discussion and the participant lists are reached
 * through the parent window, which may be gone by then.
 */
#include "frmuserpicker.h"

#include "componentresources.h"
#include "enumeration.h"
#include "errorbox.h"
#include "frmdiscussproperty.h"
#include "guitools.h"
#include "help.h"
#include "listentries.h"

#include "com/error.h"
#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/doevents.h"
#include "ui/keys.h"
#include "ui/listbox.h"

namespace vldiscussiongui {

namespace {

using dialogs::LateBound;

// Matched against the Name the project returns, so it is a literal and not a text from
// ComponentResources.
const QString kDeletedUsers = QStringLiteral("<Deleted Users>");

QString place(const char* procedure) {
    return QStringLiteral("frmDiscussAddusers - ") + QLatin1String(procedure);
}

}  // namespace

FrmDiscussAddusers::FrmDiscussAddusers(FrmDiscussProperty& parent)
    : DiscussionWindow(QStringLiteral("frmDiscussAddusers"), &parent), m_parent(&parent) {
    // Has to come before the connections: the control pointers have no value until design()
    // assigns them.
    design();
    connect(cmdOK, &ui::CommandButton::clicked, this, [this] { confirm(); });
    connect(lstUsersAndGroups, &ui::ListBox::dblClick, this, [this] { confirm(); });
    connect(cmdCancel, &ui::CommandButton::clicked, this, [this] { processCancel(); });
    // The topic is read at the click and not when connecting, because onLoad fills it in later.
    connect(cmdHelp, &ui::CommandButton::clicked, this, [this] { Help::call(hwnd(), *this, com::Variant(m_helpTopic)); });
}

FrmDiscussAddusers::~FrmDiscussAddusers() = default;

void FrmDiscussAddusers::design() {
    setDesignSize(3300, 2940);
    setBorderStyle(BorderStyle::FixedDialog);
    setCaption(QStringLiteral("Users Or Groups"));
    // Lets the form see key events while the list has the focus; onKeyUp relies on it.
    setKeyPreview(true);
    lstUsersAndGroups = add<ui::ListBox>(QStringLiteral("lstUsersAndGroups"), {120, 120, 3060, 2220}, nullptr,
                                         ui::ListBox::MultiSelect::Extended);
    // In a sorted list a new entry need not land at the end, so the populate methods attach its
    // key through newIndex() right after adding it.
    lstUsersAndGroups->setSorted(true);
    cmdOK = add<ui::CommandButton>(QStringLiteral("cmdOK"), {120, 2460, 960, 345});
    cmdCancel = add<ui::CommandButton>(QStringLiteral("cmdCancel"), {1170, 2460, 960, 345});
    cmdHelp = add<ui::CommandButton>(QStringLiteral("cmdHelp"), {2220, 2460, 960, 345});
    for (const auto& [button, tag, caption] : {std::tuple{cmdOK, "110", "OK"}, std::tuple{cmdCancel, "111", "Cancel"},
                                               std::tuple{cmdHelp, "112", "&Help"}}) {
        ui::Control::setTag(button, QLatin1String(tag));
        button->setCaption(QLatin1String(caption));
    }
    setDefaultButton(cmdOK);
    setCancelButton(cmdCancel);
    setHelpButton(cmdHelp, HelpKey::KeyUp);
}

// Throws when the parent has been destroyed, which clears the QPointer, or after onUnload. The
// callers use it inside reportFailure, so the error is handled there.
FrmDiscussProperty& FrmDiscussAddusers::parentForm() const {
    if (!m_parent)
        throw com::Error(com::kErrObjectNotSet);
    return *m_parent;
}

// The Tag is compared as a number: "1" from confirm() gives true, "2" from processCancel() gives
// false.
bool FrmDiscussAddusers::confirmed() const {
    return com::Variant(ui::Control::tag(this)).toLong() == 1;
}

void FrmDiscussAddusers::onLoad() {
    reportFailure(place("Form_Load"), [&] {
        if (users) {
            setCaption(ComponentResources::text(202));
            populateListWithUsers();
            m_helpTopic = QStringLiteral("com.kordan.veltra.help/reference/r_project_users_dialog_box.html");
        } else {
            setCaption(ComponentResources::text(203));
            populateListWithGroups();
            m_helpTopic = QStringLiteral("com.kordan.veltra.help/reference/r_project_groups_dialog_box.html");
        }
        clearIcon();
        // data() is null when the parent no longer exists, and centerForm then uses the screen.
        GUITools::centerForm(*this, m_parent.data());
        localizeAndApplyFont();
    });
}

void FrmDiscussAddusers::populateListWithUsers() {
    reportFailure(place("PopulateListWithUsers"), [&] {
        lstUsersAndGroups->clear();
        FrmDiscussProperty& parent = parentForm();
        const LateBound& project = parent.project();
        const LateBound all = project.object("Users");
        if (!all)
            return;
        const int32_t deletedGroup = deletedUsersGroupKey();
        const int32_t me = project.get("UserKey").toLong();
        const LateBound& discussion = parent.discussion();
        // The test on discussion stands before the reads from it, as && stops at the first false
        // operand. A participant, an administrator or the author falls through to the full list,
        // and so does everyone when the discussion is new.
        if (!parent.isNewDiscussion() && discussion && discussion.get("Restricted").toLong() == 2 &&
            !discussion.get("IsCurrentUserParticipant").toBool() && !project.get("IsCurrentUserAdmin").toBool() &&
            me != discussion.get("AuthorKey").toLong()) {
            // Someone who does not manage an open discussion may only add himself.
            if (project.get("UserGroupKey").toLong() == deletedGroup)
                return;
            const LateBound user = all.object("Item", me, int32_t(1));
            lstUsersAndGroups->addItem(userEntry(user));
            // The key kept as item data identifies the user, since the position depends on sorting
            // and the text is only for display.
            lstUsersAndGroups->setItemData(lstUsersAndGroups->newIndex(), me);
            return;
        }
        for (const LateBound& user : membersOf(all)) {
            const int32_t key = user.get("Key").toLong();
            // deletedGroup is 0 when the project has no such group; the second test then leaves
            // out only a user whose GroupKey is 0.
            if (userExists(key) || user.get("GroupKey").toLong() == deletedGroup)
                continue;
            lstUsersAndGroups->addItem(userEntry(user));
            lstUsersAndGroups->setItemData(lstUsersAndGroups->newIndex(), key);
        }
    });
}

void FrmDiscussAddusers::populateListWithGroups() {
    reportFailure(place("PopulateListWithGroups"), [&] {
        const LateBound all = parentForm().project().object("Groups");
        if (!all)
            return;
        lstUsersAndGroups->clear();
        for (const LateBound& group : membersOf(all)) {
            const QString name = group.get("Name").toString();
            if (groupExists(name) || name == kDeletedUsers)
                continue;
            // Only the text shown is replaced for this group; its key is still stored as item
            // data.
            lstUsersAndGroups->addItem(name == u"Administrators" ? ComponentResources::text(1012) : name);
            lstUsersAndGroups->setItemData(lstUsersAndGroups->newIndex(), group.get("Key").toLong());
        }
    });
}

// Looks for the key in the item data of the parent's user list and stops at the first match. An
// empty list gives false.
bool FrmDiscussAddusers::userExists(int32_t key) const {
    bool exists = false;
    reportFailure(place("UserExists"), [&] {
        const ui::ListBox& list = *parentForm().lstUserParticipants;
        for (int i = 0; i < list.listCount() && !exists; ++i)
            exists = list.itemData(i) == key;
    });
    return exists;
}

// Groups are compared by displayed text, without regard to case: "Editors" and "EDITORS" count as
// the same group.
bool FrmDiscussAddusers::groupExists(const QString& name) const {
    bool exists = false;
    reportFailure(place("GroupExists"), [&] {
        const ui::ListBox& list = *parentForm().lstGroupParticipants;
        for (int i = 0; i < list.listCount() && !exists; ++i)
            exists = list.list(i).toUpper() == name.toUpper();
    });
    return exists;
}

// Gives 0 when the project has no Groups collection or no group of that name. Case does not matter
// in the comparison.
int32_t FrmDiscussAddusers::deletedUsersGroupKey() const {
    int32_t key = 0;
    reportFailure(place("GetDeleteGroupID"), [&] {
        const LateBound all = parentForm().project().object("Groups");
        if (!all)
            return;
        for (const LateBound& group : membersOf(all))
            if (group.get("Name").toString().toUpper() == kDeletedUsers.toUpper()) {
                key = group.get("Key").toLong();
                // Leaves only the lambda; the key found reaches the caller through the captured
                // variable.
                return;
            }
    });
    return key;
}

// The Tag is written before the window is hidden, so confirmed() already gives its answer when the
// window disappears.
void FrmDiscussAddusers::confirm() {
    reportFailure(place("cmdOK_Click"), [&] { ui::Control::setTag(this, QStringLiteral("1")); });
    hide();
    ui::doEvents(3);
}

void FrmDiscussAddusers::processCancel() {
    ui::Control::setTag(this, QStringLiteral("2"));
    hide();
}

void FrmDiscussAddusers::onActivate() { setTopMost(); }

bool FrmDiscussAddusers::onQueryUnload(UnloadMode mode) {
    if (mode != UnloadMode::ControlMenu)
        return true;
    // The close box is turned into Cancel, and returning false stops the unload, so the form and
    // its Tag stay readable. Other unload reasons go ahead.
    processCancel();
    return false;
}

// The parent is told first, while the pointer still holds it. From here on parentForm() throws.
void FrmDiscussAddusers::onUnload() {
    if (m_parent)
        m_parent->childForm = true;
    m_parent = nullptr;
}

bool FrmDiscussAddusers::onKeyUp(int keyCode, int shift) {
    // Selects every entry and returns true to mark the key as handled; other keys go to the base
    // class.
    if (keyCode == 65 && shift == 2) {
        for (int i = 0; i < lstUsersAndGroups->listCount(); ++i)
            lstUsersAndGroups->setSelected(i, true);
        return true;
    }
    return DiscussionWindow::onKeyUp(keyCode, shift);
}

}  // namespace vldiscussiongui
