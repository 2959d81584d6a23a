#pragma once

#include <QString>

namespace web {

// Trace logs of the web libraries. The file is HKLM "Software\Sefton Software\Veltra\4.0\<component>"
// "TraceFile" when set, else `fileName` in the user's log folder (<XDG state>/Sefton).
QString traceLogPath(const QString& component, const QString& fileName);

// Appends one line, a double quote, the time "hh:mm:ss", the text, a double quote, CR LF, in the ANSI
// code page. The file is opened for each line, append-only, by win::appendToLog (never through a
// symbolic link nor into another account's file of a folder others can write); a line the file
// does not take goes to standard error with the reason.
void appendTraceLine(const QString& path, const QString& text);

}  // namespace web
