/*
 * Publishes the name, data and type of a registry value as late-bound properties, through a table
 * built on first use. Value is also registered under kDispIdValue, so it can be reached by that
 * id.
 */
#include "repository/generalservices/regvalue.h"

namespace repository {

const com::DispatchTable& RegValue::dispatchTable() {
    static const auto table = serviceTable<RegValue>()
        .get("ValueName", &RegValue::valueName)
        .let("ValueName", &RegValue::setValueName)
        .get("Value", &RegValue::value, com::kDispIdValue)
        .let("Value", &RegValue::setValue)
        .get("DataType", &RegValue::dataType)
        .let("DataType", &RegValue::setDataType);
    return table;
}

}  // namespace repository
