/*
 * Tests reading, printing, comparing and creating identifiers. One sample constant serves as the
 * reference: its text must survive a round trip, and changing a single digit must make it unequal.
 */
#include "com/guid.h"

#include "com/error.h"

#include <gmock/gmock.h>

#include <compare>
#include <set>

namespace com {
namespace {

// Parsed during compilation, while the tests below send text through the run-time path of the same
// parser.
constexpr Guid kSample = Guid::literal("{6D2B1C6E-3F7A-4E47-9C1E-2A51B7D0C001}");

TEST(Guid, PrintsTheBracedUpperCaseTextItWasReadFrom) {
    EXPECT_EQ(kSample.toString(), QStringLiteral("{6D2B1C6E-3F7A-4E47-9C1E-2A51B7D0C001}"));
    EXPECT_EQ(kSample.data1(), 0x6D2B1C6Eu);
    EXPECT_EQ(kSample.data2(), 0x3F7A);
    EXPECT_EQ(kSample.data4()[7], 0x01);
    // Lower case, missing braces and surrounding blanks are all accepted and give the same value.
    for (const char16_t* text : {u"{6d2b1c6e-3f7a-4e47-9c1e-2a51b7d0c001}", u"6D2B1C6E-3F7A-4E47-9C1E-2A51B7D0C001",
                                 u"  {6D2B1C6E-3F7A-4E47-9C1E-2A51B7D0C001} "})
        EXPECT_EQ(Guid::parse(QStringView(text)), kSample) << QString::fromUtf16(text).toStdString();
    EXPECT_EQ(Guid().toString(), QStringLiteral("{00000000-0000-0000-0000-000000000000}"));
    EXPECT_TRUE(Guid().isNull());
}

TEST(Guid, MalformedTextsRaiseAClearErrorInsteadOfCrashing) {
    // Covers empty text, a digit too few or too many, a wrong separator, a letter that is no hex
    // digit, wrong or missing braces, and a character outside ASCII.
    for (const char16_t* text :
         {u"", u"{}", u"{6D2B1C6E-3F7A-4E47-9C1E-2A51B7D0C00}", u"{6D2B1C6E-3F7A-4E47-9C1E-2A51B7D0C0011}",
          u"{6D2B1C6E+3F7A-4E47-9C1E-2A51B7D0C001}", u"{6D2B1C6E-3F7A-4E47-9C1E-2A51B7D0C00G}",
          u"(6D2B1C6E-3F7A-4E47-9C1E-2A51B7D0C001)", u"{6D2B1C6E-3F7A-4E47-9C1E-2A51B7D0C001",
          u"{6D2B1C6E-3F7A-4E47-9C1E-2A51B7D0C\u00e901}", u"not a guid at all"}) {
        const QString input = QString::fromUtf16(text);
        EXPECT_FALSE(Guid::tryParse(input).has_value()) << input.toStdString();
        try {
            Guid::parse(input);
            // Reached only if parse() returned instead of throwing.
            ADD_FAILURE() << "accepted " << input.toStdString();
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), CO_E_CLASSSTRING);
            EXPECT_THAT(e.description().toStdString(), testing::HasSubstr("is not a GUID"));
        }
    }
}

TEST(Guid, IdentifiersDifferingInAnyOneDigitAreUnequal) {
    const QString text = kSample.toString();
    // Starts at 1 and stops one short of the end to leave the braces alone.
    for (qsizetype i = 1; i < text.size() - 1; ++i) {
        if (text[i] == u'-')
            continue;
        QString changed = text;
        // Picks a digit that surely differs: the leading 6 becomes 0, and a 0 becomes 1.
        changed[i] = text[i] == u'0' ? u'1' : u'0';
        const Guid other = Guid::parse(changed);
        EXPECT_FALSE(other == kSample) << changed.toStdString();
        // Checked apart from ==, since that operator is written by hand and the ordering is the
        // defaulted one.
        EXPECT_NE(other <=> kSample, std::strong_ordering::equal) << changed.toStdString();
    }
    EXPECT_TRUE(Guid::parse(text) == kSample);
}

TEST(Guid, CreatedIdentifiersAreNewEachTime) {
    std::set<Guid> seen;
    for (int i = 0; i < 100; ++i) {
        const Guid g = Guid::create();
        EXPECT_FALSE(g.isNull());
        EXPECT_EQ(Guid::parse(g.toString()), g);
        // insert() reports false for a value already in the set, so a repeat among the 100 would
        // fail here.
        EXPECT_TRUE(seen.insert(g).second);
    }
}

}  // namespace
}  // namespace com
