#pragma once

#include <QString>
#include <QStringList>

// Pieces shared by the number, date and text engines of Format.
namespace vb::detail {

// The sections of a pattern, split at ";" outside quotes and escapes.
QStringList splitSections(const QString& pattern);

// When `section[pos]` starts a literal ("\x" or a quoted run), appends its
// text to `out`, moves `pos` past it and returns true.
bool readLiteral(const QString& section, qsizetype& pos, QString& out);

enum class PatternKind { Number, Date, Text };
// Decided by the first placeholder of the pattern: "0" or "#" number, a date
// or time letter date, "@", "&", "<", ">" or "!" text; literals only: number.
PatternKind classifyPattern(const QString& pattern);

// Length of an AM/PM marker at `pos` ("AM/PM", "A/P", "AMPM", any case), or 0.
qsizetype ampmMarkerLength(const QString& section, qsizetype pos);

// The fourth (Null) section of a number or date pattern written out, or ""
// when the pattern has fewer sections.
QString formatNullSection(const QString& pattern);

}  // namespace vb::detail
