/*
 * Shows a requirement's children and offers a parent list that doubles as a menu: "none", "choose
 * parent" and, as an optional third entry, the parent. Choosing the second entry opens the
 * requirement browser and puts the result in third place, where the entry's kept value and the
 * window's m.parentChanged record it. The model is not changed at that point: chosenParentKey()
 * hands out the recorded key and addChildrenRequirement() assigns the parent. m_settingParentList
 * must be set while code changes the list, because such changes raise the same click as the user.
 */
#include "requirements/hierarchytab.h"

#include "requirements/component.h"
#include "requirements/frmvozovaperty.h"
#include "requirements/picker/frmreqbrowser.h"
#include "requirements/picker/reqbrowser.h"
#include "requirements/picker/requirementlistquery.h"
#include "utilities/objectmodel.h"
#include "requirements/vozovaperty.h"

#include "com/error.h"
#include "ui/combobox.h"
#include "ui/control.h"
#include "ui/frame.h"
#include "ui/listbox.h"
#include "ui/msgboxstyle.h"
#include "ui/pane.h"
#include "utilities/currenterror.h"
#include "vlguiservices/idialog.h"

namespace vlrequirementgui {

namespace {

constexpr int32_t kNoParent = 16103;
constexpr int32_t kChooseParent = 16104;
constexpr int32_t kRequirementTitle = 16621;

// Kept values of the parent list's first two entries; the parent's entry
// comes third.
constexpr int32_t kNoParentMarker = 0;
constexpr int32_t kChooseParentMarker = 1;
// The row and not the kept value identifies the parent, since a requirement key of 1 would look
// just like the "choose" marker.
constexpr int kParentEntry = 2;

// The weights the hierarchy is read with.
constexpr int32_t kNoWeight = 0;
constexpr int32_t kParentFetchWeight = 2;

// A requirement without a name is shown by its text, so the entry is more than a bare tag and
// colon.
QString entryText(const dialogs::LateBound& requirement) {
    const QString name = requirement.get("Name").toString();
    return requirement.get("Tag", 2).toString() + QStringLiteral(": ") +
           (name.isEmpty() ? requirement.get("Text").toString() : name);
}

// The result may be empty, and both callers test it before use.
dialogs::LateBound requirementOfProject(const dialogs::LateBound& project, int32_t key) {
    return dialogs::LateBound::of(project.call("GetRequirement", key, dialogs::lookup::kRequirementByKey, kParentFetchWeight, 0));
}

// Sets a flag for a scope, also when it ends by an error.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : m_flag(flag), m_old(flag) { m_flag = true; }
    // Restores the former value, so scopes can nest: an inner one ends without lifting the outer
    // one's protection.
    ~FlagScope() { m_flag = m_old; }

private:
    bool& m_flag;
    bool m_old;
};

}  // namespace

// Connected after design(), which creates the list that the handler reads.
HierarchyTab::HierarchyTab(FrmVozOvaperty& window, ui::Pane& pane) : QObject(&window), m_window(window) {
    design(pane);
    connect(cmbParent, &ui::ComboBox::click, this, &HierarchyTab::onParentClick);
}

void HierarchyTab::design(ui::Pane& pane) {
    fraParent = m_window.add<ui::Frame>(QStringLiteral("fraParent"), {120, 90, 6360, 795}, &pane);
    fraParent->setCaption(QStringLiteral("&Parent"));
    ui::Control::setTag(fraParent, QStringLiteral("16514"));
    cmbParent = m_window.add<ui::ComboBox>(QStringLiteral("cmbParent"), {120, 315, 6120, 315}, fraParent,
                                           ui::ComboBox::Style::DropDownList);
    // The list is given its two fixed entries at once, so the row numbers hold before
    // resetParentList() puts the resource texts in their place.
    const FlagScope setting(m_settingParentList);
    cmbParent->addItem(QStringLiteral("<none>"), kNoParentMarker);
    cmbParent->addItem(QStringLiteral("<choose parent...>"), kChooseParentMarker);
    fraChildren = m_window.add<ui::Frame>(QStringLiteral("fraChildren"), {120, 975, 6360, 2055}, &pane);
    fraChildren->setCaption(QStringLiteral("&Children"));
    ui::Control::setTag(fraChildren, QStringLiteral("16515"));
    lstChildren = m_window.add<ui::ListBox>(QStringLiteral("lstChildren"), {120, 270, 6120, 1665}, fraChildren);
}

// A requirement kept in a document, or a read-only tab, offers no parent choice whatever the
// rights. Otherwise either right, to create or to change, is enough.
void HierarchyTab::populate() {
    displayChildren();
    const dialogs::LateBound requirement = m_window.owner().requirement();
    if (m_readOnly || requirement.get("IsDocBased").toBool())
        cmbParent->setEnabled(false);
    else
        cmbParent->setEnabled(requirement.call("IsPermitted", dialogs::rights::kCreate).toBool() ||
                              requirement.call("IsPermitted", dialogs::rights::kChange).toBool());
}

// Dropping all entries also removes a former parent, so the next entry added lands in row 2, where
// the parent is expected.
void HierarchyTab::resetParentList() {
    cmbParent->clear();
    cmbParent->addItem(resourceText(kNoParent), kNoParentMarker);
    cmbParent->addItem(resourceText(kChooseParent), kChooseParentMarker);
}

// Expects a list just reset and the caller's flag set, because selecting the entry raises a click.
// The kept value is the key for a newly chosen parent and the "none" marker for one that is merely
// displayed.
void HierarchyTab::addParentEntry(const dialogs::LateBound& parent, int32_t keptValue) {
    const int index = cmbParent->addItem(entryText(parent), keptValue);
    cmbParent->setListIndex(index);
}

// Fills both lists from the model and discards a pending parent choice. Errors are reported here
// and not passed on.
void HierarchyTab::displayChildren() {
    const FlagScope setting(m_settingParentList);
    try {
        lstChildren->clear();
        const dialogs::LateBound requirement = m_window.owner().requirement();
        // Without a requirement the children are already cleared, while the parent list keeps what
        // it had.
        if (!requirement)
            return;
        if (const dialogs::LateBound children = requirement.object("Children")) {
            const int32_t n = children.get("Count").toLong();
            for (int32_t position = 1; position <= n; ++position) {
                const dialogs::LateBound link = children.object("Item", position, dialogs::lookup::kRelationshipByPosition);
                if (!link)
                    continue;
                // The requirement is the source of these links, so the child is found at the
                // destination end.
                const dialogs::LateBound child = link.object("DestinationRequirement", kNoWeight);
                const int row = lstChildren->addItem(entryText(child));
                lstChildren->setItemData(row, child.get("Key").toLong());
            }
        }
        resetParentList();
        // "None" is selected first and stays so unless a parent is found below.
        cmbParent->setListIndex(0);
        m_window.m.parentChanged = false;
        com::Variant count(kNoWeight);
        if (requirement.call("HasParent", com::Variant::byRef(count)).toBool()) {
            const dialogs::LateBound parent = requirement.object("Parent", kNoWeight)
                                                  .object("RelatedRequirement", requirement.ptr(), kNoWeight);
            // The existing parent needs no assignment, so its key is not kept; parentChanged is
            // false as well.
            addParentEntry(parent, kNoParentMarker);
        }
    } catch (...) {
        m_window.reportError(QStringLiteral("DisplayChildren"));
    }
}

// Reacts to the "choose" entry alone, and only when the click comes from the user.
void HierarchyTab::onParentClick() {
    if (m_settingParentList)
        return;
    const int index = cmbParent->listIndex();
    // "No parent" and the parent's entry write nothing.
    if (index < 0 || index >= kParentEntry || cmbParent->itemData(index) != kChooseParentMarker)
        return;
    // Set for the whole choice, because chooseParent() rebuilds the list and selects the new
    // entry, which would otherwise come back here as a click.
    const FlagScope setting(m_settingParentList);
    try {
        chooseParent();
    } catch (...) {
        m_window.reportError(QStringLiteral("frmVozOvaperty - cmbParent_Click"));
    }
}

void HierarchyTab::chooseParent() {
    VozOvaperty& owner = m_window.owner();
    const dialogs::LateBound requirement = owner.requirement();
    // A new requirement before its type was chosen has no parent to choose.
    if (!requirement)
        return;
    m_window.m.skipActivate = true;
    // The browser is obtained unshown, so that filter, type and caption can be set before Show
    // displays it.
    const dialogs::LateBound picker = dialogs::LateBound::of(
        dialogs::LateBound(owner.application())
            .call("DisplayBrowser", owner.projectObject(), vlguiservices::display::kUnshown,
                  vlguiservices::display::kReadOnly));
    if (!picker)
        return;
    // Keeps the requirement itself out of the offered parents: for key 12 the condition ends in
    // "VLREQUIREMENTS.ID <> 12".
    picker.let("AdditionalCriteria", QStringLiteral("AND ") + QString::fromUtf16(picker::kTableMarker) +
                                         QStringLiteral("VLREQUIREMENTS.ID <> ") +
                                         QString::number(requirement.get("Key").toLong()));
    // The parent is chosen among requirements of the same type that are kept in the database.
    picker.set("ReqType", requirement.object("ReqType").ptr());
    picker.let("DBOnly", true);
    // Type and location stay as set.
    if (const com::Ptr<picker::ReqBrowser> browser = picker.ptr().query<picker::ReqBrowser>()) {
        browser->browserForm().cmbLocation->setEnabled(false);
        browser->browserForm().cmbReqsOfType->setEnabled(false);
    }
    picker.let("Multiselect", int32_t(picker::MultiSelectOption::SingleSelect));
    picker.let("Caption", QStringLiteral("Select a Requirement"));
    picker.call("Show", true);

    const com::Variant keys = picker.get("RequirementKeys");
    // Without an array or with an empty one nothing was chosen, and the recorded parent stays as
    // it is.
    if (!keys.isArray() || keys.toArray().elementCount() == 0)
        return;
    // Several chosen: the first one (row 0, column 0).
    const int32_t key = keys.toArray().elementValue(0).toLong();
    const dialogs::LateBound parent = requirementOfProject(owner.project(), key);
    if (!parent)
        return;
    // The list is rebuilt only once the parent has been read, so a missing requirement leaves the
    // entries intact.
    resetParentList();
    addParentEntry(parent, parent.get("Key").toLong());
    m_window.m.parentChanged = true;
}

// Both conditions are needed. If a parent was chosen and the user then selects "none",
// parentChanged is still true but the row is 0, so no key is given out.
std::optional<int32_t> HierarchyTab::chosenParentKey() const {
    // The markers of the first two entries are not requirement keys.
    if (!m_window.m.parentChanged || cmbParent->listIndex() != kParentEntry)
        return std::nullopt;
    return cmbParent->itemData(kParentEntry);
}

// Gives true when the parent is turned down before the assignment: it is the requirement itself or
// it no longer exists. False covers the other outcomes, among them a missing requirement and an
// assignment that was refused with a message, so it does not prove that a parent was set.
bool HierarchyTab::addChildrenRequirement(int32_t parentKey) {
    bool failed = false;
    try {
        VozOvaperty& owner = m_window.owner();
        const dialogs::LateBound requirement = owner.requirement();
        if (!requirement)
            return false;
        if (requirement.get("Key").toLong() == parentKey) {
            // Set before the message, so that an error while showing it still returns true.
            failed = true;
            m_window.messageBoxKeepingRows(QStringLiteral("A requirement cannot be its own parent"),
                                           ui::msgbox::Information, resourceText(kRequirementTitle));
            return true;
        }
        const dialogs::LateBound parent = requirementOfProject(owner.project(), parentKey);
        if (!parent) {
            m_window.messageBoxKeepingRows(QStringLiteral("The chosen parent requirement no longer exists."),
                                           ui::msgbox::Information, resourceText(kRequirementTitle));
            return true;
        }
        // A refusal by the model is shown to the user in its own words, separately from the outer
        // handler that reports unexpected errors.
        try {
            requirement.call("AssignParent", parent.get("Key"), dialogs::lookup::kRequirementByKey);
        } catch (...) {
            const com::Error error = dialogs::currentError();
            m_window.messageBoxKeepingRows(error.description(), ui::msgbox::Information, resourceText(kRequirementTitle));
        }
        return false;
    } catch (...) {
        m_window.reportError(QStringLiteral("AddChildrenRequirement"));
        return failed;
    }
}

// The flag is remembered because populate() decides about the list again later and would otherwise
// enable it by rights alone.
void HierarchyTab::applyReadOnly(bool readOnly) {
    m_readOnly = readOnly;
    // A click raised by this selection does nothing, as the first entry is not the "choose" entry.
    if (cmbParent->listCount() > 0)
        cmbParent->setListIndex(0);
    // Only switches the list off; turning it on is left to populate(), which knows the rights.
    if (readOnly)
        cmbParent->setEnabled(false);
}

}  // namespace vlrequirementgui
