#include "dovrel/dovreldatabase.h"

#include "com/error.h"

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

DovrelPackages::DovrelPackages(std::vector<Package> packages) {
    for (Package& p : packages)
        m_items.push_back(com::makeObject<DovrelPackage>(std::move(p)));
}

com::Ptr<DovrelPackage> DovrelPackages::item(int32_t index) const {
    if (index < 1 || index > count())
        throw com::Error(com::kErrSubscriptOutOfRange);
    return m_items[size_t(index - 1)];
}

const com::DispatchTable& DovrelPackages::dispatchTable() {
    static const auto table = com::DispatchTable::of<DovrelPackages>(QStringLiteral("DovrelPackages"))
        .method("Item", &DovrelPackages::item, com::kDispIdValue)
        .get("Count", &DovrelPackages::count, 1);
    return table;
}

}  // namespace dovrel
