#pragma once

// modGetLastError: the service's own English texts of Windows error codes
// (the eight LZ expansion codes -1..-8 and the system codes of its table),
// "Unknown Error" for a code without a row.

#include <QString>

#include <cstdint>

namespace vlwebdoc::modGetLastError {

// Code 0 stands for the thread's last error (win::getLastError); when that
// is 0 too the text is empty. Clears the thread's last error. Never raises.
QString getLastErrorText(int32_t code);
// The row's text, without touching the thread's last error; empty when the
// table has no row for the code.
QString tableText(int32_t code);

}  // namespace vlwebdoc::modGetLastError
