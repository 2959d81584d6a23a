#pragma once

// The diagnostic trace: one record per call, a double quote, the time
// "hh:mm:ss", the text, a double quote, CR LF, in the ANSI code page,
// appended to the file of WebDocSettings::traceFile(). The file is opened
// for each record with O_APPEND and O_NOFOLLOW (a symbolic link put in its
// place is not followed); every failure is ignored.

#include <QString>

namespace vlwebdoc {

class TraceFile {
public:
    static void write(const QString& text);
};

}  // namespace vlwebdoc
