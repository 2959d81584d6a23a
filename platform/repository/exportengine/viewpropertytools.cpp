/*
 * Creates a new PropertyConverter at each read of the property, so two reads give separate
 * objects, while the dispatch table is built once and shared by all instances.
 */
#include "repository/exportengine/viewpropertytools.h"

#include "repository/exportengine/propertyconverter.h"

namespace repository {

com::Ptr<com::Dispatchable> ViewPropertyTools::propertyConverter() const {
    return com::makeObject<PropertyConverter>();
}

const com::DispatchTable& ViewPropertyTools::dispatchTable() {
    static const auto table = com::DispatchTable::of<ViewPropertyTools>(QStringLiteral("ViewPropertyTools"))
        .get("PropertyConverter", &ViewPropertyTools::propertyConverter);
    return table;
}

}  // namespace repository
