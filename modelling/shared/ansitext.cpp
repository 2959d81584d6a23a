/*
 * Sorts characters by their ANSI code, where a character that does not convert to exactly one byte
 * has no code.
 */
#include "ansitext.h"

#include "win/codepage.h"

#include <QByteArray>

namespace modelling::ansitext {

std::optional<int> code(QStringView character) {
    const QByteArray bytes = win::toAnsi(character.toString());
    if (bytes.size() != 1)
        return std::nullopt;
    // The cast keeps bytes above 127 positive; a signed char would turn 233 into -23.
    return static_cast<unsigned char>(bytes.at(0));
}

QString RemoveNonPrintableChars(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    forEachCharacter(text, [&](QStringView character) {
        // Characters without a code stay, as does 127; 9 and 233 go.
        const std::optional<int> value = code(character);
        const bool printable =
            !value || (*value > kHighestControlCode && (*value < kLowestUpperCode || *value > kHighestUpperCode));
        if (printable)
            kept += character;
        return true;
    });
    return kept;
}

}  // namespace modelling::ansitext
