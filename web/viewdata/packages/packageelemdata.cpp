/*
 * Recovers an element record from a variant and publishes its Key and Name for access by name; the
 * table has no other entries.
 */
#include "packages/packageelemdata.h"

namespace vlipos {

com::Ptr<PackageElemData> packageElemDataOf(const com::Variant& value) {
    return com::objectAs<PackageElemData>(value);
}

const com::DispatchTable& PackageElemData::dispatchTable() {
    static const auto table = com::DispatchTable::of<PackageElemData>(QStringLiteral("PackageElemData"))
        .get("Key", &PackageElemData::getKey)
        .get("Name", &PackageElemData::getName);
    return table;
}

}  // namespace vlipos
