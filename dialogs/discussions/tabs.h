#pragma once

#include "com/dispatch.h"
#include "com/variant.h"
#include "vb/collection.h"

namespace vldiscussiongui {

class DiscussionProperty;
class PropertyTab;

// Tabs: the tabs of the discussion properties window in the tab control's order (General,
// Attributes, Participants, Requirements), by position from 1 or by the caption the tab had when
// the collection was built (without regard to case; a tab without caption has no key). The
// link to the owning dialog object keeps nothing alive.
class Tabs final : public com::AutomationObject<Tabs> {
public:
    explicit Tabs(DiscussionProperty& owner);

    // Item: a number is a position from 1, a text a key; the collection's errors (9, 5) otherwise.
    com::Ptr<PropertyTab> item(const com::Variant& indexOrKey) const;
    int32_t count() const;

    // One entry per tab of the owner's window; a caption used twice (ignoring case) raises 457.
    void loadTabs();
    com::Ptr<PropertyTab> add(const QString& caption);

    static const com::DispatchTable& dispatchTable();

private:
    com::Observer<DiscussionProperty> m_owner;
    com::Ptr<vb::Collection> m_entries;
};

}  // namespace vldiscussiongui
