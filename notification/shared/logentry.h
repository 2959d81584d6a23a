#pragma once

#include <QString>

namespace notification {

// How an entry encloses its date: the long form puts two line breaks (CR LF)
// before and after it, the short form (the refresh processor's) one.
enum class LogForm { Long, Short };

// Appends one log entry: a quoted item of a double quote, the line breaks of
// `form`, the local date and time, the line breaks again, the text, a double
// quote and a line break. Empty texts write nothing. A file that cannot be
// written, or that win::appendToFile refuses (a link, another account's file
// in a folder others can write), gets nothing: the reason and the entry go to
// standard error instead and the answer is false (logging never fails its
// caller).
bool writeLog(const QString& text, const QString& logFilePath, LogForm form = LogForm::Long);

// The entry writeLog appends for `text` at `dateTimeText`.
QString logEntryText(const QString& text, const QString& dateTimeText, LogForm form = LogForm::Long);

}  // namespace notification
