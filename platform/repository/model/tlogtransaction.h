#pragma once

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/modelobject.h"
#include "repository/model/tlogcollection.h"
#include "repository/model/tlogvalues.h"
#include "repository/model/tlogentry.h"

#include <QString>

namespace repository {

// Veltra40.TLogTransaction: a logged transaction as its caller describes it; the values are
// kept as given. Key and KeyL are one key (Key its 16-bit form); TLogEntries starts as an
// empty list and TLogEntriesByRef replaces it (Nothing included).
class TLogTransaction final : public ModelObject<TLogTransaction, ITLogTransaction>, public TLogValues {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.TLogTransaction";
    static constexpr int32_t kClassId = 24;

    TLogTransaction();

    QString projectGuid() const { return m_projectGuid; }
    void setProjectGuid(const QString& value) { m_projectGuid = value; }
    QString projectMapId() const { return m_projectMapId; }
    void setProjectMapId(const QString& value) { m_projectMapId = value; }
    QString userId() const { return m_userId; }
    void setUserId(const QString& value) { m_userId = value; }
    QString dateTime() const { return m_dateTime; }
    void setDateTime(const QString& value) { m_dateTime = value; }
    bool isDocument() const { return m_isDocument; }
    void setIsDocument(bool value) { m_isDocument = value; }
    QString transType() const { return m_transType; }
    void setTransType(const QString& value) { m_transType = value; }
    com::Ptr<TLogEntries> entries() const { return m_entries; }
    // A TLogEntries list or Nothing; anything else raises 13.
    void setEntries(const com::Variant& entries);

    static const com::DispatchTable& dispatchTable();

private:
    QString m_projectGuid;
    QString m_projectMapId;
    QString m_userId;
    QString m_dateTime;
    bool m_isDocument = false;
    QString m_transType;
    com::Ptr<TLogEntries> m_entries;
};

}  // namespace repository
