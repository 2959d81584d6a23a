/*
 * Answers questions about one record type from the RecordType the object holds, so that automation
 * callers can explore the schema. Unknown names raise nothing here: they give 0 or no object. Only
 * referencedEntityDef goes back to the session, to find the definition of another type.
 */
#include "dovrel/dovrelentitydef.h"

#include "dovrel/dovrelfieldinfo.h"
#include "dovrel/dovrelsession.h"

namespace dovrel {

com::Variant DovrelEntityDef::fieldNames() const { return textArray(m_type.fieldNames()); }
com::Variant DovrelEntityDef::actionNames() const { return textArray(m_type.actionNames()); }

// hasField can accept a name that has no FieldDef, and such a field is reported as Text. 0 is left
// for names the type does not have.
int32_t DovrelEntityDef::fieldKind(const QString& field) const {
    const FieldDef* f = m_type.field(field);
    return f ? int32_t(f->kind) : (m_type.hasField(field) ? int32_t(FieldKind::Text) : 0);
}

// Gives no object both for an unknown field and for one that refers to no other type.
com::Ptr<com::Dispatchable> DovrelEntityDef::referencedEntityDef(const QString& field) const {
    const FieldDef* f = m_type.field(field);
    if (!f || f->referencedType.isEmpty())
        return {};
    return m_session->entityDefByName(f->referencedType);
}

// 0 is also the answer for an unknown action; hasAction tells whether the name exists.
int32_t DovrelEntityDef::actionKind(const QString& action) const {
    const ActionDef* a = m_type.action(action);
    return a ? a->kind : 0;
}

const com::DispatchTable& DovrelEntityDef::dispatchTable() {
    static const auto table = com::DispatchTable::of<DovrelEntityDef>(QStringLiteral("DovrelEntityDef"))
        .get("Name", &DovrelEntityDef::name, 1)
        .get("FieldNames", &DovrelEntityDef::fieldNames, 2)
        .get("ActionNames", &DovrelEntityDef::actionNames, 3)
        .method("FieldKind", &DovrelEntityDef::fieldKind, 5)
        .method("ActionKind", &DovrelEntityDef::actionKind, 6)
        .method("HasField", &DovrelEntityDef::hasField, 9)
        .method("ReferencedEntityDef", &DovrelEntityDef::referencedEntityDef, 14)
        .get("GetName", &DovrelEntityDef::name, 20)
        .get("RecordKind", &DovrelEntityDef::recordKind, 201)
        .method("HasAction", &DovrelEntityDef::hasAction, 202)
        .get("BackReferences", &DovrelEntityDef::backReferences, 203);
    return table;
}

}  // namespace dovrel
