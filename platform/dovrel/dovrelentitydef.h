/*
 * Describes a record type to automation callers: its fields, actions and references to other
 * types. The simple answers come straight from the held RecordType, and the session is kept for
 * looking up a referenced type.
 */
#pragma once

#include "dovrel/recordtype.h"

#include "com/dispatch.h"

namespace dovrel {

class DovrelSession;

// A record type as the schema describes it.
class DovrelEntityDef final : public com::AutomationObject<DovrelEntityDef> {
public:
    DovrelEntityDef(com::Ptr<DovrelSession> session, RecordType type)
        : m_session(std::move(session)), m_type(std::move(type)) {}

    QString name() const { return m_type.name; }
    com::Variant fieldNames() const;
    com::Variant actionNames() const;
    int32_t recordKind() const { return m_type.recordKind; }
    bool hasField(const QString& field) const { return m_type.hasField(field); }
    int32_t fieldKind(const QString& field) const;
    com::Ptr<com::Dispatchable> referencedEntityDef(const QString& field) const;
    bool hasAction(const QString& action) const { return m_type.action(action) != nullptr; }
    int32_t actionKind(const QString& action) const;
    QString backReferences() const { return m_type.backReferences; }

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<DovrelSession> m_session;
    // Held by value, so the answers do not depend on how long the caller's RecordType lives.
    RecordType m_type;
};

}  // namespace dovrel
