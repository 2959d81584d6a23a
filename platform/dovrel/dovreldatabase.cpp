/*
 * Publishes the name and revision getters of DovrelDatabase and DovrelPackage to automation
 * callers; each class's table is built when it is first asked for and then shared by all objects
 * of that class.
 */
#include "dovrel/dovreldatabase.h"

namespace dovrel {

const com::DispatchTable& DovrelDatabase::dispatchTable() {
    static const auto table = com::DispatchTable::of<DovrelDatabase>(QStringLiteral("DovrelDatabase"))
        .method("GetDatabaseName", &DovrelDatabase::getDatabaseName, 1)
        .method("GetDatabaseSetName", &DovrelDatabase::getDatabaseSetName, 2);
    return table;
}

const com::DispatchTable& DovrelPackage::dispatchTable() {
    static const auto table = com::DispatchTable::of<DovrelPackage>(QStringLiteral("DovrelPackage"))
        .get("Revision", &DovrelPackage::revision, 1)
        .get("Name", &DovrelPackage::name, 2);
    return table;
}

}  // namespace dovrel
