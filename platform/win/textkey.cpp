#include "win/textkey.h"

#include <algorithm>

namespace win {

namespace {

constexpr char16_t kFirstNonAscii = 0x80;

bool isAscii(const QString& text) {
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < kFirstNonAscii; });
}

}  // namespace

QString caseFoldedKey(const QString& text) {
    if (!isAscii(text)) {
        return text.toCaseFolded();
    }
    // Shares the text's data until the first upper case letter is written.
    QString folded = text;
    for (qsizetype at = 0; at < folded.size(); ++at) {
        const char16_t c = folded.at(at).unicode();
        if (c >= u'A' && c <= u'Z') {
            folded[at] = QChar(char16_t(c + (u'a' - u'A')));
        }
    }
    return folded;
}

}  // namespace win
