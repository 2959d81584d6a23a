#pragma once

#include <QString>

namespace notification {

// Appends one log entry: a quoted item of a double quote, two line breaks,
// the local date and time, two line breaks, the text, a double quote and a
// line break (CR LF). Empty texts write nothing; a file that cannot be opened
// loses the entry silently (logging never fails its caller).
void writeLog(const QString& text, const QString& logFilePath);

// The entry writeLog appends for `text` at `dateTimeText`.
QString logEntryText(const QString& text, const QString& dateTimeText);

}  // namespace notification
