#pragma once

#include "data/constants.h"

#include "com/dispatch.h"
#include "com/variant.h"

#include <QString>

namespace data {

// One command parameter: name, type, direction, size and value. Only input
// parameters are bound; the value is converted when the command runs.
class Parameter final : public com::AutomationObject<Parameter> {
public:
    Parameter() = default;
    Parameter(QString name, int32_t type, int32_t direction, int32_t size, com::Variant value);

    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    int32_t type() const { return m_type; }
    void setType(int32_t type) { m_type = type; }
    int32_t direction() const { return m_direction; }
    void setDirection(int32_t direction);
    int32_t size() const { return m_size; }
    void setSize(int32_t size);
    com::Variant value() const { return m_value; }
    void setValue(const com::Variant& value) { m_value = value.value(); }

    static const com::DispatchTable& dispatchTable();

private:
    QString m_name;
    int32_t m_type = adInteger;
    int32_t m_direction = adParamInput;
    int32_t m_size = 0;
    com::Variant m_value;
};

}  // namespace data
