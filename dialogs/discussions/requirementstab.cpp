/*
 * Keeps the list box of requirements and, for an existing discussion, its DiscussionRequirements
 * links in step. The item data of a row holds the requirement's key; the methods work from that,
 * and the row text is for display. Picked keys go from add() to rebuildList(), which queries
 * picked and listed keys together and fills the list again, while remove() works on the selected
 * rows. properties() and refreshEntries() compare name and text around a Refresh call to decide
 * whether a row must be rendered again. For a new discussion there are no links to change, so the
 * list alone holds the state until discussionRequirements() reads it.
 */
#include "requirementstab.h"

#include "discussionlog.h"

#include "application.h"
#include "componentresources.h"
#include "errorbox.h"
#include "frmdiscussproperty.h"
#include "listentries.h"
#include "utilities/objectmodel.h"
#include "participantstab.h"
#include "propertypermissions.h"
#include "requirementkeys.h"
#include "requirementpicker.h"

#include "com/error.h"
#include "ui/commandbutton.h"
#include "ui/doevents.h"
#include "ui/listbox.h"
#include "ui/mousepointer.h"
#include "ui/msgboxstyle.h"

#include <unordered_set>

namespace vldiscussiongui {

namespace {

using dialogs::LateBound;

QString place(const char* procedure) {
    return QStringLiteral("frmDiscussProperty - ") + QLatin1String(procedure);
}

// Runs one step whose failure is ignored; the log says why.
template <class F>
void ignoringFailure(F&& step) {
    passingOver(place("Requirements"), std::forward<F>(step));
}

// Scans the links by position, counting from 1. With 2 as its second argument Item gives a key
// that can be compared directly. rebuildList calls this for each row, so its cost grows with rows
// times links.
bool isLinked(const LateBound& links, int32_t key) {
    const int32_t count = links.get("Count").toLong();
    for (int32_t i = 1; i <= count; ++i)
        if (links.get("Item", int16_t(i), int32_t(2)).toLong() == key)
            return true;
    return false;
}

LateBound requirementOf(const LateBound& project, int32_t key) {
    return project.object("GetRequirement", key, int32_t(1), int32_t(1), int32_t(0));
}

}  // namespace

RequirementsTab::RequirementsTab(FrmDiscussProperty& form) : m_form(form) {
    QObject::connect(form.cmdRequirementsAdd, &ui::CommandButton::clicked, &form, [this] { add(); });
    QObject::connect(form.cmdRequirementsRemove, &ui::CommandButton::clicked, &form, [this] { remove(); });
    QObject::connect(form.cmdRequirementProperities, &ui::CommandButton::clicked, &form, [this] { properties(); });
    QObject::connect(form.lstRequirements, &ui::ListBox::click, &form, [this] { listClicked(); });
}

// Status 2 bars editing of an existing discussion. The order of the tests matters: Status is read
// only after the new-discussion case and a form without a discussion have been ruled out.
bool RequirementsTab::mayEdit() const {
    if (!m_form.permissions().mayChange() || !m_form.permissions().canManageDiscussion())
        return false;
    return m_form.isNewDiscussion() || !m_form.discussion() || m_form.discussion().get("Status").toLong() != 2;
}

void RequirementsTab::rebuildList(const std::vector<int32_t>& pickedKeys) {
    ui::ListBox& list = *m_form.lstRequirements;
    std::vector<int32_t> listed;
    for (int i = 0; i < list.listCount(); ++i)
        listed.push_back(list.itemData(i));
    std::vector<int32_t> keys;
    std::unordered_set<int32_t> seen;
    // Picked keys go first and repeats are dropped: picked 7, 9 and listed 9, 4 give 7, 9, 4.
    // Without this a requirement picked again would be queried twice.
    for (const std::vector<int32_t>* part : {&pickedKeys, static_cast<const std::vector<int32_t>*>(&listed)})
        for (const int32_t key : *part)
            if (seen.insert(key).second)
                keys.push_back(key);
    if (keys.empty())
        return;
    // The query runs before the list is cleared, so that a failure in it leaves the old rows
    // standing.
    const std::vector<LateBound> requirements = requirementsOfKeys(m_form.project(), keys);
    list.clear();
    const LateBound links = m_form.isNewDiscussion() ? LateBound() : m_form.discussion().object("DiscussionRequirements");
    std::unordered_set<int32_t> kept;
    for (const LateBound& requirement : requirements) {
        const int32_t key = requirement.get("Key").toLong();
        // A key that comes back twice gets one row. The set is also used after the loop, to tell
        // which of the old rows were not found again.
        if (!kept.insert(key).second)
            continue;
        list.addItem(requirementEntry(requirement));
        list.setItemData(list.newIndex(), key);
        if (links && !isLinked(links, key)) {
            try {
                links.call("Add", key);
            } catch (const com::Error& e) {
                // This error means that the wanted link is there already, so the loop goes on;
                // another error leaves the list part filled and goes up to add().
                if (e.number() != dialogs::objectmodel::kAlreadyLinked)
                    throw;
            }
        }
    }
    // A requirement the query no longer finds leaves the list; so does its link.
    if (links)
        for (const int32_t key : listed)
            if (!kept.contains(key))
                links.call("Delete", key);
    m_form.markNewDiscussionChanged();
}

void RequirementsTab::add() {
    // This looks at the status chosen in the window, mayEdit() at the one the discussion object
    // holds. Either being 2 stops the add.
    if (m_form.selectedStatus() == 2)
        return;
    LateBound picker;
    try {
        if (!mayEdit())
            return;
        picker = openRequirementPicker(m_form.project());
        if (picker) {
            picker.let("Multiselect", int32_t(2));
            picker.let("Caption", ComponentResources::text(1008));
            // The window takes no input while the picker is up. The keys are read after Show has
            // returned, and no keys means that list and links stay untouched.
            m_form.setEnabled(false);
            picker.call("Show");
            m_form.setEnabled(true);
            m_form.activateWindow();
            const std::vector<int32_t> picked = pickedRequirementKeys(picker.get("RequirementKeys"));
            if (!picked.empty()) {
                m_form.setMousePointer(ui::MousePointer::Hourglass);
                rebuildList(picked);
            }
        }
    } catch (const com::Error& e) {
        // The failure may have come while the picker was up, so the window is enabled again first.
        // Only a refused link gives a message; other failures just end the add.
        m_form.setEnabled(true);
        if (e.number() == dialogs::objectmodel::kLinkRefused)
            m_form.messageBox(e.description(), ui::msgbox::Information, m_form.application().messageTitle());
    } catch (...) {
        m_form.setEnabled(true);
    }
    // Reached after success and after a caught failure, so the hourglass does not stay. The early
    // returns above come before it is set.
    m_form.setMousePointer(ui::MousePointer::Default);
    ui::doEvents();
}

void RequirementsTab::remove() {
    reportFailure(place("cmdRequirementsRemove_Click"), [&] {
        ui::ListBox& list = *m_form.lstRequirements;
        const std::vector<int> rows = list.selectedRows();
        if (mayEdit() && list.listCount() > 0 && list.listIndex() >= 0 && !rows.empty()) {
            const LateBound links = m_form.isNewDiscussion() ? LateBound() : m_form.discussion().object("DiscussionRequirements");
            // Rows go from the last to the first, because removing one moves up those below it.
            // With rows 0 and 2 selected, taking 0 first would make 2 mean the former row 3.
            for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
                // The link goes before the row: if Delete fails, the entry is still listed.
                if (links)
                    links.call("Delete", int32_t(list.itemData(*row)));
                list.removeItem(*row);
            }
            m_form.markNewDiscussionChanged();
        }
        list.setFocus();
        disableButtonsWithoutSelection();
    });
}

void RequirementsTab::disableButtonsWithoutSelection() {
    const ui::ListBox& list = *m_form.lstRequirements;
    // The focused row need not be a selected one, so both are tested. This method only disables;
    // listClicked() is where the buttons are enabled again.
    if (list.listIndex() < 0 || list.listCount() == 0 || !list.isSelected(list.listIndex())) {
        m_form.cmdRequirementProperities->setEnabled(false);
        m_form.cmdRequirementsRemove->setEnabled(false);
    }
}

void RequirementsTab::properties() {
    ui::ListBox& list = *m_form.lstRequirements;
    const int focused = list.listIndex();
    if (list.listCount() > 0 && focused >= 0) {
        const int32_t key = list.itemData(focused);
        LateBound requirement;
        QString name, text;
        m_form.setEnabled(false);
        // Name and text as they are before the dialog, to be compared with those after it. Each
        // step here is guarded by itself, so that a failing one cannot keep the window from being
        // enabled again.
        ignoringFailure([&] {
            requirement = requirementOf(m_form.project(), key);
            name = requirement.get("Name").toString();
            text = requirement.get("Text").toString();
        });
        ignoringFailure([&] { m_form.application().guiApp().call("DisplayRequirement", key, int32_t(m_form.hwnd())); });
        m_form.setEnabled(true);
        m_form.activateWindow();
        bool changed = false;
        // If the refresh or a read fails, the flag stays false and the entry is treated as
        // unchanged.
        ignoringFailure([&] {
            requirement.call("Refresh", int32_t(1));
            changed = requirement.get("Name").toString() != name || requirement.get("Text").toString() != text;
        });
        ignoringFailure([&] {
            if (changed) {
                // The changed entry is taken out and added anew, so its row number may differ.
                // Key, focus and selection belonged to the old row and are set again through
                // newIndex().
                list.removeItem(focused);
                list.addItem(requirementEntry(requirement));
                list.setItemData(list.newIndex(), key);
                list.setListIndex(list.newIndex());
                list.setSelected(list.newIndex(), true);
            } else {
                list.setSelected(focused, true);
            }
        });
    }
    ignoringFailure([&] { disableButtonsWithoutSelection(); });
}

void RequirementsTab::listClicked() {
    reportFailure(place("lstRequirements_Click"), [&] {
        const ui::ListBox& list = *m_form.lstRequirements;
        if (list.listIndex() < 0)
            return;
        if (m_form.permissions().canManageDiscussion() && m_form.permissions().mayChange())
            m_form.cmdRequirementsRemove->setEnabled(m_form.isNewDiscussion() || m_form.discussion().get("Status").toLong() != 2);
        // Two or more selected rows disable Properties, since it handles just the focused entry.
        m_form.cmdRequirementProperities->setEnabled(list.selCount() <= 1);
    });
}

void RequirementsTab::refreshEntries() {
    ui::ListBox& list = *m_form.lstRequirements;
    const int count = list.listCount();
    for (int i = 0; i < count; ++i) {
        const int32_t key = list.itemData(i);
        const LateBound requirement = requirementOf(m_form.project(), key);
        if (!requirement)
            continue;
        // The old values must be read before Refresh, which may replace them in the same object.
        const QString name = requirement.get("Name").toString();
        const QString text = requirement.get("Text").toString();
        requirement.call("Refresh", int32_t(1));
        if (requirement.get("Name").toString() == name && requirement.get("Text").toString() == text)
            continue;
        // The entry goes back in at the same index, so the count taken before the loop stays right
        // and no row is skipped. The new row has to be given its key again.
        list.removeItem(i);
        list.addItem(requirementEntry(requirement), i);
        list.setItemData(i, key);
    }
}

LateBound RequirementsTab::discussionRequirements() const {
    LateBound keys;
    reportFailure(place("GetDiscussionRequirements"), [&] { keys = keyCollection(m_form.project(), *m_form.lstRequirements); });
    return keys;
}

}  // namespace vldiscussiongui
