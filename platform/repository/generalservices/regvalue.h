/*
 * Carries one registry value between a caller and RegUtil: the caller sets the name and reads the
 * rest, or sets all three for writing. Nothing here touches the registry or checks that type and
 * data agree.
 */
#pragma once

#include "repository/generalservices/serviceobject.h"

namespace repository {

// VlGeneralServices.RegValue: a registry value's name, data and type (1 REG_SZ, 4 REG_DWORD).
class RegValue final : public ServiceObject<RegValue> {
public:
    static constexpr const char16_t* kProgId = u"VlGeneralServices.RegValue";

    const QString& valueName() const { return m_name; }
    void setValueName(const QString& name) { m_name = name; }
    const com::Variant& value() const { return m_value; }
    // A by-reference argument is resolved first, so the object does not keep a reference to the
    // caller's variable.
    void setValue(const com::Variant& value) { m_value = value.dereferenced(); }
    int32_t dataType() const { return m_type; }
    void setDataType(int32_t type) { m_type = type; }

    static const com::DispatchTable& dispatchTable();

private:
    QString m_name;
    com::Variant m_value;
    // An object whose DataType was not set is therefore written as text.
    int32_t m_type = 1;
};

}  // namespace repository
