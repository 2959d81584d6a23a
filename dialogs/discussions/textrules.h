#pragma once

#include <QString>

namespace vldiscussiongui {

// Subject texts on one line: every carriage return, line feed and tab becomes one blank in the
// caller's text (a CR LF pair two blanks); the result is its first 255 characters.
QString flattenLineBreaks(QString& text);

// The word AND inside the values of a discussion query text, protected from the query's own
// AND: each of the eight letter-case forms, also inside longer words, becomes a marker
// "[{~1~}]" to "[{~8~}]" (exact comparison, in the order AND, and, And, aNd, anD, ANd, aND,
// AnD); restoreAnds turns the markers back.
QString removeAnds(const QString& text);
QString restoreAnds(const QString& text);

}  // namespace vldiscussiongui
