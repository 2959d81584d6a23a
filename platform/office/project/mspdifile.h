#pragma once

// Schedule files in the XML interchange form (namespace "http://schemas.microsoft.com/project"):
// Project/Tasks/Task with UID, ID, Name, IsNull (a blank row), OutlineNumber and OutlineLevel,
// the text slots as ExtendedAttributes, Resources and Assignments. The summary task (UID 0) is
// kept but is no row. Whatever else the file holds (dates, calendars, PredecessorLink
// dependencies, elements the model does not know) is written back as read.

#include "office/project/schedule.h"

#include <QString>

namespace office::project {

inline constexpr char16_t kMspdiNamespace[] = u"http://schemas.microsoft.com/project";
// A larger file is refused before it is read.
inline constexpr qint64 kMaxScheduleFileBytes = 256LL * 1024 * 1024;

// Reads the file into an empty schedule. A file that cannot be read, is not well-formed, is not
// a schedule file or holds a task without UID raises kErrFile naming the file.
void readMspdi(const QString& path, Schedule& schedule);
// The file's bytes (UTF-8).
QByteArray mspdiBytes(const Schedule& schedule);
// Writes atomically: the old file stays whole until the new one is complete.
void writeMspdi(const QString& path, const Schedule& schedule);

}  // namespace office::project
