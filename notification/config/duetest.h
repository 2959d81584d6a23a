#pragma once

#include <QString>

#include <cstdint>

namespace notification::reader {
class Project;
}

namespace notification::config {

// Whether a notification run of the project is due at `now` (a minute
// stamp). An invalid project is not (entry 10502 in the log); a disabled one
// is not and gets `now` as its last notification time; an interval project
// when its interval has passed since the last notification; a time-of-day
// project once its time of day has come. Interval arithmetic is 64-bit. A
// failure is logged (10503) and the answer found so far given.
bool isProjectDue(reader::Project& project, int64_t now, const QString& logFile);

}  // namespace notification::config
