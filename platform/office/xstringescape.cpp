/*
 * Escapes and decodes the "_xHHHH_" forms of spreadsheet texts. Both directions return the text as
 * it is when it holds no "_x"; otherwise escapeXstring() replaces every "_x" and unescapeXstring()
 * decodes in one pass from left to right.
 */
#include "office/xstringescape.h"

namespace office {

namespace {

constexpr qsizetype kFormLength = 7;  // "_x" + four hexadecimal digits + "_"
constexpr qsizetype kDigits = 4;
constexpr int kHexBase = 16;
const QString kEscapedUnderscore = QStringLiteral("_x005F_");
const QString kFormStart = QStringLiteral("_x");

bool isHexDigit(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Whether an escape form starts at `at`.
bool isForm(const QString& text, qsizetype at) {
    // The length test comes first: it keeps the indexing here and in the digit loop inside the
    // text.
    if (at + kFormLength > text.size() || text[at] != u'_' || text[at + 1] != u'x' || text[at + kFormLength - 1] != u'_')
        return false;
    for (qsizetype i = 0; i < kDigits; ++i)
        if (!isHexDigit(text[at + 2 + i]))
            return false;
    return true;
}

}  // namespace

QString escapeXstring(const QString& text) {
    // Every "_x": readers also decode shorter forms ("_x12_").
    if (!text.contains(kFormStart))
        return text;
    // The "x" is put back after the escaped underscore: "_x0041_" becomes "_x005F_x0041_".
    return QString(text).replace(kFormStart, kEscapedUnderscore + u'x');
}

qsizetype storedLength(const QString& text) {
    // UCS-4 counts a surrogate pair as one character.
    return escapeXstring(text).toUcs4().size();
}

QString unescapeXstring(const QString& stored) {
    if (!stored.contains(kFormStart))
        return stored;
    QString text;
    text.reserve(stored.size());
    for (qsizetype i = 0; i < stored.size();) {
        if (isForm(stored, i)) {
            text += QChar(char16_t(QStringView(stored).mid(i + 2, kDigits).toUShort(nullptr, kHexBase)));
            // Skipping the whole form keeps its result from being decoded again: "_x005F_x0041_"
            // gives "_", then "x0041_" is copied as it stands.
            i += kFormLength;
        } else {
            text += stored[i++];
        }
    }
    return text;
}

}  // namespace office
