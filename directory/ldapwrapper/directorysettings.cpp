#include "ldapwrapper/directorysettings.h"

#include "win/registry.h"

#include <algorithm>
#include <limits>

namespace ldapwrapper {

int DirectorySettings::timeoutSeconds() {
    const std::optional<std::uint32_t> seconds = win::readDword(
        win::HKEY_LOCAL_MACHINE, QString::fromUtf16(kKey), QString::fromUtf16(kTimeoutValue));
    if (!seconds || *seconds == 0)
        return kDefaultTimeoutSeconds;
    return int(std::min<std::uint32_t>(*seconds, std::numeric_limits<int>::max()));
}

}  // namespace ldapwrapper
