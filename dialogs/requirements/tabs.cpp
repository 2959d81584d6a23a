/*
 * Builds an ordered list of tab objects and finds them again by position or caption. loadTabs
 * passes each caption of the owner's tab control to addTab, which fills m_tabs and m_byCaption
 * together; item reads them. Entries are only appended, so a stored index stays valid.
 */
#include "requirements/tabs.h"

#include "requirements/frmvozovaperty.h"
#include "requirements/vozovaperty.h"

#include "com/error.h"
#include "ui/tabcontrol.h"

namespace vlrequirementgui {

Tabs::Tabs(com::Observer<VozOvaperty> owner) : m_owner(owner) {}

void Tabs::loadTabs() {
    const ui::TabControl& control = *m_owner->propertyForm().vsTab1;
    for (int i = 0; i < control.tabCount(); ++i)
        addTab(control.tabCaption(i));
}

com::Ptr<PropertyTab> Tabs::addTab(const QString& caption) {
    auto tab = com::makeObject<PropertyTab>(int32_t(m_tabs.size()), &m_owner->propertyForm());
    // The first tab with a caption keeps the key; a later duplicate or an empty caption is
    // reachable by position only.
    if (!caption.isEmpty() && !m_byCaption.contains(caption.toCaseFolded()))
        m_byCaption.insert(caption.toCaseFolded(), int(m_tabs.size()));
    m_tabs.push_back(tab);
    return tab;
}

com::Ptr<PropertyTab> Tabs::item(const com::Variant& indexOrKey) const {
    // The variant's type decides, not its content: a string "3" is looked up as a caption.
    if (com::isNumericType(indexOrKey.type())) {
        const int32_t position = indexOrKey.toLong();
        if (position >= 1 && position <= count())
            return m_tabs[size_t(position - 1)];
    } else {
        const auto it = m_byCaption.constFind(indexOrKey.toString().toCaseFolded());
        if (it != m_byCaption.constEnd())
            return m_tabs[size_t(*it)];
    }
    throw com::Error(com::kErrInvalidProcedureCall);
}

const com::DispatchTable& Tabs::dispatchTable() {
    static const auto table = com::DispatchTable::of<Tabs>(QStringLiteral("Tabs"))
        .get("Item", &Tabs::item, com::kDispIdValue)
        .get("Count", &Tabs::count);
    return table;
}

}  // namespace vlrequirementgui
