#pragma once

#include "requirements/propertytab.h"

#include "com/dispatch.h"
#include "com/object.h"
#include "com/variant.h"

#include <QHash>
#include <QString>

#include <vector>

namespace vlrequirementgui {

class VozOvaperty;

// The tabs of the requirement properties dialog (Tabs), in tab order, each
// under the caption it had when the list was built (keys compared without
// regard to case). Item takes a position from 1 (1 General ... 5 Hierarchy)
// or such a caption.
class Tabs final : public com::AutomationObject<Tabs> {
public:
    // The owner is a non-owning link: the dialog owns its list.
    explicit Tabs(com::Observer<VozOvaperty> owner);

    // Fills the list from the owner's tab control (once, when the dialog is made).
    void loadTabs();
    com::Ptr<PropertyTab> addTab(const QString& caption);
    // The dialog ends: the link goes.
    void detach() { m_owner = nullptr; }

    com::Ptr<PropertyTab> item(const com::Variant& indexOrKey) const;
    int32_t count() const { return int32_t(m_tabs.size()); }
    const std::vector<com::Ptr<PropertyTab>>& tabs() const { return m_tabs; }

    static const com::DispatchTable& dispatchTable();

private:
    com::Observer<VozOvaperty> m_owner;
    std::vector<com::Ptr<PropertyTab>> m_tabs;
    QHash<QString, int> m_byCaption;  // case-folded caption -> position in m_tabs
};

}  // namespace vlrequirementgui
