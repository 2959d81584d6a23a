#pragma once

#include "requirements/reqattr.h"

#include "com/dispatch.h"
#include "com/object.h"
#include "com/variant.h"
#include "utilities/latebound.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <vector>

namespace vlrequirementgui {

// The attribute list of the dialog (ReqAttrs): one ReqAttr per attribute
// value of a requirement, in the order of its attribute values, each under
// its attribute key written in decimal.
class ReqAttrs final : public com::AutomationObject<ReqAttrs> {
public:
    // Fills the list from the requirement's attribute values (none for Nothing).
    explicit ReqAttrs(dialogs::LateBound requirement);

    QString className() const;
    QString classVersion() const;
    QString classDescription() const { return className(); }
    int32_t classId() const;

    // The requirement's number of attribute values, read at each call.
    int32_t count() const;
    // By position from 1 (a number) or by attribute key (a text); a position
    // or key without an entry raises 5.
    com::Ptr<ReqAttr> item(const com::Variant& index) const;
    // The entry of an attribute key; Nothing when there is none.
    com::Ptr<ReqAttr> find(int32_t attrKey) const;

    static const com::DispatchTable& dispatchTable();

private:
    dialogs::LateBound m_requirement;
    std::vector<com::Ptr<ReqAttr>> m_entries;
    QHash<QString, int> m_byKey;
};

}  // namespace vlrequirementgui
