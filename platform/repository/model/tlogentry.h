/*
 * Holds one log entry as four independent strings behind plain getters and setters, which
 * dispatchTable exposes to automation callers. Nothing is parsed or checked on the way in, so an
 * empty or malformed value reads back as it was put.
 */
#pragma once

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/modelobject.h"

#include <QString>

namespace repository {

// Veltra40.TLogEntry: one changed column of a logged transaction. The values are kept as given.
class TLogEntry final : public ModelObject<TLogEntry, ITLogEntry> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.TLogEntry";
    static constexpr int32_t kClassId = 24;

    QString tableName() const { return m_tableName; }
    void setTableName(const QString& value) { m_tableName = value; }
    QString tid() const { return m_tid; }
    void setTid(const QString& value) { m_tid = value; }
    QString columnName() const { return m_columnName; }
    void setColumnName(const QString& value) { m_columnName = value; }
    QString columnValue() const { return m_columnValue; }
    void setColumnValue(const QString& value) { m_columnValue = value; }

    static const com::DispatchTable& dispatchTable();

private:
    // Unset values are null strings, so a new entry reads as empty text throughout.
    QString m_tableName;
    QString m_tid;
    QString m_columnName;
    QString m_columnValue;
};

}  // namespace repository
