#pragma once

#include "com/variant.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace web {

// The identity values a web server's classes report. Each procedure describes the module (library or
// program) that links this code.

// The text without a final ".".
QString stripTrailingDot(const QString& text);
// The text of a value through stripTrailingDot; empty for a numeric value.
QString getClassDescription(const com::Variant& value);
// "major.minor.revision" in decimal.
QString versionString(int major, int minor, int revision);
QString getVersionString();
// The module's folder, ending in "/".
QString getAppPath();
// The module's base name with "DLL" (or else "EXE") in these capitals taken out, then "." and that
// kind; a base name holding neither gets `kind` ("DLL" for a library, "EXE" for a program).
QString fileNameFromBaseName(const QString& baseName, const QString& kind);
QString getFileName(const QString& kind);
QString getMachineName();
QString getUserName();
// Seconds from 1901-01-01 00:00:00 to `localTime`, both read on the local clock, milliseconds dropped.
double longTimeOf(const QDateTime& localTime);
double getLongTime();
// Minutes, UTC = local time + bias, without summer time.
int32_t getTimeZoneBias();

// The ten identity properties of one class, in their interface order.
struct ClassIdentity {
    QString name;  // with its final ".", as "VlWebServices.Application."
    int32_t id = 0;
    QString kind;  // "DLL" or "EXE"

    QString className() const { return getClassDescription(name); }
    QString classVersion() const { return getVersionString(); }
    QString classDescription() const { return getClassDescription(name); }
    int32_t classId() const { return id; }
    QString classFilename() const { return getFileName(kind); }
    QString classPath() const { return getAppPath(); }
    QString classMachine() const { return getMachineName(); }
    QString classUser() const { return getUserName(); }
    double classUnixTimestamp() const { return getLongTime(); }
    int32_t classTimeZone() const { return getTimeZoneBias(); }
};

}  // namespace web
