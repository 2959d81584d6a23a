#pragma once

#include "com/dispatch.h"
#include "com/error.h"

#include <array>

// The tracker's members the library calls, fixed by dispatch id (the tracker
// answers other names for them).
namespace refresh::reader::dovrel {

namespace id {
inline constexpr com::DispId kLogon = 1;                 // application
inline constexpr com::DispId kLogonSession = 1;          // logon context (get)
inline constexpr com::DispId kLogoff = 2;
inline constexpr com::DispId kEditRecord = 9;            // session
inline constexpr com::DispId kNewResultSet = 10;
inline constexpr com::DispId kGetRecord = 12;
inline constexpr com::DispId kNewQuery = 30;
inline constexpr com::DispId kSessionDatabase = 31;
inline constexpr com::DispId kSetSessionVariable = 42;
inline constexpr com::DispId kSchemaPackages = 52;
inline constexpr com::DispId kUserLoginName = 100;
inline constexpr com::DispId kAddField = 9;              // query
inline constexpr com::DispId kColumnLabel = 2;           // result set
inline constexpr com::DispId kColumnCount = 3;
inline constexpr com::DispId kColumnValue = 4;
inline constexpr com::DispId kMoveNext = 5;
inline constexpr com::DispId kExecute = 6;
inline constexpr com::DispId kRevertRecord = 6;          // record
inline constexpr com::DispId kSetField = 9;
inline constexpr com::DispId kCommitRecord = 25;
inline constexpr com::DispId kValidateRecord = 26;
inline constexpr com::DispId kDatabaseName = 1;          // database info
inline constexpr com::DispId kSchemaRepositoryName = 2;
}  // namespace id

// One call by dispatch id; Nothing raises 91.
template <class... A>
com::Variant call(const com::Ptr<com::Dispatchable>& object, com::DispId member, com::InvokeKind kind, A&&... args) {
    if (!object)
        throw com::Error(com::kErrObjectNotSet);
    std::array<com::Variant, sizeof...(A) + 1> values{com::Variant(std::forward<A>(args))...};
    return object->invoke(member, kind, std::span<com::Variant>(values.data(), sizeof...(A)));
}

template <class... A>
com::Variant method(const com::Ptr<com::Dispatchable>& object, com::DispId member, A&&... args) {
    return call(object, member, com::InvokeKind::Method, std::forward<A>(args)...);
}

inline com::Variant get(const com::Ptr<com::Dispatchable>& object, com::DispId member) {
    return call(object, member, com::InvokeKind::PropertyGet);
}

}  // namespace refresh::reader::dovrel
