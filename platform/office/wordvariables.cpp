/*
 * Adds document variables under new names and lists the members callers reach by dispatch; the
 * rest comes from NamedValueCollection.
 */
#include "office/wordvariables.h"

#include "office/worddocument.h"
#include "office/worderrors.h"

namespace office {

WordVariables::WordVariables(com::Ptr<WordDocument> document) : NamedValueCollection(std::move(document)) {}

com::Ptr<com::Dispatchable> WordVariables::add(const QString& name, const com::Variant& value) {
    // Comes first, so a duplicate name raises and the existing variable keeps its value.
    requireNewName(name, kErrVariableExists, QStringLiteral("This variable name already exists."));
    // A value left out is stored as an empty string, and any other is converted to text.
    return append({name, value.isMissing() ? QString() : value.toString()});
}

const com::DispatchTable& WordVariables::dispatchTable() {
    static const auto table = com::DispatchTable::of<WordVariables>(QStringLiteral("Variables"))
        .method("Item", &WordVariables::item, com::kDispIdValue)
        .method("Add", &WordVariables::add)
        .get("Count", &WordVariables::count);
    return table;
}

}  // namespace office
