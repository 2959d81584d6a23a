#pragma once

// The offline key of a repository record: the day boundaries from
// 1901-01-01 to its date, ".", the seconds from midnight to its time, both
// texts read in the current locale ("-1" when either cannot be read); the
// record's date and time as the web tier shows them; and the conversion of a
// local date-time to universal time with the zone's rules of that date.

#include "com/oledate.h"

#include <QString>

#include <optional>

namespace vlwebdoc {

class OfflineKey {
public:
    static QString build(const QString& date, const QString& time);
    // A repository VersionDateTime split at its first blank; a date alone is
    // midnight; nullopt when it is no date.
    static std::optional<QString> ofVersionDateTime(const QString& versionDateTime);
    // "mm/dd/yyyy hh:mm AM/PM" with the locale's separators; empty on failure.
    static QString formDateTime(const QString& date, const QString& time);
    static com::Date toUniversalTime(com::Date local);
};

}  // namespace vlwebdoc
