#pragma once

// The spreadsheet format's escape of characters in its texts (shared strings,
// inline strings, comments, sheet names): "_xHHHH_" stands for the character
// of code HHHH. A text's literal "_x" is written "_x005F_x", so that no reader
// takes it for the start of a form.

#include <QString>

namespace office {

// `text` as the file keeps it: the "_" of each "_x" escaped.
QString escapeXstring(const QString& text);
// The characters (code points) of `text` as the file keeps it.
qsizetype storedLength(const QString& text);
// The text a file's `stored` text stands for: every "_xHHHH_" form decoded.
QString unescapeXstring(const QString& stored);

}  // namespace office
