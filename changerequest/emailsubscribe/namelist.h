#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace vlreqemailsubscribe {

// The subscriber list as the attribute text holds it: user names separated by "," when read,
// by ", " when written; names compare without case. The separators do not follow the regional
// settings.

// The pieces of the trimmed text cut at each delimiter character, each trimmed, empty ones
// dropped; nullopt for an empty text or delimiter.
std::optional<QStringList> splitToCollection(const QString& text, const QString& delimiter);
// The list read from an attribute text (empty for the empty text).
QStringList splitList(const QString& text);
// The names in order with ", " between them.
QString joinList(const QStringList& names);
// True for the empty text; false for a tab or carriage return, or a last character that is a
// blank or ",".
bool isListTextValid(const QString& text);

bool containsName(const QStringList& names, const QString& name);
// The list with the name appended unless it is listed already.
QStringList withName(QStringList names, const QString& name);
// The list without any entry of the name; other names, repeated or not, stay.
QStringList withoutName(const QStringList& names, const QString& name);
// The names listed more than once, each form once in the order met.
QStringList repeatedNames(const QStringList& names);

// Names for a message: two line breaks, then "-" and the name on a line of its own, each.
QString messageList(const QStringList& names);

}  // namespace vlreqemailsubscribe
