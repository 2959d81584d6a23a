// The utility classes' texts: HTML to text, SQL literals, the report-folder test, locale texts
// and the date checks and conversions under different regional settings.
#include "repository/model/generalutilities.h"
#include "repository/model/systemutilities.h"

#include "com/datetext.h"
#include "com/error.h"
#include "win/localesettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>

namespace repository {
namespace {

// Covers tags, entities, blanks and malformed input. Broken markup is kept as plain text: an
// unclosed tag, an unknown entity and a lone ampersand come out unchanged.
TEST(SystemUtilities, HtmlToTextKeepsWhatAReaderSees) {
    const auto utilities = com::makeObject<SystemUtilities>();
    struct Case {
        const char* html;
        const char* text;
    };
    for (const Case& c : {
             // The end of the first paragraph gives a line break but the end of the last gives
             // none, and the non-breaking space becomes a plain one. In the next case the decimal
             // 65 and the hexadecimal 42 are the letters A and B.
             Case{"<p>Fuel <b>pump</b></p><p>second&nbsp;para</p>", "Fuel pump\nsecond para"},
             Case{"a&lt;b &amp;&amp; c&gt;d &#65;&#x42; &quot;q&quot;", "a<b && c>d AB \"q\""},
             Case{"line<br>next<BR/>last", "line\nnext\nlast"},
             Case{"<style>p{color:red}</style><script>alert(1)</script>kept", "kept"},
             Case{"  many   \n blanks  ", "many blanks"},
             Case{"unclosed <b", "unclosed <b"},
             Case{"&unknown; & alone", "&unknown; & alone"},
             Case{"", ""},
         }) {
        QString html = QString::fromUtf8(c.html);
        // The input is added to the message, so a failure shows which case it was.
        EXPECT_EQ(utilities->htmlToText(html), QString::fromUtf8(c.text)) << c.html;
    }
}

// A literal is quoted or not by the type of the variant, not by how its text looks.
TEST(SystemUtilities, SqlValueQuotesTextsAndWritesNumbersNullsAndDates) {
    const auto utilities = com::makeObject<SystemUtilities>();
    struct Case {
        com::Variant value;
        const char* literal;
    };
    // A quote inside a text is doubled, so O'Brien's grows two. The text with a semicolon holds no
    // quote and is only wrapped. An empty text is a literal of its own, while null and empty
    // variants both give NULL. True is written as 1, and a date as quoted text with the year
    // first.
    for (const Case& c : {
             Case{com::Variant(int32_t(42)), "42"},
             Case{com::Variant(int16_t(-7)), "-7"},
             Case{com::Variant(QStringLiteral("O'Brien's")), "'O''Brien''s'"},
             Case{com::Variant(QString()), "''"},
             Case{com::Variant(QStringLiteral("1; DROP TABLE x --")), "'1; DROP TABLE x --'"},
             Case{com::Variant::null(), "NULL"},
             Case{com::Variant(), "NULL"},
             Case{com::Variant(true), "1"},
             Case{com::Variant(false), "0"},
             Case{com::Variant(2.5), "2.5"},
             Case{com::Variant(com::Date::fromParts(QDate(2024, 2, 29), QTime(13, 5, 9))), "'2024-02-29 13:05:09'"},
         }) {
        EXPECT_EQ(utilities->sqlValue(c.value, 0), QString::fromUtf8(c.literal)) << c.literal;
    }
    // Both names reach the one member, late-bound, with the second argument left off.
    com::Variant args[] = {com::Variant(QStringLiteral("it's"))};
    EXPECT_EQ(utilities->invoke(u"SQLLiteral", com::InvokeKind::Method, args).toString(), QStringLiteral("'it''s'"));
    EXPECT_EQ(utilities->invoke(u"SQLValue", com::InvokeKind::Method, args).toString(), QStringLiteral("'it''s'"));
    // An object must raise an error instead of giving some literal. If nothing is thrown, FAIL
    // records the failure and leaves the test.
    try {
        utilities->sqlValue(com::Variant::nothing(), 0);
        FAIL() << "an object has no literal";
    } catch (const com::Error& e) {
        EXPECT_EQ(e.number(), 13);
    }
}

// Builds its folders in a temporary directory that is removed when the test ends, and adds system
// folders that exist on the machine.
TEST(SystemUtilities, FolderTestRefusesMissingSystemAndReadOnlyFolders) {
    const auto utilities = com::makeObject<SystemUtilities>();
    QTemporaryDir dir;
    const QString writable = dir.path() + QStringLiteral("/reports");
    QDir().mkpath(writable);
    const QString readOnly = dir.path() + QStringLiteral("/locked");
    QDir().mkpath(readOnly);
    // Leaves the owner reading and entering the folder but not writing to it.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner);
    const QString file = dir.path() + QStringLiteral("/plain.txt");
    // Creates an empty file, to show that a path that exists but is no folder is refused.
    QFile(file).open(QIODevice::WriteOnly);

    struct Case {
        QString folder;
        bool refused;
    };
    // A trailing backslash does not spoil a good folder. The system folders must be refused for a
    // root run too, where they can be written to, so permissions alone cannot decide these cases.
    for (const Case& c : {Case{writable, false}, Case{writable + u'\\', false}, Case{dir.path() + QStringLiteral("/missing"), true},
                          Case{file, true}, Case{QStringLiteral("/etc"), true}, Case{QStringLiteral("/usr/share"), true},
                          Case{QStringLiteral("/"), true}, Case{QString(), true}}) {
        com::Variant reason;
        EXPECT_EQ(utilities->isRefusedFolder(c.folder, 0, reason), c.refused) << c.folder.toStdString();
        // The reason is filled exactly when the folder is refused: an accepted folder must leave
        // it empty.
        EXPECT_EQ(reason.toString().isEmpty(), !c.refused);
    }
    if (!QFileInfo(readOnly).isWritable()) {  // a root run can write anywhere
        com::Variant reason;
        EXPECT_TRUE(utilities->isRefusedFolder(readOnly, 0, reason));
    }
}

TEST(GeneralUtilities, LocaleTextFollowsTheRegionalSettings) {
    const auto utilities = com::makeObject<GeneralUtilities>();
    {
        // The block limits these settings to the two checks in it, so that they end before the
        // German ones start.
        win::ScopedLocale us(win::LocaleSettings::unitedStates());
        EXPECT_EQ(utilities->localeText(14), QStringLiteral("."));
        EXPECT_EQ(utilities->localeText(15), QStringLiteral(","));
    }
    win::ScopedLocale germany(win::LocaleSettings::germany());
    // The same number, 14, gave a point under the United States settings and gives a comma here,
    // so the text comes from the active settings and not from a fixed table.
    EXPECT_EQ(utilities->localeText(14), QStringLiteral(","));
    EXPECT_EQ(utilities->localeText(29), QStringLiteral("."));
    // A number without a text gives an empty string, not an error.
    EXPECT_EQ(utilities->localeText(9999), QString());
}

// Runs each text under month-first and day-first settings and checks validity and conversion
// together, so the two cannot drift apart.
TEST(GeneralUtilities, DateAndTimeChecksReadTheLocalesOrder) {
    const auto utilities = com::makeObject<GeneralUtilities>();
    struct Case {
        const char* text;
        QDate us, uk;  // the day each order reads; null when no date
        bool time;
    };
    // 2/3/2024 is 3 February in the United States and 2 March in the United Kingdom, while texts
    // with the year first read the same in both. 29 February passes for 2024, a leap year, and
    // fails for 2023. A time alone is not a date, and 25:00 is neither.
    const Case cases[] = {
        {"2/3/2024", QDate(2024, 2, 3), QDate(2024, 3, 2), false},
        {"12/31/2024", QDate(2024, 12, 31), QDate(2024, 12, 31), false},  // no month 31: the parts swap
        {"2024-02-29", QDate(2024, 2, 29), QDate(2024, 2, 29), false},
        {"2023-02-29", QDate(), QDate(), false},
        {"13:45", QDate(), QDate(), true},
        {"1:05:09 PM", QDate(), QDate(), true},
        {"25:00", QDate(), QDate(), false},
        {"soon", QDate(), QDate(), false},
        {"", QDate(), QDate(), false},
    };
    // The flag beside each locale picks the column of expected days.
    for (const auto& [locale, isUs] : {std::pair{win::LocaleSettings::unitedStates(), true},
                                       std::pair{win::LocaleSettings::unitedKingdom(), false}}) {
        win::ScopedLocale scoped(locale);
        for (const Case& c : cases) {
            const com::Variant value(QString::fromUtf8(c.text));
            // An empty QDate stands for "no date", so its isValid() is also the answer expected
            // from isValidDate.
            const QDate expected = isUs ? c.us : c.uk;
            com::Variant text;
            EXPECT_EQ(utilities->isValidDate(value, 0, text), expected.isValid()) << c.text;
            if (expected.isValid()) {
                // The text that isValidDate handed back must convert to the same day as the
                // original input, checked next, so a caller may go on with either.
                EXPECT_EQ(utilities->convertDateText(text).toDate().date(), expected) << c.text;
                EXPECT_EQ(utilities->convertDateText(value).toDate().date(), expected) << c.text;
            }
            // Only the answer is checked here; text is reused as the output argument and not
            // looked at again.
            EXPECT_EQ(utilities->isValidTime(value, 0, text), c.time) << c.text;
        }
    }
    // An object raises an error, whereas a text that is no time, such as "soon", simply gives
    // false.
    try {
        com::Variant text;
        utilities->isValidTime(com::Variant::nothing(), 0, text);
        FAIL() << "an object is no time";
    } catch (const com::Error& e) {
        EXPECT_EQ(e.number(), 13);
    }
}

// Formats a date by the locale, converts it back and cuts it to its day, under two locales that
// write dates differently.
TEST(GeneralUtilities, RevisionDatesConvertToADayTheRunTimeReadsBack) {
    const auto utilities = com::makeObject<GeneralUtilities>();
    for (const win::LocaleSettings& locale : {win::LocaleSettings::unitedStates(), win::LocaleSettings::germany()}) {
        win::ScopedLocale scoped(locale);
        // Fifty seconds before the end of June: rounding up to the next day would give 1 July and
        // fail the checks below.
        const com::Date stamp = com::Date::fromParts(QDate(2024, 6, 30), QTime(23, 59, 10));
        const QString revisionText = com::formatDate(stamp);
        const com::Variant date = utilities->convertDateText(com::Variant(revisionText));
        // The whole time must survive the round trip, seconds included.
        EXPECT_EQ(date.toDate().toDateTime(), stamp.toDateTime());
        // The day alone: a revision of a period's last day stays inside the period.
        const QString dayText = utilities->formatDateText(date, -1, 0, com::Variant(), 0, -1);
        // The expected value has no time of day, so a day text that still carried 23:59:10 would
        // fail.
        EXPECT_EQ(com::parseDate(dayText), com::Date::fromParts(QDate(2024, 6, 30)));
        // Older files stored the invariant form.
        EXPECT_EQ(utilities->convertDateText(com::Variant(QStringLiteral("2019-01-02 03:04:05"))).toDate().toDateTime(),
                  QDateTime(QDate(2019, 1, 2), QTime(3, 4, 5)));
    }
    // Conversion raises an error for a text that is no date, where isValidDate only answers false,
    // so callers with unchecked input need the check first or must handle the error.
    try {
        utilities->convertDateText(com::Variant(QStringLiteral("not a date")));
        FAIL() << "no date";
    } catch (const com::Error& e) {
        EXPECT_EQ(e.number(), 13);
    }
}

}  // namespace
}  // namespace repository
