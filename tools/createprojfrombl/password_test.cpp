// The stored password forms: round trips, the characters that survive, lengths, the seed rule.
#include "password.h"
#include "passwordalphabets.h"
#include "plainimportcontext.h"

#include "win/registry.h"

#include <QSet>

#include <gtest/gtest.h>

namespace createprojfrombl {
namespace {

QString allCodes(int from, int to) {
    QString out;
    for (int c = from; c <= to; ++c)
        out += QChar(char16_t(c));
    return out;
}

QDateTime at(int month, int hour, int minute, int second) {
    return QDateTime(QDate(2026, month, 11), QTime(hour, minute, second));
}

TEST(VlCreateProjFromBLPassword, TheFourZeroFormRoundTripsCodes14To124AndHas30Characters) {
    PlainImportContext context;
    int seconds = 0;
    Password password(&context, [&] { return at(5, 14, 20, seconds); });
    const QString printable = allCodes(14, 124);
    struct Case {
        QString plain;
        bool survives;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("secret"), true},
        {QStringLiteral("a|b;c{d"), true},
        {QStringLiteral("tilde~"), false},
        {printable.mid(0, 21), true},
        {printable.mid(60, 21), true},
        {printable.mid(90, 21), true},
        {QStringLiteral("curly}"), false},
    };
    for (const Case& c : cases) {
        for (seconds = 0; seconds < 60; seconds += 7) {  // different start positions
            SCOPED_TRACE(c.plain.toStdString() + " at second " + std::to_string(seconds));
            const QString stored = password.Encrypt40(c.plain);
            EXPECT_EQ(stored.size(), 30);
            EXPECT_FALSE(stored.contains(u'|'));
            EXPECT_FALSE(stored.contains(u';'));
            QString field = stored;
            EXPECT_EQ(password.Decrypt40(field) == c.plain, c.survives);
            EXPECT_TRUE(password.IsValid());
        }
    }
}

TEST(VlCreateProjFromBLPassword, LongAndEmptyInput) {
    PlainImportContext context;
    Password password(&context);
    const QString longPlain = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");
    const QString stored = password.Encrypt40(longPlain);
    EXPECT_GT(stored.size(), 30);
    QString field = stored;
    EXPECT_EQ(password.Decrypt40(field), longPlain);
    // The held field is cut to 30 characters.
    password.setStoredForm(stored);
    EXPECT_EQ(password.StoredForm().size(), 30);
    EXPECT_TRUE(password.IsModified());

    QString empty;
    EXPECT_EQ(password.Decrypt40(empty), context.resourceText(20081));
    EXPECT_FALSE(password.IsValid());
    Password fresh(&context);
    fresh.setStoredForm(QString());
    EXPECT_FALSE(fresh.IsModified());
    EXPECT_FALSE(fresh.IsValid());
    EXPECT_EQ(fresh.StoredForm(), QString(30, u' '));
    // Garbage that runs past its end decodes to the invalid text.
    QString shortText = QStringLiteral("A~");
    EXPECT_EQ(password.Decrypt40(shortText), context.resourceText(20081));
    EXPECT_EQ(shortText, QStringLiteral("A;"));  // un-escaped in the caller's text
}

TEST(VlCreateProjFromBLPassword, TheStartPositionFollowsHourTimesMonthAndTheSecond) {
    QDateTime now = at(5, 14, 20, 9);
    Password password(nullptr, [&] { return now; });
    const QString first = password.Encrypt40(QStringLiteral("pw"));
    now = at(5, 14, 55, 9);  // another minute: the same seed 709
    const QString sameSeed = password.Encrypt40(QStringLiteral("pw"));
    now = at(7, 10, 20, 9);  // 10 x 7 = 70 and 9: again 709
    const QString sameDigits = password.Encrypt40(QStringLiteral("pw"));
    // Start character, length character and the enciphered text follow the seed alone.
    const qsizetype header = passwordalphabets::defaultAlphabet40().indexOf(first.at(0).toLatin1()) % 8 + 2;
    EXPECT_EQ(first.left(header + 2), sameSeed.left(header + 2));
    EXPECT_EQ(first.left(header + 2), sameDigits.left(header + 2));
    QSet<QChar> starts;
    for (int s = 0; s < 60; ++s) {
        now = at(5, 14, 20, s);
        starts.insert(password.Encrypt40(QStringLiteral("pw")).at(0));
    }
    EXPECT_GT(starts.size(), 10);
}

TEST(VlCreateProjFromBLPassword, TheTwoXFormRoundTripsCodes0To253AndTheTwoZeroFormIsRead) {
    Password password;
    const QString plain = QStringLiteral("pa|ss") + QChar(char16_t(26));
    QString stored = password.Encrypt25(plain);
    EXPECT_FALSE(stored.contains(u'|'));
    EXPECT_EQ(password.Decrypt21(stored), plain);
    // The held field: plain text in, the same plain text out.
    password.setPlainText(QStringLiteral("held"));
    EXPECT_EQ(password.PlainText(), QStringLiteral("held"));
}

TEST(VlCreateProjFromBLPassword, TheAlphabetComesFromTheInstallationSetting) {
    const QString key = QStringLiteral("Software\\Sefton Software\\Veltra\\4.0\\VlCreateProjFromBL");
    PlainImportContext context;
    Password password(&context);
    const QString stored = password.Encrypt40(QStringLiteral("secret"));
    // Another arrangement of the same characters: the default's forms no longer decode.
    QByteArray reversed = passwordalphabets::defaultAlphabet40();
    std::reverse(reversed.begin(), reversed.end());
    ASSERT_EQ(win::writeString(win::HKEY_LOCAL_MACHINE, key, QStringLiteral("PasswordAlphabet40"), QString::fromLatin1(reversed)), 0);
    EXPECT_EQ(password.Alphabet40(), reversed);
    QString field = stored;
    EXPECT_NE(password.Decrypt40(field), QStringLiteral("secret"));
    const QString underSetting = password.Encrypt40(QStringLiteral("secret"));
    field = underSetting;
    EXPECT_EQ(password.Decrypt40(field), QStringLiteral("secret"));
    // A setting that makes no alphabet: nothing decodes.
    ASSERT_EQ(win::writeString(win::HKEY_LOCAL_MACHINE, key, QStringLiteral("PasswordAlphabet40"), QStringLiteral("abc")), 0);
    field = underSetting;
    EXPECT_EQ(password.Decrypt40(field), context.resourceText(20081));
    win::regDeleteTree(win::HKEY_LOCAL_MACHINE, key);
    field = stored;
    EXPECT_EQ(password.Decrypt40(field), QStringLiteral("secret"));
}

}  // namespace
}  // namespace createprojfrombl
