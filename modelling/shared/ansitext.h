#pragma once

// Characters as both add-ins test them: their code in the configured ANSI code page.

#include <QString>
#include <QStringView>

#include <optional>

namespace modelling::ansitext {

inline constexpr int kHighestControlCode = 31;
inline constexpr int kLowestUpperCode = 128;
inline constexpr int kHighestUpperCode = 255;

// The code of one character (a surrogate pair is one); nothing for a character of two bytes.
// A character the code page lacks has the code of "?".
std::optional<int> code(QStringView character);

// Visits the characters in order until `visit` answers false.
template <class F>
void forEachCharacter(const QString& text, F&& visit) {
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        if (!visit(QStringView(text).mid(i, length)))
            return;
        i += length;
    }
}

// The characters of codes 32-127, and those of two bytes; codes 0-31 and 128-255 dropped.
QString RemoveNonPrintableChars(const QString& text);

}  // namespace modelling::ansitext
