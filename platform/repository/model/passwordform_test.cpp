// Password verifiers: PBKDF2-HMAC-SHA-256 with the count named in the stored form.
#include "repository/model/passwordform.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cstdlib>
#include <optional>

namespace repository {
namespace {

// Sets or clears VL_PASSWORD_ITERATIONS for one test and puts the harness's value back.
class IterationSetting {
public:
    // Reads the current value first, so that it is held before the body below overwrites it.
    explicit IterationSetting(const char* value) : m_saved(std::getenv("VL_PASSWORD_ITERATIONS")) {
        // A null value removes the variable altogether, which lets a case test the default taken
        // when nothing is set.
        if (value)
            ::setenv("VL_PASSWORD_ITERATIONS", value, 1);
        else
            ::unsetenv("VL_PASSWORD_ITERATIONS");
    }
    ~IterationSetting() {
        if (m_saved)
            ::setenv("VL_PASSWORD_ITERATIONS", m_saved->c_str(), 1);
        else
            ::unsetenv("VL_PASSWORD_ITERATIONS");
    }

private:
    std::optional<std::string> m_saved;
};

// The stored form starts with "$", so splitting gives an empty part 0, the scheme in part 1 and
// the count in part 2: "$pbkdf2-sha256$2000$..." yields "2000". With fewer parts, value(2) gives
// an empty string instead of failing.
QString countOf(const QString& stored) { return stored.split(u'$').value(2); }

TEST(PasswordFormTest, NewVerifiersNameTheirCountAndVerify) {
    struct Case {
        const char* setting;
        int count;
    };
    // An unset variable and the non-number "many" both give 600000, "2000" is taken as it stands,
    // and "10" is raised to the minimum.
    for (const Case c : {Case{nullptr, 600000}, Case{"2000", 2000}, Case{"10", kMinPasswordIterations}, Case{"many", 600000}}) {
        SCOPED_TRACE(c.setting ? c.setting : "(not set)");
        // Lives for one pass of the loop, so the saved value is back before the next case sets its
        // own.
        const IterationSetting setting(c.setting);
        EXPECT_EQ(passwordIterations(), c.count);
        const QString stored = makeStoredPassword(QStringLiteral("s3cret-\u00e9"));
        EXPECT_TRUE(stored.startsWith(QStringLiteral("$pbkdf2-sha256$")));
        EXPECT_EQ(countOf(stored), QString::number(c.count));
        EXPECT_TRUE(verifyStoredPassword(stored, QStringLiteral("s3cret-\u00e9")));
        // Only the accent differs, so this fails if non-ASCII characters are lost or folded before
        // hashing.
        EXPECT_FALSE(verifyStoredPassword(stored, QStringLiteral("s3cret-e")));
    }
    // Each verifier has its own salt.
    EXPECT_NE(makeStoredPassword(QStringLiteral("pw")), makeStoredPassword(QStringLiteral("pw")));
}

TEST(PasswordFormTest, EarlierVerifiersAndOddFormsKeepTheirMeaning) {
    // Written by the earlier form at 20,000 iterations for "old-secret".
    const QString old = QStringLiteral("$pbkdf2-sha256$20000$AAECAwQFBgcICQoLDA0ODw==$Hq6Ie7Roxm1CAZi9JQ/yct9zK0mQGbCOfGb8++ms7Rg=");
    EXPECT_TRUE(verifyStoredPassword(old, QStringLiteral("old-secret")));
    // Differs from the right password only in the case of its last letter.
    EXPECT_FALSE(verifyStoredPassword(old, QStringLiteral("old-secreT")));

    // An empty password is stored as an empty string, and that form accepts the empty password but
    // not "x".
    EXPECT_TRUE(makeStoredPassword(QString()).isEmpty());
    EXPECT_TRUE(verifyStoredPassword(QString(), QString()));
    EXPECT_FALSE(verifyStoredPassword(QString(), QStringLiteral("x")));
    // In turn: plain text equal to the password, another scheme, a count of zero, a hash cut short
    // and an empty hash. A shortened hash must not pass as a matching prefix.
    for (const char* odd : {"old-secret", "$pbkdf2-sha1$20000$AAECAwQFBgcICQoLDA0ODw==$Hq6Ie7Roxm1CAZi9JQ/yct9zK0mQGbCOfGb8++ms7Rg=",
                            "$pbkdf2-sha256$0$AAECAwQFBgcICQoLDA0ODw==$Hq6Ie7Roxm1CAZi9JQ/yct9zK0mQGbCOfGb8++ms7Rg=",
                            "$pbkdf2-sha256$20000$AAECAwQFBgcICQoLDA0ODw==$Hq6Ie7Roxm1CAZi9JQ/yct9zK0mQGbCOfGb8++ms",
                            "$pbkdf2-sha256$20000$AAECAwQFBgcICQoLDA0ODw==$"})
        EXPECT_FALSE(verifyStoredPassword(QString::fromLatin1(odd), QStringLiteral("old-secret"))) << odd;
}

}  // namespace
}  // namespace repository
