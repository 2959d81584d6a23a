/*
 * Supplies the late-binding tables of the two declaration-only classes and the single E_NOTIMPL
 * error behind each IClassInfo getter.
 */
#include "classinfo.h"

#include "com/error.h"
#include "com/hresult.h"

namespace vlipos {

void IClassInfo::notImplemented() {
    throw com::Error(com::E_NOTIMPL, QStringLiteral("VlIPOS.IClassInfo"), QStringLiteral("Not implemented"));
}

const com::DispatchTable& IClassInfo::dispatchTable() {
    // A function-local static is built on the first call and shared afterwards; C++ makes that
    // first initialisation thread-safe.
    static const auto table = [] {
        auto builder = com::DispatchTable::of<IClassInfo>(QStringLiteral("IClassInfo"));
        return addClassInfoMembers(builder);
    }();
    return table;
}

const com::DispatchTable& IIPOSDataDefs::dispatchTable() {
    static const auto table = com::DispatchTable::of<IIPOSDataDefs>(QStringLiteral("IIPOSDataDefs"));
    return table;
}

}  // namespace vlipos
