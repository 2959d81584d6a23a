/*
 * Builds the two alphabets on request, each from its registry value or, when that value is absent,
 * from a stepped arrangement of consecutive codes. A stored value passes through conversion, a
 * length check and a check for repeats; failing one of them gives an empty array, not the default,
 * so callers must test for empty.
 */
#include "passwordalphabets.h"

#include "win/codepage.h"
#include "win/registry.h"

#include <QSet>

namespace createprojfrombl::passwordalphabets {
namespace {

const QString kSettingsKey = QStringLiteral("Software\\Sefton Software\\Veltra\\4.0\\VlCreateProjFromBL");

// Start positions 1..n are drawn; the decoder also reads position n + 1.
constexpr qsizetype kDistinct20 = 98;
constexpr qsizetype kDistinct40 = 82;

// The codes first, first + 1, ... taken in steps of `step` (prime to the length): the run before
// the middle code, the middle code, the run after it.
QByteArray arranged(int first, qsizetype length, int step) {
    // With first 32, length 127 and step 45 the codes start 32, 77, 122, 40: the fourth is 135 %
    // 127 = 8 past the first. A step sharing a factor with the length would repeat codes and leave
    // others out.
    QByteArray head, tail;
    const qsizetype middle = length / 2;
    char centre = 0;
    for (qsizetype i = 0; i < length; ++i) {
        const char c = char(first + (i * step) % length);
        if (i < middle)
            head += c;
        else if (i == middle)
            centre = c;
        else
            tail += c;
    }
    return head + centre + tail;
}

bool distinctPrefix(const QByteArray& codes, qsizetype count) {
    QSet<char> seen;
    // Repeats from position `count` on are accepted.
    for (qsizetype i = 0; i < count && i < codes.size(); ++i)
        if (!seen.contains(codes.at(i)))
            seen.insert(codes.at(i));
        else
            return false;
    return true;
}

QByteArray fromSetting(const QString& value, qsizetype length, qsizetype distinct, const QByteArray& fallback) {
    const std::optional<QString> setting = win::readString(win::HKEY_LOCAL_MACHINE, kSettingsKey, value);
    if (!setting)
        return fallback;
    const std::optional<QByteArray> codes = win::toAnsiExact(*setting);
    // The length test comes first, so distinctPrefix has the full prefix to look at.
    if (!codes || codes->size() != length || !distinctPrefix(*codes, distinct))
        return {};
    return *codes;
}

}  // namespace

QByteArray defaultAlphabet20() {
    static const QByteArray alphabet = arranged(32, kLength20, 45);
    return alphabet;
}

QByteArray defaultAlphabet40() {
    static const QByteArray alphabet = arranged(14, kLength40, 41);
    return alphabet;
}

QByteArray alphabet20() {
    return fromSetting(QStringLiteral("PasswordAlphabet20"), kLength20, kDistinct20, defaultAlphabet20());
}

QByteArray alphabet40() {
    return fromSetting(QStringLiteral("PasswordAlphabet40"), kLength40, kDistinct40, defaultAlphabet40());
}

}  // namespace createprojfrombl::passwordalphabets
