// The reversible schemes over fixed key texts: what decodes, and clear texts that are refused
// instead of decoding to garbage.
#include "legacycipher.h"

#include <gtest/gtest.h>

namespace common::legacycipher {
namespace {

// The characters of codes `from` to `to`, with `lead` moved to the front in that order.
QString keyText(char16_t from, char16_t to, const QString& lead) {
    QString key = lead;
    for (char16_t c = from; c <= to; ++c)
        if (!lead.contains(QChar(c)))
            key += QChar(c);
    return key;
}

QString keyTextB(const QString& lead) { return keyText(33, 125, lead); }
QString keyTextA(const QString& lead) { return keyText(33, 126, lead) + keyText(161, 254, QString()); }

QString decoded(bool wide, const QString& text, const QString& key) {
    return wide ? decipherWide(text, key) : decrypt(text, key);
}

QString encoded(bool wide, const QString& text, const QString& key) {
    return wide ? encipherWide(text, key) : encrypt(text, key);
}

// Each key puts after the first character of "admin-pw" a code that reads as a plain length
// of 0, 1 or 2: short enough to fit in the clear text itself.
struct KeyCase {
    const char* what;
    bool wide;
    QString key;
};

std::vector<KeyCase> keyCases() {
    return {
        {"legacy, length 0", false, keyTextB(QStringLiteral("aV"))},
        {"legacy, length 2", false, keyTextB(QStringLiteral("aT"))},
        {"wide, length 0", true, keyTextA(QStringLiteral("ac"))},
        {"wide, length 1", true, keyTextA(QStringLiteral("ab"))},
    };
}

TEST(LegacyCipher, ClearTextsShorterThanAnyOutputAreDamaged) {
    for (const KeyCase& c : keyCases()) {
        for (const QString& clear : {QStringLiteral("admin-pw"), QStringLiteral("admin-password-of-29-letters!")}) {
            try {
                const QString garbage = decoded(c.wide, clear, c.key);
                ADD_FAILURE() << c.what << ": " << clear.toStdString() << " decoded to \"" << garbage.toStdString() << '"';
            } catch (const LegacyFailure& failure) {
                EXPECT_EQ(failure.failure, Failure::Damaged) << c.what;
            }
        }
    }
}

TEST(LegacyCipher, OutputsUnderTheSameKeysStillDecode) {
    for (const KeyCase& c : keyCases()) {
        for (const QString& plain :
             {QString(), QStringLiteral("admin-pw"), QStringLiteral("a password of forty characters, it is!!")}) {
            const QString cipherText = encoded(c.wide, plain, c.key);
            EXPECT_GE(cipherText.size(), 30) << c.what;
            EXPECT_EQ(decoded(c.wide, cipherText, c.key), plain) << c.what << ": " << plain.toStdString();
        }
    }
}

}  // namespace
}  // namespace common::legacycipher
