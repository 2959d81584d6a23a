/*
 * Answers who and where the program runs by asking three sources in order: the override of this
 * process, then an environment variable, then the system. A getter holds the shared mutex only
 * while it copies its override and lets go before it asks further. An override or variable that is
 * set wins even when its string is empty, so only an absent one falls through; a time-zone
 * variable must also name a valid zone.
 */
#include "win/identity.h"

#include <pwd.h>
#include <unistd.h>

#include <climits>
#include <mutex>
#include <vector>

namespace win {
namespace {

struct Overrides {
    std::mutex mutex;
    std::optional<QString> computerName;
    std::optional<QString> userName;
    std::optional<QTimeZone> timeZone;
};

Overrides& overrides() {
    static Overrides o;
    return o;
}

std::optional<QString> environmentValue(const char* name) {
    if (!qEnvironmentVariableIsSet(name))
        return std::nullopt;
    return qEnvironmentVariable(name);
}

}  // namespace

QString computerName() {
    {
        std::lock_guard<std::mutex> lock(overrides().mutex);
        if (overrides().computerName)
            return *overrides().computerName;
    }
    if (const std::optional<QString> name = environmentValue("VL_COMPUTER_NAME"))
        return *name;
    // Zeroed and offered one byte short, so the last byte stays NUL even when the name fills the
    // buffer.
    char host[HOST_NAME_MAX + 1] = {};
    if (::gethostname(host, sizeof host - 1) != 0)
        return QString();
    // "build.lan" gives "build"; a name without a dot stays whole.
    return QString::fromLocal8Bit(host).section(u'.', 0, 0);
}

QString userName() {
    {
        std::lock_guard<std::mutex> lock(overrides().mutex);
        if (overrides().userName)
            return *overrides().userName;
    }
    if (const std::optional<QString> name = environmentValue("VL_USER_NAME"))
        return *name;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf answers -1 when it knows no limit, hence the fallback size. The buffer must live
    // until the name is copied below, as pw_name points into it.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    // A user without an entry is no error: the call returns 0 and leaves `found` null.
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return QString();
    return QString::fromLocal8Bit(found->pw_name);
}

QTimeZone timeZone() {
    {
        std::lock_guard<std::mutex> lock(overrides().mutex);
        if (overrides().timeZone)
            return *overrides().timeZone;
    }
    if (const std::optional<QString> name = environmentValue("VL_TIME_ZONE")) {
        const QTimeZone zone(name->toUtf8());
        if (zone.isValid())
            return zone;
    }
    return QTimeZone::systemTimeZone();
}

int timeZoneStandardBias(const QTimeZone& zone) {
    if (!zone.isValid())
        return 0;
    // Qt counts seconds east of UTC, so the sign turns: Berlin's 3600 gives -60.
    return -zone.standardTimeOffset(QDateTime::currentDateTimeUtc()) / 60;
}

int timeZoneStandardBias() { return timeZoneStandardBias(timeZone()); }

QDateTime localTime() { return QDateTime::currentDateTime().toTimeZone(timeZone()); }

void setComputerNameOverride(std::optional<QString> name) {
    std::lock_guard<std::mutex> lock(overrides().mutex);
    overrides().computerName = std::move(name);
}

void setUserNameOverride(std::optional<QString> name) {
    std::lock_guard<std::mutex> lock(overrides().mutex);
    overrides().userName = std::move(name);
}

void setTimeZoneOverride(std::optional<QTimeZone> zone) {
    std::lock_guard<std::mutex> lock(overrides().mutex);
    overrides().timeZone = std::move(zone);
}

}  // namespace win
