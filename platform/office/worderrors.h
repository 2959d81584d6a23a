#pragma once

// The numbers the word processor raises, and its error objects.

#include "com/error.h"

namespace office {

inline constexpr int32_t kErrFileNotFound = 5174;        // the file could not be found
inline constexpr int32_t kErrUnreadableFile = 5792;      // the file is not a document this program reads
inline constexpr int32_t kErrFileInUse = 5479;           // the file is open exclusively elsewhere
inline constexpr int32_t kErrCannotSave = 5153;          // the file could not be written
inline constexpr int32_t kErrVariableExists = 5903;      // Variables.Add of an existing name
inline constexpr int32_t kErrNoSuchMember = 5941;        // a collection item that does not exist
inline constexpr int32_t kErrBadBookmarkName = 5828;     // a bookmark name against the rules
inline constexpr int32_t kErrValueOutOfRange = 4608;     // a position or value outside its range
inline constexpr int32_t kErrBadParameter = 4198;        // a call the object cannot carry out
inline constexpr int32_t kErrObjectDeleted = 5825;       // the object behind a reference is gone
inline constexpr int32_t kErrRemoteServerGone = com::kErrRemoteServerUnavailable;  // 462, after Quit

[[noreturn]] void raiseWordError(int32_t number, const QString& description);
// 5941: an item a collection does not have.
[[noreturn]] void raiseNoSuchMember();
// 5825: the bookmark, field, table ... behind an object is gone.
[[noreturn]] void raiseObjectDeleted();
// The object `found` points to; raises "object deleted" when it is null.
template <class T>
T& existing(T* found) {
    if (!found)
        raiseObjectDeleted();
    return *found;
}

}  // namespace office
