/*
 * Implements a command parameter that refuses unsupported directions and negative sizes as they
 * are set, and publishes its properties for late-bound callers.
 */
#include "data/parameter.h"

#include "com/error.h"

namespace data {

Parameter::Parameter(QString name, int32_t type, int32_t direction, int32_t size, com::Variant value)
    : m_name(std::move(name)), m_type(type), m_value(value.value()) {
    // Going through the setters gives construction the same checks as later assignment: direction
    // 2 or size -1 throws 3001 and no parameter is created.
    setDirection(direction);
    setSize(size);
}

void Parameter::setDirection(int32_t direction) {
    if (direction != adParamInput)
        throw com::Error(kErrWrongArguments, QStringLiteral("ADODB.Parameter"),
                         QStringLiteral("Only input parameters are supported."));
    m_direction = direction;
}

// Zero is accepted and is also the default. A refused size leaves the old one in place.
void Parameter::setSize(int32_t size) {
    if (size < 0)
        throw com::Error(kErrWrongArguments, QStringLiteral("ADODB.Parameter"), QStringLiteral("The size is negative."));
    m_size = size;
}

const com::DispatchTable& Parameter::dispatchTable() {
    // Built once, on first use, and shared by all parameters.
    static const auto table = com::DispatchTable::of<Parameter>(QStringLiteral("Parameter"))
        .get("Value", &Parameter::value, com::kDispIdValue)
        .let("Value", &Parameter::setValue)
        .get("Name", &Parameter::name)
        .let("Name", &Parameter::setName)
        .get("Type", &Parameter::type)
        .let("Type", &Parameter::setType)
        .get("Direction", &Parameter::direction)
        .let("Direction", &Parameter::setDirection)
        .get("Size", &Parameter::size)
        .let("Size", &Parameter::setSize);
    return table;
}

}  // namespace data
