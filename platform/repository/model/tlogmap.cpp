/*
 * Sets up a map with its object GUID and an empty list of nested maps, and publishes its members
 * to automation.
 */
#include "repository/model/tlogmap.h"

namespace repository {

// The new list holds no items, so a map that owns a list of maps does not build further maps.
TLogMap::TLogMap(QString objectGuid) : TLogValues("TLogMap"), m_maps(com::makeObject<TLogMaps>()) {
    setObjectGuid(objectGuid);
}

// A wrong type throws before the assignment, so the old list stays.
void TLogMap::setMaps(const com::Variant& maps) { m_maps = tLogListOf<TLogMaps>(maps, "TLogMap", "TLogMapsByRef"); }

// In the order of the bridged interface's slots.
const com::DispatchTable& TLogMap::dispatchTable() {
    using C = TLogMap;
    static const auto table = modelTable<C>()
        .let("Key", &C::setKey)
        .let("ObjectType", &C::setObjectType)
        .let("ObjectGUID", &C::setObjectGuid)
        .let("ExternalID", &C::setExternalId)
        .set("TLogMapsByRef", &C::setMaps)
        .get("Key", &C::key)
        .get("ObjectType", &C::objectType)
        .get("ObjectGUID", &C::objectGuid)
        .get("ExternalID", &C::externalId)
        .get("TLogMaps", &C::maps)
        .let("KeyL", &C::setKeyL)
        .get("KeyL", &C::keyL);
    return table;
}

}  // namespace repository
