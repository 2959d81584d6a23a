/*
 * Adds custom properties to a document and lists the members that callers reach by dispatch;
 * lookup and counting come from NamedValueCollection.
 */
#include "office/wordproperties.h"

#include "office/worddocument.h"
#include "office/worderrors.h"

namespace office {

WordProperties::WordProperties(com::Ptr<WordDocument> document) : NamedValueCollection(std::move(document)) {}

com::Ptr<com::Dispatchable> WordProperties::add(const QString& name, bool linkToContent, int32_t type,
                                                const com::Variant& value) {
    // Runs before append, so a name already in use raises kErrBadParameter and leaves the list as
    // it was.
    requireNewName(name, kErrBadParameter, QStringLiteral("A property of this name exists."));
    // The value is kept as text whatever variant came in, while type is stored as given.
    return append({name, linkToContent, type, value.toString()});
}

const com::DispatchTable& WordProperties::dispatchTable() {
    static const auto table = com::DispatchTable::of<WordProperties>(QStringLiteral("DocumentProperties"))
        .method("Item", &WordProperties::item, com::kDispIdValue)
        .method("Add", &WordProperties::add)
        .get("Count", &WordProperties::count);
    return table;
}

}  // namespace office
