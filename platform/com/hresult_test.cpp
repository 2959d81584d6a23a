/*
 * Checks the conversions between runtime error numbers, Hresult codes and Error exceptions, in
 * both directions. A number becomes a code through hresultFromErrorNumber and is read back with
 * errorNumberFromHresult, while the rest of an Error, such as its source and description, goes
 * separately through stored error information. Reading that information takes it away, so the
 * order of calls matters within a test: what reportError or guardHresult stores, the next
 * takeErrorInfo or errorFromHresult consumes. The last test looks at Error by itself and the
 * standard text it falls back on.
 */
#include "com/error.h"
#include "com/hresult.h"

#include <gmock/gmock.h>

#include <new>
#include <stdexcept>

namespace com {
namespace {

TEST(Hresult, RuntimeNumbersTravelInTheirFacilityAndComeBack) {
    // 429 is 0x1AD, so it sits in the low 16 bits under 0x800A.
    EXPECT_EQ(hresultFromErrorNumber(429), makeHresult(0x800A01AD));
    EXPECT_EQ(errorNumberFromHresult(makeHresult(0x800A01AD)), 429);
    // Numbers up to 65535 fit those low 16 bits. Values that are already failure codes, such as
    // objectError(513) or E_FAIL, must survive the round trip too.
    for (int32_t number : {3, 5, 6, 9, 13, 91, 429, 438, 440, 457, 32755, 65535, objectError(0), objectError(513),
                           int32_t(RPC_E_DISCONNECTED), int32_t(RPC_E_SERVERCALL_RETRYLATER), int32_t(E_FAIL)})
        EXPECT_EQ(errorNumberFromHresult(hresultFromErrorNumber(number)), number) << number;
    // This is 0x80040000 read as a signed 32-bit value; objectError adds its argument to it, so 5
    // gives 0x80040005.
    EXPECT_EQ(kObjectErrorBase, -2147221504);
    EXPECT_EQ(objectError(5), -2147221499);
    // Zero means no error and must not turn into a failure code.
    EXPECT_EQ(hresultFromErrorNumber(0), S_OK);
}

TEST(Hresult, StandardFailuresReadAsTheRuntimesNumbers) {
    // This direction loses detail: two codes read as 438 and two as 429, so the number alone
    // cannot give the code back. The last two codes come back as their own signed value.
    struct Case {
        Hresult hr;
        int32_t number;
    } cases[] = {{DISP_E_MEMBERNOTFOUND, 438}, {DISP_E_UNKNOWNNAME, 438}, {DISP_E_TYPEMISMATCH, 13},
                 {DISP_E_BADPARAMCOUNT, 450}, {DISP_E_PARAMNOTOPTIONAL, 449}, {DISP_E_OVERFLOW, 6},
                 {DISP_E_BADINDEX, 9}, {REGDB_E_CLASSNOTREG, 429}, {CO_E_SERVER_EXEC_FAILURE, 429},
                 {E_OUTOFMEMORY, 7}, {E_INVALIDARG, 5}, {E_NOINTERFACE, 430},
                 {RPC_E_DISCONNECTED, int32_t(0x80010108)}, {CLASS_E_NOAGGREGATION, int32_t(0x80040110)}};
    for (const Case& c : cases)
        EXPECT_EQ(errorNumberFromHresult(c.hr), c.number) << std::hex << c.hr;
}

TEST(Hresult, AnErrorCrossesAnHresultInterfaceWhole) {
    const Error original(objectError(1042), QStringLiteral("VlIPOS.IPOS.getViewData"),
                         QStringLiteral("The view does not exist"), QStringLiteral("vl.hlp"), 77);
    // The returned code carries just the number, which is already an Hresult and stays as it is.
    // The source, texts and help context are stored aside until errorFromHresult picks them up.
    const Hresult hr = reportError(original);
    EXPECT_EQ(hr, objectError(1042));
    const Error back = errorFromHresult(hr);
    EXPECT_EQ(back.number(), original.number());
    EXPECT_EQ(back.source(), original.source());
    EXPECT_EQ(back.description(), original.description());
    EXPECT_EQ(back.helpFile(), original.helpFile());
    EXPECT_EQ(back.helpContext(), 77);
    // The information was taken: a second failure without it gets the standard text.
    EXPECT_FALSE(takeErrorInfo().has_value());
    // Building a code from a number stores no information, so the text follows from the number and
    // the source stays empty.
    const Error bare = errorFromHresult(hresultFromErrorNumber(9));
    EXPECT_EQ(bare.number(), 9);
    EXPECT_EQ(bare.description(), QStringLiteral("Subscript out of range"));
    EXPECT_TRUE(bare.source().isEmpty());
}

TEST(Hresult, GuardTurnsEveryExceptionIntoAFailure) {
    EXPECT_EQ(guardHresult([] {}), S_OK);
    EXPECT_EQ(guardHresult([] { throw Error(13); }), makeHresult(0x800A000D));
    EXPECT_EQ(guardHresult([] { throw std::bad_alloc(); }), E_OUTOFMEMORY);
    // A runtime_error has no number of its own, so it becomes E_FAIL, and its what() text is
    // stored as the description that the next check takes.
    EXPECT_EQ(guardHresult([] { throw std::runtime_error("disk on fire"); }), E_FAIL);
    EXPECT_EQ(takeErrorInfo()->description, QStringLiteral("disk on fire"));
    EXPECT_THROW(checkHresult(E_FAIL), Error);
    // S_FALSE is 1, a success code, since failures are the negative values.
    EXPECT_NO_THROW(checkHresult(S_FALSE));
}

TEST(Error, CarriesTheStandardTextWhenNoDescriptionIsGiven) {
    struct Case {
        int32_t number;
        const char* text;
    } cases[] = {{6, "Overflow"},
                 {9, "Subscript out of range"},
                 {13, "Type mismatch"},
                 {94, "Invalid use of Null"},
                 {429, "ActiveX component can't create object"},
                 {438, "Object doesn't support this property or method"},
                 {440, "Automation error"},
                 {450, "Wrong number of arguments or invalid property assignment"},
                 {457, "This key is already associated with an element of this collection"},
                 {462, "The remote server machine does not exist or is unavailable"},
                 {int32_t(0x800A01AD), "ActiveX component can't create object"},
                 {int32_t(DISP_E_MEMBERNOTFOUND), "Object doesn't support this property or method"},
                 {1000, "Application-defined or object-defined error"},
                 {objectError(12), "Application-defined or object-defined error"}};
    // 0x800A01AD must read like plain 429, while 1000 and objectError(12) share the general text.
    for (const Case& c : cases) {
        EXPECT_EQ(standardErrorText(c.number), QString::fromLatin1(c.text)) << c.number;
        EXPECT_EQ(Error(c.number).description(), QString::fromLatin1(c.text));
    }
    // The text for 1000 is the general fallback, so differing from it shows that a number has
    // wording of its own.
    for (int32_t number : {3, 5, 7, 11, 28, 35, 48, 52, 53, 54, 55, 57, 58, 61, 62, 67, 68, 70, 71, 75, 76, 91, 92,
                           93, 340, 380, 381, 424, 430, 445, 446, 448, 449, 451, 32755})
        EXPECT_NE(standardErrorText(number), standardErrorText(1000)) << number;
    // An empty description counts as none given, while the source passed with it is kept and shows
    // up in what().
    const Error e(5, QStringLiteral("Src"), QString());
    EXPECT_EQ(e.description(), QStringLiteral("Invalid procedure call or argument"));
    EXPECT_STREQ(e.what(), "Invalid procedure call or argument (5, Src)");
    EXPECT_EQ(Error(429).hresult(), makeHresult(0x800A01AD));
}

}  // namespace
}  // namespace com
