/*
 * Builds the dialog's attribute list once, from a late-bound requirement, and answers lookups by
 * position or by attribute key. The entries sit in a vector, and a hash maps each key's decimal
 * text to an index in it. Neither changes after construction, so the stored indexes stay valid.
 */
#include "requirements/reqattrs.h"

#include "requirements/classids.h"
#include "utilities/objectmodel.h"

#include "com/error.h"
#include "utilities/componentversion.h"

namespace vlrequirementgui {

ReqAttrs::ReqAttrs(dialogs::LateBound requirement) : m_requirement(std::move(requirement)) {
    if (!m_requirement)
        return;
    const dialogs::LateBound values = m_requirement.object("AttrValues");
    const int32_t n = values.get("Count").toLong();
    for (int32_t position = 1; position <= n; ++position) {
        const dialogs::LateBound value = values.object("Item", position, dialogs::lookup::kAttrValueByPosition);
        if (!value)
            continue;
        const int32_t key = value.object("Attr").get("Key").toLong();
        const QString keyText = QString::number(key);
        // A second value of the same attribute is dropped, so the first one supplies the label and
        // data type and each key has one entry.
        if (m_byKey.contains(keyText))
            continue;
        // Must come before the push_back: the size is at this moment the index the new entry will
        // get.
        m_byKey.insert(keyText, int(m_entries.size()));
        m_entries.push_back(com::makeObject<ReqAttr>(value.get("Label").toString(), value.get("DataType").toLong(), key));
    }
}

QString ReqAttrs::className() const {
    return QStringLiteral("VlRequirementGUI.ReqAtrrs");
}

QString ReqAttrs::classVersion() const {
    return dialogs::componentVersion();
}

int32_t ReqAttrs::classId() const {
    return kClassIdAttributeList;
}

int32_t ReqAttrs::count() const {
    return m_requirement.object("AttrValues").get("Count").toLong();
}

// The variant's type chooses the lookup: the number 7 means the seventh entry, the text "7" the
// attribute with key 7. The text has to equal the key's decimal form exactly, so "07" finds
// nothing.
com::Ptr<ReqAttr> ReqAttrs::item(const com::Variant& index) const {
    if (com::isNumericType(index.type())) {
        const int32_t position = index.toLong();
        if (position >= 1 && position <= int32_t(m_entries.size()))
            return m_entries[size_t(position - 1)];
    } else {
        const auto it = m_byKey.constFind(index.toString());
        if (it != m_byKey.constEnd())
            return m_entries[size_t(*it)];
    }
    throw com::Error(com::kErrInvalidProcedureCall);
}

// Unlike item, a missing key is an ordinary result here, so callers must test the pointer before
// using it.
com::Ptr<ReqAttr> ReqAttrs::find(int32_t attrKey) const {
    const auto it = m_byKey.constFind(QString::number(attrKey));
    return it == m_byKey.constEnd() ? com::Ptr<ReqAttr>() : m_entries[size_t(*it)];
}

const com::DispatchTable& ReqAttrs::dispatchTable() {
    static const auto table = com::DispatchTable::of<ReqAttrs>(QStringLiteral("ReqAttrs"))
        .get("ClassDescription", &ReqAttrs::classDescription)
        .get("ClassID", &ReqAttrs::classId)
        .get("ClassName", &ReqAttrs::className)
        .get("ClassVersion", &ReqAttrs::classVersion)
        .get("Count", &ReqAttrs::count)
        .get("Item", &ReqAttrs::item, com::kDispIdValue);
    return table;
}

}  // namespace vlrequirementgui
