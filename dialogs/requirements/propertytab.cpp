/*
 * Carries out the read-only and active settings of one properties tab on the dialog window. The
 * active flag lives in each PropertyTab, so activating one tab walks through its siblings in the
 * owner's tab list to clear theirs before the tab control switches.
 */
#include "requirements/propertytab.h"

#include "requirements/frmvozovaperty.h"
#include "requirements/tabs.h"
#include "requirements/vozovaperty.h"

#include "com/error.h"
#include "ui/tabcontrol.h"

namespace vlrequirementgui {

namespace {

// The entries of the tab captions compared with a tab's caption, in this order.
constexpr int kReadOnlyEntries[] = {int(TabIndex::Attributes), int(TabIndex::General), int(TabIndex::Revision),
                                    int(TabIndex::Traceability), int(TabIndex::Hierarchy)};

}  // namespace

PropertyTab::PropertyTab(int32_t index, FrmVozOvaperty* window) : PropertyTabBase(index, window) {}

void PropertyTab::applyReadOnly() {
    FrmVozOvaperty& w = window();
    const QString current = w.vsTab1->tabCaption(index());
    const QStringList& captions = w.tabCaptions();
    for (const int entry : kReadOnlyEntries) {
        if (entry >= captions.size())
            throw com::Error(com::kErrSubscriptOutOfRange);
        // The matching entry, not this tab's own index, selects the controls to lock. A tab whose
        // caption equals none of the five entries leaves the controls untouched.
        if (current.compare(captions.at(entry), Qt::CaseInsensitive) == 0) {
            w.applyTabReadOnly(entry, readOnly());
            return;
        }
    }
}

void PropertyTab::setActiveTab(bool active) {
    m_active = active;
    FrmVozOvaperty& w = window();
    // On a hidden tab the flag is stored, but the other tabs keep theirs and the shown tab stays.
    // This return also ends the calls made below with false, so they go no further.
    if (!active || !w.vsTab1->isTabVisible(index()))
        return;
    for (const com::Ptr<PropertyTab>& other : w.owner().tabs()->tabs())
        if (other.get() != this)
            other->setActiveTab(false);
    w.vsTab1->setCurrentTab(index());
}

const com::DispatchTable& PropertyTab::dispatchTable() {
    static const auto table = [] {
        auto builder = tabMembers();
        builder.let("ActiveTab", &PropertyTab::setActiveTab).get("ActiveTab", &PropertyTab::activeTab);
        return builder;
    }();
    return table;
}

}  // namespace vlrequirementgui
