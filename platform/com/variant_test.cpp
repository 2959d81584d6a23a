/*
 * Checks how a Variant reports its type, converts, prints, compares and refers to another Variant.
 * Conversions that must fail go through errorOf, which turns a thrown Error into its number, so a
 * table row can expect 6 (overflow), 13 (type mismatch) or 94 (Null). Two kinds of equality are at
 * work: operator== wants the same type and value, while compareVariants and variantsEqual follow
 * the run time's looser rules. Expected texts with a decimal point depend on the locale in force,
 * so the German locale is switched on only at the end of the printing test.
 */
#include "com/variant.h"

#include "com/dispatch.h"
#include "com/error.h"
#include "com/variantcompare.h"
#include "win/localesettings.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>

namespace com {
namespace {

// Returns 0 when f completes, so comparing with a nonzero number also fails if nothing was thrown.
// Exceptions of other types than Error pass through to the test framework.
int32_t errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const Error& e) {
        return e.number();
    }
    return 0;
}

TEST(Variant, ReportsTheAutomationTypeCodes) {
    Variant target(int32_t(1));
    // Array codes are the array flag plus the element code: 8192 + 12 = 8204 for Variants, 8192 +
    // 3 = 8195 for Longs and 8192 + 8 = 8200 for Strings. The by-reference row expects 3 because
    // varType() looks through to the Long in target.
    struct Case {
        Variant value;
        int code;
    } cases[] = {{Variant(), 0},
                 {Variant::null(), 1},
                 {Variant(int16_t(1)), 2},
                 {Variant(int32_t(1)), 3},
                 {Variant(1.0f), 4},
                 {Variant(1.0), 5},
                 {Variant(Currency{10000}), 6},
                 {Variant(Date{1}), 7},
                 {Variant(QStringLiteral("x")), 8},
                 {Variant::nothing(), 9},
                 {Variant::missing(), 10},
                 {Variant(true), 11},
                 {Variant(uint8_t(1)), 17},
                 {Variant(SafeArray(VarType::Variant, {{0, 1}})), 8204},
                 {Variant(SafeArray(VarType::Long)), 8195},
                 {Variant(SafeArray(VarType::String, {{1, 2}})), 8200},
                 {Variant::byRef(target), 3}};
    for (const Case& c : cases)
        EXPECT_EQ(c.value.varType(), c.code) << c.value;
    // ownType() describes the reference itself: 16384 (by reference) + 12 (Variant) = 16396.
    EXPECT_EQ(varTypeCode(Variant::byRef(target).ownType()), 16396);
    // True is -1 as a number, not the 1 that C++ would give.
    EXPECT_EQ(Variant(true).toLong(), -1);
}

// Null and empty strings share type code 8 and compare equal, yet the difference must survive
// construction, copying and toString().
TEST(Variant, KeepsANullStringApartFromAnEmptyOne) {
    const Variant nullString{QString()};
    const Variant emptyString{QStringLiteral("")};
    EXPECT_EQ(nullString.varType(), 8);
    EXPECT_TRUE(nullString.isNullString());
    EXPECT_FALSE(emptyString.isNullString());
    EXPECT_TRUE(Variant(nullString).isNullString());  // copies keep it
    EXPECT_TRUE(nullString.toString().isNull());
    EXPECT_FALSE(emptyString.toString().isNull());
    EXPECT_TRUE(variantsEqual(nullString, emptyString));  // the run time's "=" sees no difference
    EXPECT_TRUE(Variant().toString().isEmpty());
}

struct IntegerCase {
    double in;
    int32_t expected;  // 0 with overflow = true means error 6
    bool overflow;
};

// Ties go to the even neighbour, and the range is checked after rounding. A value slightly outside
// the range therefore still converts when it rounds back into it.
TEST(Variant, IntegerConversionsRoundHalfToEvenAndOverflowAtEachWidth) {
    // At the top, 2147483647.5 ties to the even 2147483648 and overflows; at the bottom,
    // -2147483648.5 ties to -2147483648, which fits. The minimum is written as -2147483647 - 1
    // because the literal 2147483648 does not fit in a 32-bit int.
    const IntegerCase longCases[] = {
        {2.5, 2, false},   {3.5, 4, false},   {-2.5, -2, false},  {-3.5, -4, false},
        {0.5, 0, false},   {1.5, 2, false},   {2.4999, 2, false}, {-0.5, 0, false},
        {2147483647.4, 2147483647, false},    {2147483647.5, 0, true},
        {-2147483648.5, -2147483647 - 1, false}, {-2147483649.0, 0, true}, {NAN, 0, true}, {1e300, 0, true}};
    for (const IntegerCase& c : longCases) {
        if (c.overflow)
            EXPECT_EQ(errorOf([&] { Variant(c.in).toLong(); }), 6) << c.in;
        else
            EXPECT_EQ(Variant(c.in).toLong(), c.expected) << c.in;
    }
    // The same asymmetry at 16 bits: 32767.5 becomes 32768 and overflows, while -32768.5 becomes
    // -32768 and fits.
    const IntegerCase integerCases[] = {{32767.4, 32767, false}, {32767.5, 0, true}, {-32768.5, -32768, false},
                                        {-32769.0, 0, true},     {4.5, 4, false},    {5.5, 6, false}};
    for (const IntegerCase& c : integerCases) {
        if (c.overflow)
            EXPECT_EQ(errorOf([&] { Variant(c.in).toInteger(); }), 6) << c.in;
        else
            EXPECT_EQ(Variant(c.in).toInteger(), c.expected) << c.in;
    }
    // A byte has no negative values, but -0.5 rounds to 0 and is accepted; -0.6 rounds to -1 and
    // overflows. At the top 254.5 gives 254, and 255.5 gives 256, one too many.
    const IntegerCase byteCases[] = {{254.5, 254, false}, {255.5, 0, true}, {-0.5, 0, false}, {-0.6, 0, true}};
    for (const IntegerCase& c : byteCases) {
        if (c.overflow)
            EXPECT_EQ(errorOf([&] { Variant(c.in).toByte(); }), 6) << c.in;
        else
            EXPECT_EQ(Variant(c.in).toByte(), c.expected) << c.in;
    }
    // Integer sources are range-checked as well: 40000 exceeds 32767, and -1 is not wrapped to
    // 255.
    EXPECT_EQ(errorOf([] { Variant(int32_t(40000)).toInteger(); }), 6);
    EXPECT_EQ(errorOf([] { Variant(int16_t(-1)).toByte(); }), 6);
    EXPECT_EQ(errorOf([] { Variant(1e39).toSingle(); }), 6);
    // Currency holds ten-thousandths in 64 bits, so 1e15 would need 1e19, above the limit of about
    // 9.22e18.
    EXPECT_EQ(errorOf([] { Variant(1e15).toCurrency(); }), 6);
    EXPECT_EQ(errorOf([] { Variant(1e7).toDate(); }), 6);
    EXPECT_EQ(Variant(Currency{25000}).toLong(), 2);   // 2.5
    EXPECT_EQ(Variant(Currency{35000}).toLong(), 4);   // 3.5
    // A date converts through its day number, and 36526.5 is a tie that goes to the even 36526.
    EXPECT_EQ(Variant(Date{36526.5}).toLong(), 36526);
    // 1.23456789 is 12345.6789 ten-thousandths, rounded to 12346.
    EXPECT_EQ(Variant(1.23456789).toCurrency(), Currency{12346});
}

// Surrounding blanks and tabs, a sign, group separators, a currency sign, an exponent and the &H
// and &o prefixes are accepted. Malformed text raises 13, whereas a well-formed number that is too
// large raises 6.
TEST(Variant, TextsConvertToNumbersOrRaiseTypeMismatch) {
    struct Case {
        const char* text;
        double expected;
    } numbers[] = {{" 12 ", 12}, {"-3.5", -3.5}, {"+7", 7}, {"1,234", 1234}, {"1e3", 1000},
                   {"&HFF", 255}, {"&o17", 15}, {"$5", 5}, {"\t2.5\t", 2.5}, {"-.5", -0.5}};
    for (const auto& c : numbers)
        EXPECT_DOUBLE_EQ(Variant(c.text).toDouble(), c.expected) << c.text;
    // Hexadecimal text is read as a bit pattern of the target's width. &HFFFF fills all 16 bits of
    // an Integer and gives -1, but leaves the upper half of a Long clear and gives 65535.
    EXPECT_EQ(Variant("&HFFFFFFFF").toLong(), -1);
    EXPECT_EQ(Variant("&HFFFF").toInteger(), -1);
    EXPECT_EQ(Variant("&HFFFF").toLong(), 65535);
    EXPECT_EQ(Variant("2.5").toLong(), 2);
    EXPECT_EQ(Variant("3.5").toInteger(), 4);
    // Empty and blank texts are errors here, unlike an Empty Variant, which converts to 0.
    for (const char* bad : {"", "   ", "abc", "1 2", "12abc", "--1", ".", "1e", "&H", "&HXYZ", "1.2.3", "1e+"})
        EXPECT_EQ(errorOf([&] { Variant(bad).toLong(); }), 13) << '"' << bad << '"';
    EXPECT_EQ(errorOf([] { Variant("99999").toInteger(); }), 6);
    EXPECT_EQ(errorOf([] { Variant("1e400").toDouble(); }), 6);
    // A huge exponent must still count as overflow and not as unreadable text.
    EXPECT_EQ(errorOf([] { Variant("1e99999999").toLong(); }), 6);
    // Too small a number is no error; it becomes 0.
    EXPECT_EQ(Variant("1e-400").toDouble(), 0.0);
}

// Null raises 94 in each typed conversion, toString() included. Only changeType to Variant or to
// Null lets it through unchanged.
TEST(Variant, NullConvertsToNothingButAVariant) {
    const Variant null = Variant::null();
    for (const auto& convert : std::initializer_list<std::function<void()>>{
             [&] { null.toBool(); }, [&] { null.toByte(); }, [&] { null.toInteger(); }, [&] { null.toLong(); },
             [&] { null.toSingle(); }, [&] { null.toDouble(); }, [&] { null.toCurrency(); },
             [&] { null.toDate(); }, [&] { null.toString(); }, [&] { null.changeType(VarType::Long); }})
        EXPECT_EQ(errorOf(convert), 94);
    EXPECT_TRUE(null.changeType(VarType::Variant).isNull());
    EXPECT_TRUE(null.changeType(VarType::Null).isNull());
    EXPECT_EQ(Variant().toLong(), 0);
    EXPECT_FALSE(Variant().toBool());
    // A missing argument is an Error value, so it gives a type mismatch and not the 0 of an Empty
    // Variant.
    EXPECT_EQ(errorOf([] { Variant::missing().toLong(); }), 13);
    EXPECT_EQ(errorOf([] { Variant(SafeArray(VarType::Long, {{0, 1}})).toString(); }), 13);
    EXPECT_EQ(errorOf([] { Variant(5).toObject(); }), 424);
}

// Text becomes a Boolean either as the words True and False in any case, with blanks around them
// allowed, or as a number, where anything but zero is True.
TEST(Variant, BooleansAndTexts) {
    EXPECT_TRUE(Variant("True").toBool());
    EXPECT_TRUE(Variant(" TRUE ").toBool());
    EXPECT_FALSE(Variant("false").toBool());
    EXPECT_FALSE(Variant("0").toBool());
    EXPECT_TRUE(Variant("-1").toBool());
    // The number is tested unrounded: rounding 0.5 to an integer first would give 0 and so False.
    EXPECT_TRUE(Variant("0.5").toBool());
    EXPECT_EQ(errorOf([] { Variant("yes").toBool(); }), 13);
    EXPECT_EQ(Variant(true).toString(), QStringLiteral("True"));
    EXPECT_EQ(Variant(false).toString(), QStringLiteral("False"));
    EXPECT_EQ(Variant(int16_t(-5)).toString(), QStringLiteral("-5"));
    EXPECT_EQ(Variant::error(objectError(3)).toString(), QStringLiteral("Error -2147221501"));
}

// Doubles print with up to 15 significant digits and Singles with up to 7, without trailing zeros.
// That is why 0.1 + 0.2 gives 0.3, and why 16777216 as a Single, having 8 digits, switches to the
// exponent form. Currency prints from its scaled integer, so even INT64_MIN keeps all its digits.
TEST(Variant, NumbersPrintInTheShortestGeneralForm) {
    struct Case {
        Variant value;
        const char* text;
    } cases[] = {{Variant(0.1 + 0.2), "0.3"},
                 {Variant(100.0), "100"},
                 {Variant(-2.5), "-2.5"},
                 {Variant(1.0 / 3.0), "0.333333333333333"},
                 {Variant(1e20), "1E+20"},
                 {Variant(1.5e-7), "1.5E-07"},
                 {Variant(123456789012345678.0), "1.23456789012346E+17"},
                 {Variant(123456789012345.0), "123456789012345"},
                 {Variant(0.0001), "0.0001"},
                 {Variant(-0.0), "0"},
                 {Variant(0.1f), "0.1"},
                 {Variant(1.0f / 3.0f), "0.3333333"},
                 {Variant(16777216.0f), "1.677722E+07"},
                 {Variant(Currency{12345}), "1.2345"},
                 {Variant(Currency{25000}), "2.5"},
                 {Variant(Currency{-10000}), "-1"},
                 {Variant(Currency{INT64_MIN}), "-922337203685477.5808"}};
    for (const Case& c : cases)
        EXPECT_EQ(c.value.toString(), QString::fromLatin1(c.text)) << c.value;
    // From here on the comma is the decimal separator and the point groups digits, in printing as
    // well as in reading. The table above expects points and has to run before this.
    win::ScopedLocale german(win::LocaleSettings::germany());
    EXPECT_EQ(Variant(2.5).toString(), QStringLiteral("2,5"));
    EXPECT_EQ(Variant(Currency{12500}).toString(), QStringLiteral("1,25"));
    EXPECT_DOUBLE_EQ(Variant("1.234,5").toDouble(), 1234.5);
}

// assign() writes through a reference, while operator= replaces the Variant it is called on.
// Mixing them up would either leave the target unchanged or overwrite it by accident.
TEST(Variant, ByReferenceReadsAndWritesThroughToItsTarget) {
    Variant target(int32_t(1));
    Variant ref = Variant::byRef(target);
    EXPECT_TRUE(ref.isByRef());
    EXPECT_EQ(ref.toLong(), 1);
    ref.assign(QStringLiteral("now text"));
    EXPECT_EQ(target, Variant(QStringLiteral("now text")));
    EXPECT_EQ(ref.type(), VarType::String);
    // A reference to a reference still reaches the final target: the 2.5 assigned here arrives in
    // target, not in ref.
    Variant refToRef = Variant::byRef(ref);
    refToRef.assign(2.5);
    EXPECT_EQ(target, Variant(2.5));
    Variant copy = ref.dereferenced();
    EXPECT_FALSE(copy.isByRef());
    ref = Variant(int32_t(7));  // plain assignment replaces the reference itself
    EXPECT_FALSE(ref.isByRef());
    EXPECT_EQ(target, Variant(2.5));
}

// These comparisons use operator==, so they check the resulting type too: int16_t(42) would not
// equal a Long 42.
TEST(Variant, ChangeTypeFollowsTheConversions) {
    EXPECT_EQ(Variant("42").changeType(VarType::Integer), Variant(int16_t(42)));
    EXPECT_EQ(Variant(int32_t(3)).changeType(VarType::String), Variant(QStringLiteral("3")));
    EXPECT_EQ(Variant(int32_t(3)).changeType(VarType::Boolean), Variant(true));
    EXPECT_EQ(Variant(2.5).changeType(VarType::Currency), Variant(Currency{25000}));
    EXPECT_EQ(errorOf([] { Variant("x").changeType(VarType::Double); }), 13);
    const Variant longs(SafeArray::fromList({Variant(1), Variant(2)}, VarType::Long));
    // Arrays convert element by element, and the result's code is 8192 + 8 = 8200. The list's
    // indexes start at 0, so get(1) is the second element. A single value does not turn into an
    // array and raises 13.
    const Variant texts = longs.changeType(arrayOf(VarType::String));
    EXPECT_EQ(texts.varType(), 8200);
    EXPECT_EQ(texts.toArray().get(1), Variant(QStringLiteral("2")));
    EXPECT_EQ(errorOf([] { Variant(1).changeType(arrayOf(VarType::Long)); }), 13);
}

TEST(Variant, ComparesAsTheRuntimeDoes) {
    EXPECT_EQ(compareVariants(Variant(2), Variant(2.0)), 0);
    EXPECT_EQ(compareVariants(Variant(1), Variant(true)), 1);  // True is -1
    EXPECT_EQ(compareVariants(Variant(5), Variant(QStringLiteral("1"))), -1);  // a number is less than a text
    // Binary order goes by code unit: "a" (97) comes after "A" (65), hence 1.
    EXPECT_EQ(compareVariants(Variant(QStringLiteral("abc")), Variant(QStringLiteral("ABC"))), 1);
    EXPECT_EQ(compareVariants(Variant(QStringLiteral("abc")), Variant(QStringLiteral("ABC")), CompareMethod::Text), 0);
    EXPECT_EQ(compareVariants(Variant(), Variant(0)), 0);
    EXPECT_EQ(compareVariants(Variant(), Variant(QStringLiteral(""))), 0);
    EXPECT_EQ(compareVariants(Variant(), Variant()), 0);
    // With Null there is no order at all, so the optional is empty and even Null = Null is false.
    EXPECT_FALSE(compareVariants(Variant::null(), Variant(1)).has_value());
    EXPECT_FALSE(variantsEqual(Variant::null(), Variant::null()));
    EXPECT_EQ(compareVariants(Variant(Currency{10000}), Variant(Currency{20000})), -1);
    EXPECT_EQ(errorOf([] { compareVariants(Variant::missing(), Variant(1)); }), 13);
}

// Unlike variantsEqual, operator== makes no conversions: Long 1 differs from Integer 1, and Empty
// differs from Null. A missing argument is just the Error value carrying DISP_E_PARAMNOTFOUND, so
// any other error number is not missing.
TEST(Variant, EqualityIsTypeAndValue) {
    EXPECT_EQ(Variant(int32_t(1)), Variant(int32_t(1)));
    EXPECT_FALSE(Variant(int32_t(1)) == Variant(int16_t(1)));
    EXPECT_FALSE(Variant() == Variant::null());
    EXPECT_EQ(Variant::missing(), Variant::error(DISP_E_PARAMNOTFOUND));
    EXPECT_TRUE(Variant::missing().isMissing());
    EXPECT_FALSE(Variant::error(5).isMissing());
    EXPECT_TRUE(Variant::nothing().isNothing());
}

}  // namespace
}  // namespace com
