#pragma once

#include "dovrel/dovrelstore.h"

#include "com/dispatch.h"

namespace dovrel {

class DovrelSession;

// One record of a session. Read records are not editable until EditEntity opens them under an
// action; Commit stores the changes (a new record gets the next dbid), refused with 14089 when
// another session committed the record since it was read. Field writes answer "" or a message.
// A value of a unique field that another record holds is refused at Validate and at Commit.
// IsOriginal: no other session committed the record since it was read.
class DovrelEntity final : public com::AutomationObject<DovrelEntity> {
public:
    DovrelEntity(com::Ptr<DovrelSession> session, StoredRecord record, bool isNew);
    ~DovrelEntity() override;

    com::Ptr<DovrelSession> getSession() const;
    com::Ptr<com::Dispatchable> getFieldValue(const QString& field) const;
    QString setFieldValue(const QString& field, const com::Variant& value);
    QString addFieldValue(const QString& field, const com::Variant& value);
    QString deleteFieldValue(const QString& field, const com::Variant& value);
    int32_t getFieldMaxLength(const QString& field) const;
    QString validate() const;
    void commit();
    void revert();
    bool isEditable() const { return m_editable; }
    bool isOriginal() const;
    void reload();
    QString getEntityDefName() const { return m_record.type; }
    int32_t displayNumber() const { return m_record.dbid; }

    static const com::DispatchTable& dispatchTable();

    // For the session.
    void openForChanges(const QString& action);
    const StoredRecord& record() const { return m_record; }
    QStringList values(const QString& field) const;

private:
    const RecordType& type() const;
    QString validationMessage() const;
    // "" when the field can take `value`, else the message.
    QString refusal(const FieldDef* field, const QString& name, const QString& value) const;
    QString textOf(const FieldDef& field, const com::Variant& value) const;
    QString uniqueMessage(const QString& field, const QString& value) const;
    // Leaves the edit: not editable, unchanged, no longer the session's open record.
    void close();

    com::Ptr<DovrelSession> m_session;
    StoredRecord m_record;
    StoredRecord m_read;  // as read or last stored
    bool m_isNew;
    bool m_editable;
    bool m_changed = false;
    QString m_action;
};

}  // namespace dovrel
