#pragma once

#include <cstdint>

namespace ldapwrapper {

// The machine's settings of the directory access object, in the registry key
// HKEY_LOCAL_MACHINE\Software\Sefton\Veltra\4.0\Directory.
class DirectorySettings {
public:
    static constexpr const char16_t* kKey = u"Software\\Sefton\\Veltra\\4.0\\Directory";
    static constexpr const char16_t* kTimeoutValue = u"TimeoutSeconds";  // REG_DWORD
    static constexpr int kDefaultTimeoutSeconds = 30;
    static constexpr std::uint32_t kLongestTimeoutSeconds = 3600;

    // How long a connection waits for the server at most: its connect, each bind and each search
    // (also the search's time limit on the server). A missing value, 0, one above an hour (a
    // negative number written into the DWORD included) or another type is the default.
    static int timeoutSeconds();
};

}  // namespace ldapwrapper
