#pragma once

// Who and where the program runs: computer and user name, time-zone bias,
// local time. Each can be pinned for tests, in this process by the setters
// or for child processes by the environment (VL_COMPUTER_NAME, VL_USER_NAME,
// VL_TIME_ZONE — an IANA name such as "Europe/Berlin"); a set but empty
// VL_USER_NAME means an empty user name.

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <optional>

namespace win {

// GetComputerName: the host name up to its first ".".
QString computerName();
// GetUserName: the name of the effective user; empty when it has none.
QString userName();

// The time zone in force (the system's unless pinned).
QTimeZone timeZone();
// Standard bias of a zone in minutes, UTC - local, without daylight saving
// (GetTimeZoneInformation().Bias): +60 for UTC-1, -60 for Central Europe.
int timeZoneStandardBias(const QTimeZone& zone);
int timeZoneStandardBias();
// GetLocalTime: now, in timeZone().
QDateTime localTime();

// Pins a value for this process (nothing: back to the environment / system).
void setComputerNameOverride(std::optional<QString> name);
void setUserNameOverride(std::optional<QString> name);
void setTimeZoneOverride(std::optional<QTimeZone> zone);

}  // namespace win
