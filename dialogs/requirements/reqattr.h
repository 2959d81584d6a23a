#pragma once

#include "com/dispatch.h"
#include "com/object.h"

#include <QString>

#include <cstdint>

namespace vlrequirementgui {

// One attribute of the dialog's requirement (ReqAttr), through which a caller
// locks the attribute's row: label, data type and key are set when the list
// makes the entry; ReadOnly is stored and read by the attribute panel.
class ReqAttr final : public com::AutomationObject<ReqAttr> {
public:
    ReqAttr(QString label, int32_t dataType, int32_t attrKey)
        : m_label(std::move(label)), m_dataType(dataType), m_attrKey(attrKey) {}

    QString className() const;
    QString classVersion() const;
    QString classDescription() const { return className(); }
    int32_t classId() const;

    QString label() const { return m_label; }
    int32_t dataType() const { return m_dataType; }
    int32_t attrKey() const { return m_attrKey; }
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }

    static const com::DispatchTable& dispatchTable();

private:
    QString m_label;
    int32_t m_dataType;
    int32_t m_attrKey;
    bool m_readOnly = false;
};

}  // namespace vlrequirementgui
