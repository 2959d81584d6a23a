/*
 * Mirrors the tabs of the properties window in a keyed collection and offers it to automation
 * callers as Item and Count. The collection starts empty and is filled by loadTabs, which appends:
 * a second call would raise 457 at the first tab whose caption is already a key.
 */
#include "tabs.h"

#include "discussionproperty.h"
#include "frmdiscussproperty.h"
#include "propertytab.h"

#include "ui/tabcontrol.h"

namespace vldiscussiongui {

Tabs::Tabs(DiscussionProperty& owner) : m_owner(&owner), m_entries(vb::Collection::create()) {}

com::Ptr<PropertyTab> Tabs::item(const com::Variant& indexOrKey) const {
    return m_entries->item(indexOrKey.value()).toObject().query<PropertyTab>();
}

int32_t Tabs::count() const { return m_entries->count(); }

void Tabs::loadTabs() {
    const ui::TabControl& tabs = *m_owner->propertyForm().vsTab1;
    for (int i = 0; i < tabs.tabCount(); ++i)
        add(tabs.tabCaption(i));
}

com::Ptr<PropertyTab> Tabs::add(const QString& caption) {
    // count() is read before the entry is added, so the first tab is given 0 although item finds
    // it at position 1.
    auto tab = com::makeObject<PropertyTab>(count(), m_owner->propertyForm());
    // An empty caption is passed as a missing key; as a real key, a second tab without caption
    // would clash with the first.
    m_entries->add(com::Variant(tab), caption.isEmpty() ? com::Variant::missing() : com::Variant(caption));
    return tab;
}

const com::DispatchTable& Tabs::dispatchTable() {
    static const auto table = com::DispatchTable::of<Tabs>(QStringLiteral("Tabs"))
        .get("Item", &Tabs::item, com::kDispIdValue)
        .get("Count", &Tabs::count);
    return table;
}

}  // namespace vldiscussiongui
