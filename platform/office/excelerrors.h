#pragma once

// The numbers the spreadsheet raises, and its error objects.

#include "com/error.h"

namespace office {

inline constexpr int32_t kErrExcelRefused = 1004;                                 // the application refused the call
inline constexpr int32_t kErrExcelNoSuchItem = com::kErrSubscriptOutOfRange;      // 9, an item number out of range
inline constexpr int32_t kErrExcelGone = com::kErrRemoteServerUnavailable;        // 462, after Quit
inline constexpr int32_t kErrExcelDisconnected = int32_t(0x800401A8);             // a closed workbook, a deleted sheet

[[noreturn]] void raiseExcelError(int32_t number, const QString& description);
// 1004 with the member's text ("Unable to set the Name property of the Worksheet class").
[[noreturn]] void raiseRefused(const QString& description);

}  // namespace office
