/*
 * Publishes the accessors of TypedValue by name for late-bound callers.
 */
#include "repository/generalservices/typedvalue.h"

namespace repository {

const com::DispatchTable& TypedValue::dispatchTable() {
    // Value is the default member, and its Let and Set share one setter, so plain values and
    // objects are both stored through it.
    static const auto table = com::DispatchTable::of<TypedValue>(QStringLiteral("TypedValue"))
        .get("TypeLetter", &TypedValue::typeLetter)
        .let("TypeLetter", &TypedValue::setTypeLetter)
        .get("Value", &TypedValue::value, com::kDispIdValue)
        .let("Value", &TypedValue::setValue)
        .set("Value", &TypedValue::setValue)
        .get("Attachment", &TypedValue::attachment)
        .set("Attachment", &TypedValue::setAttachment);
    return table;
}

}  // namespace repository
