#pragma once

// The system debugger's crash notification ("VisualNotification" under
// HKEY_LOCAL_MACHINE's debugger key), which the host silences for the moment
// of its end on Windows NT 4.0 and VlProxyEnd restores.

#include <cstdint>

namespace vlproxy {

inline constexpr char16_t kDebuggerKey[] = u"SOFTWARE\\Microsoft\\DrWatson";
inline constexpr char16_t kVisualNotification[] = u"VisualNotification";

// Writes the value as a DWORD into the existing key and flushes it; false
// when the key is missing or the write fails.
bool setVisualNotification(uint32_t value);
// Whether the value can be read.
bool canReadVisualNotification();

}  // namespace vlproxy
