/*
 * Reads the time-out from the registry afresh on each call and replaces unusable values with the
 * default.
 */
#include "ldapwrapper/directorysettings.h"

#include "win/registry.h"

namespace ldapwrapper {

int DirectorySettings::timeoutSeconds() {
    const std::optional<std::uint32_t> seconds = win::readDword(
        win::HKEY_LOCAL_MACHINE, QString::fromUtf16(kKey), QString::fromUtf16(kTimeoutValue));
    // Checked while still unsigned: 0xFFFFFFFF exceeds 3600 and gives 30, where an int would hold
    // -1.
    if (!seconds || *seconds == 0 || *seconds > kLongestTimeoutSeconds)
        return kDefaultTimeoutSeconds;
    return int(*seconds);
}

}  // namespace ldapwrapper
