/*
 * Answers the system version from the override of this process, then from VL_OS_VERSION, then from
 * the kernel release. A variable that doesn't parse is passed over, so the kernel's answer stands.
 * The mutex guards only the override.
 */
#include "win/osversion.h"

#include <QStringList>

#include <mutex>

#include <sys/utsname.h>

namespace win {
namespace {

std::mutex g_mutex;
std::optional<OsVersion> g_override;

OsVersion systemVersion() {
    OsVersion version;
    struct utsname names {};
    // On failure the defaults remain: Linux, 0.0.
    if (::uname(&names) != 0)
        return version;
    // "6.1.0-18-amd64": the leading numbers of the first two parts
    const QStringList parts = QString::fromLatin1(names.release).split(u'.');
    // Stops at the first character that is no digit: "1-rc2" gives 1. Without leading digits the
    // empty text converts to 0.
    const auto leadingNumber = [](const QString& part) {
        qsizetype digits = 0;
        while (digits < part.size() && part[digits].isDigit())
            ++digits;
        return part.left(digits).toUInt();
    };
    // value() yields an empty string for a part that isn't there, which becomes 0.
    version.major = leadingNumber(parts.value(0));
    version.minor = leadingNumber(parts.value(1));
    return version;
}

}  // namespace

// Takes exactly three unsigned numbers: "2.4.0" gives WindowsNT, 4, 0, while "2.4" and "2.4.x"
// give nothing.
std::optional<OsVersion> parseOsVersion(const QString& text) {
    const QStringList parts = text.split(u'.');
    if (parts.size() != 3)
        return std::nullopt;
    uint32_t numbers[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        numbers[i] = parts[i].toUInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    return OsVersion{OsPlatform(numbers[0]), numbers[1], numbers[2]};
}

OsVersion osVersion() {
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (g_override)
            return *g_override;
    }
    if (qEnvironmentVariableIsSet("VL_OS_VERSION"))
        if (const auto pinned = parseOsVersion(qEnvironmentVariable("VL_OS_VERSION")))
            return *pinned;
    return systemVersion();
}

void setOsVersionOverride(std::optional<OsVersion> version) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_override = version;
}

}  // namespace win
