#pragma once

// GetVersionEx: the system the program runs on. Here that is Linux (its
// kernel release as major and minor version); tests pin another answer, in
// this process by the setter or for child processes by VL_OS_VERSION
// ("<platform>.<major>.<minor>", "2.4.0" for Windows NT 4.0).

#include <QString>

#include <cstdint>
#include <optional>

namespace win {

// OSVERSIONINFO's dwPlatformId values; Linux is ours.
enum class OsPlatform : uint32_t { Win32s = 0, Windows = 1, WindowsNT = 2, Linux = 0x100 };

struct OsVersion {
    OsPlatform platform = OsPlatform::Linux;
    uint32_t major = 0;
    uint32_t minor = 0;
    bool is(OsPlatform p, uint32_t majorVersion, uint32_t minorVersion) const {
        return platform == p && major == majorVersion && minor == minorVersion;
    }
};

OsVersion osVersion();
// "2.4.0" and the like; nothing for a malformed text.
std::optional<OsVersion> parseOsVersion(const QString& text);
// Pins the answer for this process (nothing: back to the environment / system).
void setOsVersionOverride(std::optional<OsVersion> version);

}  // namespace win
