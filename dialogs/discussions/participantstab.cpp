/*
 * Runs the participant lists of the discussion properties form. Clicks reach the handlers through
 * connections made in the constructor, pass a rights check and then change a list box and, for an
 * existing discussion, the matching link collection. The list boxes are the working state: an
 * entry's item data holds its key, and lookups, link calls and the key collections for a new
 * discussion read that key rather than the text. Handlers that add or remove entries then
 * recompute the buttons, and later steps overwrite earlier ones, so their order matters. Inside
 * reportFailure a return leaves only the lambda.
 */
#include "participantstab.h"

#include "application.h"
#include "enumeration.h"
#include "errorbox.h"
#include "frmdiscussproperty.h"
#include "frmuserpicker.h"
#include "listentries.h"
#include "propertypermissions.h"

#include "ui/checkbox.h"
#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/listbox.h"

#include <memory>

namespace vldiscussiongui {

namespace {

using dialogs::LateBound;

// Builds the location text handed to reportFailure: place("AddUsers") gives "frmDiscussProperty -
// AddUsers".
QString place(const char* procedure) {
    return QStringLiteral("frmDiscussProperty - ") + QLatin1String(procedure);
}

}  // namespace

LateBound keyCollection(const LateBound& project, const ui::ListBox& list) {
    const LateBound keys = project.object("NewVeltraCollection");
    // Without a collection there is nothing to fill, so the null object goes back to the caller,
    // who has to test for it.
    if (!keys)
        return keys;
    for (int i = 0; i < list.listCount(); ++i)
        keys.call("Add", int32_t(list.itemData(i)), int32_t(list.itemData(i)));
    return keys;
}

ParticipantsTab::ParticipantsTab(FrmDiscussProperty& form) : m_form(form) {
    // The form is the context object, so Qt drops these connections when the form is destroyed.
    // The lambdas capture this, so the tab has to stay alive for as long as the form can still
    // emit these signals.
    QObject::connect(form.cmdParticipantsAddUsers, &ui::CommandButton::clicked, &form, [this] { addUsers(); });
    QObject::connect(form.cmdParticipantsAddGroups, &ui::CommandButton::clicked, &form, [this] { addGroups(); });
    QObject::connect(form.cmdParticipantsRemoveUsers, &ui::CommandButton::clicked, &form, [this] { removeUsers(); });
    QObject::connect(form.cmdParticipantsRemoveGroups, &ui::CommandButton::clicked, &form, [this] { removeGroups(); });
    QObject::connect(form.lstUserParticipants, &ui::ListBox::click, &form, [this] { userListClicked(); });
    QObject::connect(form.lstGroupParticipants, &ui::ListBox::click, &form, [this] { groupListClicked(); });
    QObject::connect(form.chkRestrict, &ui::CheckBox::click, &form, [this] { restrictClicked(); });
}

bool ParticipantsTab::manages() const { return m_form.permissions().canManageDiscussion(); }

// Counts all groups of the project, including one that the picker does not offer.
int32_t ParticipantsTab::groupCount() const { return m_form.project().object("Groups").get("Count").toLong(); }

bool ParticipantsTab::userParticipantExists(int32_t userKey) const {
    const ui::ListBox& list = *m_form.lstUserParticipants;
    for (int i = 0; i < list.listCount(); ++i)
        if (list.itemData(i) == userKey)
            return true;
    return false;
}

int ParticipantsTab::activeUserCount() const {
    const LateBound& project = m_form.project();
    const LateBound groups = project.object("Groups");
    int count = 0;
    for (const LateBound& user : membersOf(project.object("Users"))) {
        // The group is looked up by the user's GroupKey. A null result means the user is in no
        // known group, and he is then left out of the count.
        const LateBound group = groups.object("Item", user.get("GroupKey").toLong(), int32_t(1));
        // Upper-casing the name makes the comparison independent of case, so "<Deleted Users>" and
        // "<deleted users>" are both excluded.
        if (group && group.get("Name").toString().toUpper() != u"<DELETED USERS>")
            ++count;
    }
    return count;
}

// Changes the list only and adds no link, even when the form shows an existing discussion.
void ParticipantsTab::addCurrentUser() {
    const int32_t me = m_form.currentUserKey();
    if (userParticipantExists(me))
        return;
    const LateBound user = m_form.project().object("Users").object("Item", me, int32_t(1));
    m_form.lstUserParticipants->addItem(userEntry(user));
    // newIndex refers to the entry added last, so it has to be read before anything else is added.
    // Without the item data userParticipantExists would not find the entry.
    m_form.lstUserParticipants->setItemData(m_form.lstUserParticipants->newIndex(), me);
}

void ParticipantsTab::addUsers() {
    reportFailure(place("cmdParticipantsAddUsers_Click"), [&] {
        // Adding users requires status 1, while the group handlers only refuse status 2.
        if (m_form.selectedStatus() != 1 || !m_form.permissions().mayChange())
            return;
        // Somebody who does not manage the discussion cannot let himself into a restricted one.
        // The null test covers a form that has no discussion yet.
        if (!manages() && m_form.discussion() && m_form.discussion().get("Restricted").toLong() == 1)
            return;
        pick(true);
        // From here on the buttons are only switched off, not on. A non-manager can add nobody but
        // himself, so once he is listed the button has no further use for him.
        if (!manages() && userParticipantExists(m_form.currentUserKey()))
            m_form.cmdParticipantsAddUsers->setEnabled(false);
        if (m_form.lstUserParticipants->listCount() == activeUserCount())
            m_form.cmdParticipantsAddUsers->setEnabled(false);
        // Goes off when one group is left unlisted: with four groups in the project, the button is
        // disabled at three entries.
        if (groupCount() == m_form.lstGroupParticipants->listCount() + 1)
            m_form.cmdParticipantsAddGroups->setEnabled(false);
        m_form.markNewDiscussionChanged();
    });
}

void ParticipantsTab::addGroups() {
    reportFailure(place("cmdParticipantsAddGroups_Click"), [&] {
        if (m_form.selectedStatus() == 2 || !m_form.permissions().mayChange() || !manages())
            return;
        pick(false);
        if (m_form.lstUserParticipants->listCount() == activeUserCount())
            m_form.cmdParticipantsAddUsers->setEnabled(false);
        if (groupCount() == m_form.lstGroupParticipants->listCount() + 1)
            m_form.cmdParticipantsAddGroups->setEnabled(false);
        m_form.markNewDiscussionChanged();
    });
}

// Shared by both Add buttons; the flag selects whether the picker shows users or groups and which
// list copyPicked fills.
void ParticipantsTab::pick(bool users) {
    // Remembers this tab before the modal picker opens, so that the form is still on it after the
    // picker closes.
    m_form.application().setPropertyTabIndex(FrmDiscussProperty::kParticipantsTab);
    m_form.childForm = true;
    auto picker = std::make_unique<FrmDiscussAddusers>(m_form);
    picker->users = users;
    picker->showModal();
    if (picker->confirmed())
        copyPicked(*picker, users);
    // The picker's list box is read by copyPicked, so the picker may be unloaded only after the
    // copy.
    picker->unload();
    picker.reset();
    // Has to follow the copy, because the result depends on whether the lists are empty.
    determineRestrictEnable();
}

void ParticipantsTab::copyPicked(const FrmDiscussAddusers& picker, bool users) {
    // This inner reportFailure handles a failed copy under its own name, so pick can still unload
    // the picker and refresh the restriction box.
    reportFailure(place(users ? "AddUsers" : "AddGroups"), [&] {
        ui::ListBox& target = users ? *m_form.lstUserParticipants : *m_form.lstGroupParticipants;
        const ui::ListBox& picked = *picker.lstUsersAndGroups;
        // A new discussion has no link collections yet. The null object makes the loop fill the
        // list alone, and the list is turned into participants later.
        const LateBound links = m_form.isNewDiscussion() ? LateBound()
                                                         : m_form.discussion().object(users ? "DiscussionUsers" : "DiscussionGroups");
        for (const int row : picked.selectedRows()) {
            const int32_t key = picked.itemData(row);
            // The link comes before the list entry: if Add fails, this row and the ones after it
            // do not appear in the list, while rows already copied stay linked and listed.
            if (links)
                links.call("Add", key);
            target.addItem(picked.list(row));
            target.setItemData(target.newIndex(), key);
        }
    });
}

bool ParticipantsTab::removeSelected(ui::ListBox& list, const char* linksName) {
    // The selection is copied before the loop, since removing entries changes the positions in the
    // list box.
    const std::vector<int> rows = list.selectedRows();
    if (list.listCount() == 0 || list.listIndex() < 0 || rows.empty())
        return false;
    const LateBound links = m_form.isNewDiscussion() ? LateBound() : m_form.discussion().object(linksName);
    // Runs from the last position to the first, so a removal does not shift rows still to be
    // handled. With rows 0 and 2 selected, row 2 goes first and row 0 is still valid; the other
    // way round, the former row 2 would have moved to position 1. This relies on selectedRows
    // being in ascending order.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        // The key is read from the entry, so the link must be deleted before the entry is removed.
        if (links)
            links.call("Delete", int32_t(list.itemData(*row)));
        list.removeItem(*row);
    }
    return true;
}

void ParticipantsTab::removeUsers() {
    reportFailure(place("cmdParticipantsRemoveUsers_Click"), [&] {
        ui::ListBox& list = *m_form.lstUserParticipants;
        // Status 2 blocks removal only in an existing discussion; in a new one the status is not
        // looked at.
        if (!m_form.permissions().mayChange() || (!m_form.isNewDiscussion() && m_form.selectedStatus() == 2))
            return;
        const std::vector<int> rows = list.selectedRows();
        // The size test comes first, so front() is not reached when nothing is selected.
        const bool ownEntryAlone = rows.size() == 1 && list.itemData(rows.front()) == m_form.currentUserKey();
        if (!manages() && !ownEntryAlone)
            return;
        // m_ownEntrySelected was set by the last click in the list. It has to be cleared here,
        // because the entry it described is gone.
        if (removeSelected(list, "DiscussionUsers") && m_ownEntrySelected) {
            m_ownEntrySelected = false;
            m_form.cmdParticipantsRemoveUsers->setEnabled(false);
        }
        // Runs before the non-manager rule below, since it sets Add Users from the list size alone
        // and would otherwise undo that rule.
        evaluateAddButtons();
        determineRestrictEnable();
        if (list.listIndex() < 0 || list.listCount() == 0 || !list.isSelected(list.listIndex()))
            m_form.cmdParticipantsRemoveUsers->setEnabled(false);
        // Narrows the result for a non-manager: after removing himself he may join again, but
        // while he is listed the button stays off.
        if (!manages())
            m_form.cmdParticipantsAddUsers->setEnabled(!userParticipantExists(m_form.currentUserKey()));
        m_form.markNewDiscussionChanged();
    });
}

void ParticipantsTab::removeGroups() {
    reportFailure(place("cmdParticipantsRemoveGroups_Click"), [&] {
        if (m_form.selectedStatus() == 2 || !m_form.permissions().mayChange() || !manages())
            return;
        ui::ListBox& list = *m_form.lstGroupParticipants;
        removeSelected(list, "DiscussionGroups");
        evaluateAddButtons();
        determineRestrictEnable();
        if (list.listIndex() < 0) {
            m_form.cmdParticipantsRemoveGroups->setEnabled(false);
        } else if (list.listCount() == 0) {
            m_form.cmdParticipantsRemoveGroups->setEnabled(false);
            if (m_form.project().object("Users").get("Count").toLong() >= 1 && !m_form.cmdParticipantsAddGroups->isEnabled())
                m_form.cmdParticipantsAddGroups->setEnabled(true);
        } else if (!list.isSelected(list.listIndex())) {
            m_form.cmdParticipantsRemoveGroups->setEnabled(false);
        }
        m_form.markNewDiscussionChanged();
    });
}

void ParticipantsTab::userListClicked() {
    reportFailure(place("lstUserParticipants_Click"), [&] {
        if (!m_form.permissions().mayChange())
            return;
        ui::ListBox& list = *m_form.lstUserParticipants;
        ui::CommandButton& remove = *m_form.cmdParticipantsRemoveUsers;
        if (list.listIndex() >= 0) {
            // Both conditions are needed: with two entries selected, the current row may be the
            // user's own although another entry would be removed as well.
            m_ownEntrySelected = list.selCount() == 1 && list.itemData(list.listIndex()) == m_form.currentUserKey();
            remove.setEnabled(m_ownEntrySelected);
            if (manages())
                remove.setEnabled(true);
        }
        // Comes last so that it overrides the manager's right: nothing can be removed from an
        // existing discussion with status 2.
        if (!m_form.isNewDiscussion() && m_form.discussion() && m_form.discussion().get("Status").toLong() == 2)
            remove.setEnabled(false);
    });
}

void ParticipantsTab::groupListClicked() {
    reportFailure(place("lstGroupParticipants_Click"), [&] {
        if (m_form.lstGroupParticipants->listIndex() >= 0 && manages() && m_form.permissions().mayChange())
            m_form.cmdParticipantsRemoveGroups->setEnabled(true);
    });
}

void ParticipantsTab::restrictClicked() {
    reportFailure(place("chkRestrict_Click"), [&] {
        // A restriction is not written while nobody takes part. This also covers the box being
        // unchecked by determineRestrictEnable when both lists are empty.
        if (m_form.lstUserParticipants->listCount() == 0 && m_form.lstGroupParticipants->listCount() == 0)
            return;
        // settingItem keeps changes made while it is set from being written back. For a new
        // discussion the choice stays in the box, where restriction() reads it.
        if (m_form.settingItem || m_form.isNewDiscussion() || !m_form.discussion())
            return;
        m_form.discussion().let("Restricted", restriction());
    });
}

void ParticipantsTab::evaluateAddButtons() {
    const LateBound& project = m_form.project();
    // In a read-only project both Add buttons keep the state they have.
    if (project.get("IsOpenedReadOnly").toBool())
        return;
    if (const LateBound groups = project.object("Groups")) {
        if (m_form.lstGroupParticipants->listCount() == groups.get("Count").toLong())
            m_form.cmdParticipantsAddGroups->setEnabled(false);
        else if (!m_form.isNewDiscussion())
            m_form.cmdParticipantsAddGroups->setEnabled(project.get("IsCurrentUserAdmin").toBool());
    }
    if (const LateBound users = project.object("Users"))
        m_form.cmdParticipantsAddUsers->setEnabled(m_form.lstUserParticipants->listCount() != users.get("Count").toLong());
}

void ParticipantsTab::determineRestrictEnable() {
    reportFailure(place("DetermineRestrictEnable"), [&] {
        bool enabled = true;
        // Unchecking the box with both lists empty makes restriction() return 2, so a new
        // discussion cannot be restricted to nobody.
        if (m_form.lstUserParticipants->listCount() == 0 && m_form.lstGroupParticipants->listCount() == 0) {
            m_form.chkRestrict->setValue(0);
            enabled = false;
        }
        if (!m_form.isNewDiscussion()) {
            const LateBound& project = m_form.project();
            const bool admin = project.get("IsCurrentUserAdmin").toBool();
            if (m_form.discussion().get("IsCurrentUserParticipant").toBool())
                enabled = m_form.discussion().get("AuthorKey").toLong() == m_form.currentUserKey() || admin;
            else
                enabled = admin;
        }
        m_form.chkRestrict->setEnabled(enabled);
    });
}

int32_t ParticipantsTab::restriction() const { return m_form.chkRestrict->value() == 1 ? 1 : 2; }

LateBound ParticipantsTab::discussionUsers() const {
    LateBound keys;
    // The result is assigned only when the whole collection has been built, so a failure halfway
    // yields a null object rather than a partial set of keys.
    reportFailure(place("GetDiscussionUsers"), [&] { keys = keyCollection(m_form.project(), *m_form.lstUserParticipants); });
    return keys;
}

LateBound ParticipantsTab::discussionGroups() const {
    LateBound keys;
    reportFailure(place("GetDiscussionGroups"), [&] { keys = keyCollection(m_form.project(), *m_form.lstGroupParticipants); });
    return keys;
}

}  // namespace vldiscussiongui
