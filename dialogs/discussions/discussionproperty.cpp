/*
 * Drives the dialog that shows one discussion or takes the entries for a new one. It owns the form
 * and reaches it through propertyForm(), which builds or reloads it on demand; the tab objects and
 * the discussion collection are likewise made when first needed and then kept. Setting the object
 * fills the controls and then passes the discussion to the form, and ownShow picks a tab before
 * showing it. The list boxes carry the keys of users, groups and requirements as item data, and
 * for a new discussion this item data is what the duplicate check reads.
 */
#include "discussionproperty.h"

#include "dateformats.h"
#include "errorbox.h"
#include "frmdiscussproperty.h"
#include "guitools.h"
#include "listentries.h"
#include "propertytab.h"
#include "requirementkeys.h"
#include "tabs.h"

#include "com/safearray.h"
#include "ui/checkbox.h"
#include "ui/combobox.h"
#include "ui/label.h"
#include "ui/listbox.h"
#include "ui/tabcontrol.h"
#include "ui/textbox.h"

namespace vldiscussiongui {

namespace {
using dialogs::LateBound;
using vlguiservices::display::kNewObject;
using vlguiservices::display::kReadOnly;
}  // namespace

// The form is created before the tabs are loaded, so it already exists when loadTabs runs.
DiscussionProperty::DiscussionProperty() {
    propertyForm();
    m_tabs = com::makeObject<Tabs>(*this);
    m_tabs->loadTabs();
}

// The form was given a pointer to this object, so it is unloaded and destroyed first, while the
// tabs and the discussions are still there.
DiscussionProperty::~DiscussionProperty() {
    if (m_form) {
        m_form->unload(ui::Form::UnloadMode::Code);
        m_form.reset();
    }
    m_tabs = {};
    m_discussions = {};
    releaseReferences();
}

// Covers three states: no form yet, a form that was unloaded, and a loaded one. A reload keeps the
// same form object, so it is neither given its dialog nor centered again. On the first pass load()
// runs before setVlDialog, so code run by that load cannot count on the dialog being set.
FrmDiscussProperty& DiscussionProperty::propertyForm() const {
    if (!m_form) {
        m_form = std::make_unique<FrmDiscussProperty>();
        m_form->load();
        m_form->setVlDialog(const_cast<DiscussionProperty*>(this));
        GUITools::centerForm(*m_form);
    } else if (!m_form->isLoaded()) {
        m_form->load();
    }
    return *m_form;
}

ui::Form& DiscussionProperty::window() const { return propertyForm(); }

// The member is set before loadTabs runs, so a call back into tabs() during loading gets this
// object and does not start a second one.
com::Ptr<Tabs> DiscussionProperty::tabs() {
    if (!m_tabs) {
        m_tabs = com::makeObject<Tabs>(*this);
        m_tabs->loadTabs();
    }
    return m_tabs;
}

// The project is asked once and the answer kept; a null answer is not remembered, so the next call
// asks again.
com::Ptr<com::Dispatchable> DiscussionProperty::discussions() {
    if (!m_discussions)
        m_discussions = project().object("GetDiscussions", int32_t(1), int32_t(1)).ptr();
    return m_discussions;
}

// The controls are filled first, while settingItem is raised, and only then does the form receive
// the discussion.
void DiscussionProperty::onVeiObjectSet() {
    populateDiscussionPropertyDialog();
    propertyForm().setDiscussion(LateBound(veiObject()));
}

void DiscussionProperty::ownShow(bool onTop) {
    setCurrentTab();
    FrmDiscussProperty& form = propertyForm();
    if (onTop)
        form.setTopMost();
    else
        form.setNotTopMost();
    form.showAndWait();
}

// Selects the first visible tab, counting from 0: with tab 0 hidden and tab 1 visible it selects
// 1. If none is visible, the current tab stays as it is. The return leaves only the lambda.
void DiscussionProperty::setCurrentTab() {
    reportFailure(QStringLiteral("SetCurrentTab"), [&] {
        ui::TabControl& tabs = *propertyForm().vsTab1;
        for (int i = 0; i < tabs.tabCount(); ++i)
            if (tabs.isTabVisible(i)) {
                tabs.setCurrentTab(i);
                return;
            }
    });
}

// A display type outside 1 to 3 leaves the tabs untouched. Within the range each tab is set
// explicitly, so a type other than kReadOnly also lifts an earlier read-only state. Tab items are
// counted from 1.
void DiscussionProperty::setTabsDisplayType() {
    reportFailure(QStringLiteral("SetTabsDisplayType"), [&] {
        const int32_t type = displayType();
        if (type < 1 || type > 3)
            return;
        const com::Ptr<Tabs> all = tabs();
        for (int32_t i = 1; i <= all->count(); ++i)
            all->item(com::Variant(i))->setReadOnly(type == kReadOnly);
    });
}

// An empty variant or a read-only dialog ends the call quietly, whereas a value that is no array
// raises a type mismatch inside the reported step. Keys for which the project returns no
// requirement are skipped, and the rest go on.
void DiscussionProperty::addRequirements(const com::Variant& requirementKeys) {
    if (requirementKeys.value().isEmpty() || displayType() == kReadOnly)
        return;
    reportFailure(QStringLiteral("frmDiscussProperty - AddRequirements"), [&] {
        if (!requirementKeys.value().isArray())
            throw com::Error(com::kErrTypeMismatch);
        FrmDiscussProperty& form = propertyForm();
        for (const int32_t key : pickedRequirementKeys(requirementKeys)) {
            const LateBound requirement = project().object("GetRequirement", key, int32_t(1), int32_t(1), int32_t(0));
            if (!requirement)
                continue;
            const int32_t requirementKey = requirement.get("Key").toLong();
            // For a new discussion this also catches a key picked twice in one call, since the
            // first one is already in the list box: keys 5 and 5 add one entry.
            if (isRequirementPresent(requirementKey))
                continue;
            form.lstRequirements->addItem(requirementEntry(requirement));
            form.lstRequirements->setItemData(form.lstRequirements->newIndex(), requirementKey);
            // A new discussion keeps its picks in the list box alone; for any other the link is
            // also added to the discussion right away.
            if (displayType() != kNewObject) {
                com::Variant result;
                LateBound(veiObject()).object("DiscussionRequirements").call("Add", requirementKey, com::Variant::byRef(result));
            }
        }
    });
}

// Looks in the list box for a new discussion and in the discussion's own links otherwise, matching
// the two places where addRequirements puts a key. A missing discussion or link collection counts
// as not present. List box entries are counted from 0, links from 1.
bool DiscussionProperty::isRequirementPresent(int32_t key) {
    bool present = false;
    reportFailure(QStringLiteral("frmDiscussProperty - IsRequirementPresent"), [&] {
        if (displayType() == kNewObject) {
            const ui::ListBox& list = *propertyForm().lstRequirements;
            for (int i = 0; i < list.listCount() && !present; ++i)
                present = list.itemData(i) == key;
            return;
        }
        const LateBound discussion(veiObject());
        if (!discussion)
            return;
        const LateBound links = discussion.object("DiscussionRequirements");
        if (!links)
            return;
        const int32_t count = links.get("Count").toLong();
        for (int32_t i = 1; i <= count && !present; ++i)
            present = links.get("Item", int16_t(i), int32_t(2)).toLong() == key;
    });
    return present;
}

void DiscussionProperty::populateDiscussionPropertyDialog() {
    const LateBound discussion(veiObject());
    if (!discussion)
        return;
    FrmDiscussProperty& form = propertyForm();
    // The flag stays raised while the controls are filled and is lowered after the reported block,
    // not as its last step, so leaving the lambda early would not skip it.
    form.settingItem = true;
    reportFailure(QStringLiteral("modDiscuss - PopulateDiscussionPropertyDialog"), [&] {
        form.txtSubject->setText(discussion.get("Subject").toString());
        form.txtText->setText(discussion.get("Message").toString());
        const com::Variant submitted = discussion.get("DateTime");
        const DateTimeFormats formats = DateTimeFormats::read();
        form.lblAttrDate->setCaption(formats.date(submitted));
        form.lblAttrTime->setCaption(formats.time(submitted));
        form.lblAttrAuthor->setCaption(discussion.object("Author").get("Name").toString());
        // Stored priorities and statuses start at 1 and list indexes at 0, so priority 3 selects
        // index 2. The entries in both combo boxes must therefore stay in the order of the stored
        // values.
        form.cboPriority->setListIndex(discussion.get("Priority").toLong() - 1);
        form.cboStatus->setListIndex(discussion.get("Status").toLong() - 1);
        if (discussion.get("Restricted").toLong() == 1)
            form.chkRestrict->setValue(1);
        populateParticipants(discussion);
        populateRequirements(discussion);
    });
    form.settingItem = false;
}

void DiscussionProperty::populateParticipants(const LateBound& discussion) {
    FrmDiscussProperty& form = propertyForm();
    // The discussion's links supply just the keys; the names come from the project's collection of
    // the same kind. The list is cleared even when there are no links. A key without a member is
    // skipped, so the list can be shorter than the link count.
    const auto fill = [&](ui::ListBox& list, const char* linksName, const char* collectionName, bool users) {
        list.clear();
        const LateBound links = discussion.object(linksName);
        if (!links)
            return;
        const LateBound collection = project().object(collectionName);
        const int32_t count = links.get("Count").toLong();
        for (int32_t i = 1; i <= count; ++i) {
            const int32_t key = links.get("Item", int16_t(i), int32_t(2)).toLong();
            const LateBound member = collection.object("Item", key, int32_t(1));
            if (!member)
                continue;
            list.addItem(users ? userEntry(member) : member.get("Name").toString());
            list.setItemData(list.newIndex(), member.get("Key").toLong());
        }
    };
    fill(*form.lstUserParticipants, "DiscussionUsers", "Users", true);
    fill(*form.lstGroupParticipants, "DiscussionGroups", "Groups", false);
}

void DiscussionProperty::populateRequirements(const LateBound& discussion) {
    ui::ListBox& list = *propertyForm().lstRequirements;
    list.clear();
    const LateBound links = discussion.object("DiscussionRequirements");
    if (!links)
        return;
    const int32_t count = links.get("Count").toLong();
    // Without this exit a count of 0 would ask for an array with bounds 0 to -1.
    if (count <= 0)
        return;
    com::SafeArray keys(com::VarType::Variant, {com::Bounds{0, count - 1}});
    // Links count from 1 and the array from 0: with three links the bounds are 0 to 2, and link 1
    // goes into slot 0.
    for (int32_t i = 1; i <= count; ++i)
        keys.at(i - 1) = com::Variant(links.get("Item", int16_t(i), int32_t(2)).toLong());
    // The keys are looked up in one call, and the order of that answer, not of the links, becomes
    // the order of the list. Each requirement found is then fetched singly by its key, and the
    // entry is built from that object.
    const LateBound requirements =
        project().object("GetRequirements", com::Variant(keys), int32_t(12), int32_t(2), int32_t(0), int32_t(1000), int32_t(2));
    if (!requirements)
        return;
    const int32_t found = requirements.get("Count").toLong();
    for (int32_t i = 1; i <= found; ++i) {
        const int32_t key = requirements.object("Item", i, int32_t(3)).get("Key").toLong();
        const LateBound requirement = project().object("GetRequirement", key, int32_t(1), int32_t(2), int32_t(0));
        if (!requirement)
            continue;
        list.addItem(requirementEntry(requirement));
        list.setItemData(list.newIndex(), requirement.get("Key").toLong());
    }
}

// The table is built on the first call and shared by all objects of the class. Callers bind by
// these strings at run time, so renaming one breaks them without a compile error.
const com::DispatchTable& DiscussionProperty::dispatchTable() {
    using D = DiscussionProperty;
    static const auto table = defaultInterface(
        u"DiscussionProperty", [](auto& shown) { shown.get("Discussion", &D::discussion); },
        [](auto& own) {
            own.get("Tabs", &D::tabs)
                .get("Discussions", &D::discussions)
                .set("Discussions", &D::setDiscussions)
                .method("AddRequirements", &D::addRequirements);
        });
    return table;
}

}  // namespace vldiscussiongui
