#pragma once

#include "com/error.h"
#include "repository/model/modelerrors.h"

#include <QString>

#include <cstdint>
#include <limits>

namespace repository {

// The values a transaction and a map of the transaction log share, kept as given. Key and
// KeyL are one key: Key is its 16-bit form, and one beyond that range raises 6 (KeyL holds it).
class TLogValues {
public:
    explicit TLogValues(const char* className) : m_className(className) {}

    int16_t key() const {
        if (m_key < std::numeric_limits<int16_t>::min() || m_key > std::numeric_limits<int16_t>::max())
            throw com::Error(com::kErrOverflow, errorSource(m_className, "Key"),
                             QStringLiteral("The key %1 needs KeyL.").arg(m_key));
        return int16_t(m_key);
    }
    void setKey(int16_t key) { m_key = key; }
    int32_t keyL() const { return m_key; }
    void setKeyL(int32_t key) { m_key = key; }
    QString objectType() const { return m_objectType; }
    void setObjectType(const QString& value) { m_objectType = value; }
    QString objectGuid() const { return m_objectGuid; }
    void setObjectGuid(const QString& value) { m_objectGuid = value; }
    QString externalId() const { return m_externalId; }
    void setExternalId(const QString& value) { m_externalId = value; }

private:
    const char* m_className;
    int32_t m_key = 0;
    QString m_objectType;
    QString m_objectGuid;
    QString m_externalId;
};

}  // namespace repository
