#pragma once

#include <QString>

// The program's text routines for paths and lines, and the chain of procedure names an error
// collects on its way out. Paths take "/" and "\" as separators.
namespace createprojfrombl::modWizard {

// The trimmed path's text after its last "." when no separator or ":" follows it; else empty.
QString GetFileExtension(const QString& path);
// The trimmed path without its extension and the dot; unchanged when the extension is empty.
QString StripFileExtension(const QString& path);
// text, CR LF when both are not blank, `indent` tabs, line; text unchanged for a blank line.
QString AppendLine(const QString& text, const QString& line, int indent = 0);
// Both trimmed; one alone when the other is empty; else "first, second".
QString JoinWithComma(const QString& first, const QString& second);
// The path with a separator appended unless it ends in one.
QString AddBackslash(const QString& path);
QString RemoveTrailingBackslash(const QString& path);
// The part after the last separator (a trailing one ignored); empty without a separator.
QString GetLastFolder(const QString& path);

}  // namespace createprojfrombl::modWizard

namespace createprojfrombl::modErrors {

// "procedure->source", or the procedure alone for an empty source.
QString BuildSource(const QString& procedure, const QString& source);

}  // namespace createprojfrombl::modErrors
