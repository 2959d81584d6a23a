#pragma once

#include "com/dispatch.h"

namespace dovrel {

class DovrelSession;

// The association dialog object of a logon: set Title, entityDefName, AssociatedDefectArray
// (the IDs associated now: Empty or an array), AssociatedEntDefNames (Nothing, Empty or an
// array of further record types), HelpFileName, HelpID; StartDialog answers 0 confirmed,
// 1 cancelled, 2 when it cannot run (no such record type); then AssociatedEntities lists the
// chosen records (Count, Item from 1, each with OAdEntity).
class DovrelAssociationDialog final : public com::AutomationObject<DovrelAssociationDialog> {
public:
    explicit DovrelAssociationDialog(com::Ptr<DovrelSession> session) : m_session(std::move(session)) {}

    QString title() const { return m_title; }
    void setTitle(const QString& value) { m_title = value; }
    QString entityDefName() const { return m_type; }
    void setEntityDefName(const QString& value) { m_type = value; }
    com::Variant associatedDefectArray() const { return m_associated; }
    void setAssociatedDefectArray(const com::Variant& value) { m_associated = value.value(); }
    com::Variant associatedEntDefNames() const { return m_otherTypes; }
    void setAssociatedEntDefNames(const com::Variant& value) { m_otherTypes = value.value(); }
    QString helpFileName() const { return m_helpFile; }
    void setHelpFileName(const QString& value) { m_helpFile = value; }
    int32_t helpId() const { return m_helpId; }
    void setHelpId(int32_t value) { m_helpId = value; }

    int32_t startDialog(const com::Variant& unused1, const com::Variant& unused2, const com::Variant& unused3);
    com::Ptr<com::Dispatchable> associatedEntities() const { return m_chosen; }

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<DovrelSession> m_session;
    QString m_title;
    QString m_type;
    com::Variant m_associated;
    com::Variant m_otherTypes;
    QString m_helpFile;
    int32_t m_helpId = 0;
    com::Ptr<com::Dispatchable> m_chosen;
};

// An entry of AssociatedEntities: its record.
class DovrelAssociatedEntity final : public com::AutomationObject<DovrelAssociatedEntity> {
public:
    explicit DovrelAssociatedEntity(com::Ptr<com::Dispatchable> record) : m_record(std::move(record)) {}
    com::Ptr<com::Dispatchable> entity() const { return m_record; }
    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<com::Dispatchable> m_record;
};

}  // namespace dovrel
