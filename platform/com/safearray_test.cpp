/*
 * Exercises SafeArray on its own and inside a Variant: bounds, ranks, redimensioning, copying and
 * element conversion. The tests build their arrays locally and share no state. Expected failures
 * run through errorOf, which turns a thrown Error into its number, so one EXPECT_EQ covers both
 * the raised and the not raised case. The numbers are the run time's: 6 overflow, 7 out of memory,
 * 9 subscript out of range, 13 type mismatch.
 */
#include "com/safearray.h"

#include "com/error.h"
#include "com/variant.h"

#include <QString>

#include <gmock/gmock.h>

#include <functional>
#include <utility>
#include <set>

namespace com {
namespace {

// Returns 0 when f throws nothing. An exception other than Error is not caught here and fails the
// test by itself.
int32_t errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const Error& e) {
        return e.number();
    }
    return 0;
}

TEST(SafeArray, ChecksEveryIndexAgainstItsBounds) {
    SafeArray a(VarType::Long, {{1, 3}});
    EXPECT_EQ(a.rank(), 1);
    EXPECT_EQ(a.lowerBound(), 1);
    EXPECT_EQ(a.upperBound(), 3);
    EXPECT_EQ(a.get(1), Variant(int32_t(0)));
    a.put({3}, Variant(int32_t(9)));
    EXPECT_EQ(a.get(3).toLong(), 9);
    // Indices run from 1 to 3, so 0 and 4 lie just outside. The smallest int32_t is included
    // because subtracting the lower bound from it in 32 bits would overflow. The other cases name
    // a second dimension the array lacks, number a dimension 0 although numbering starts at 1, or
    // use storage positions, which run from 0 to 2 whatever the lower bound is.
    for (const auto& bad : std::initializer_list<std::function<void()>>{
             [&] { a.get(0); }, [&] { a.get(4); }, [&] { a.get(1, 1); }, [&] { a.get(-2147483647 - 1); },
             [&] { a.lowerBound(2); }, [&] { a.upperBound(0); }, [&] { a.columnCount(); },
             [&] { a.put({5}, Variant(1)); }, [&] { a.elementValue(3); }, [&] { a.setElementValue(-1, Variant(1)); }})
        EXPECT_EQ(errorOf(bad), 9);
}

TEST(SafeArray, HoldsAnyRankWithItsOwnLowerBounds) {
    SafeArray a(VarType::Variant, {{-1, 1}, {0, 2}, {5, 6}});
    EXPECT_EQ(a.rank(), 3);
    EXPECT_EQ(a.elementCount(), 18);
    EXPECT_EQ(a.lowerBound(1), -1);
    EXPECT_EQ(a.upperBound(3), 6);
    for (int i = -1; i <= 1; ++i)
        for (int j = 0; j <= 2; ++j)
            for (int k = 5; k <= 6; ++k)
                a.put({i, j, k}, Variant(QStringLiteral("%1,%2,%3").arg(i).arg(j).arg(k)));
    // A set drops duplicates, so 18 distinct texts (3 * 3 * 2) show that no two index triples
    // share an element.
    std::set<QString> seen;
    for (const Variant& v : a.elements())
        seen.insert(v.toString());
    EXPECT_EQ(seen.size(), 18u);
    EXPECT_EQ(a.at(0, 2, 5).toString(), QStringLiteral("0,2,5"));
    EXPECT_TRUE(a.at(-1, 0, 5).isString());
    EXPECT_EQ(errorOf([&] { a.at(-2, 0, 5); }), 9);
    EXPECT_EQ(errorOf([&] { a.at(0, 3, 5); }), 9);
    EXPECT_EQ(errorOf([&] { a.at(0, 0, 7); }), 9);
}

TEST(SafeArray, UndimensionedUntilReDim) {
    SafeArray a(VarType::String);
    EXPECT_FALSE(a.isDimensioned());
    EXPECT_EQ(a.elementCount(), 0);
    EXPECT_EQ(errorOf([&] { a.lowerBound(); }), 9);
    EXPECT_EQ(errorOf([&] { a.get(0); }), 9);
    EXPECT_TRUE(a.typedElements<QString>().empty());
    // Preserving an array without dimensions simply gives it its first ones; new String elements
    // start as null strings.
    a.redimPreserve({{0, 1}});
    EXPECT_TRUE(a.get(1).isNullString());
    a.erase();
    EXPECT_FALSE(a.isDimensioned());
    // An upper bound one below the lower bound is a valid dimension of length 0, while 5 To 1 is
    // refused.
    SafeArray empty(VarType::Long, {{0, -1}});
    EXPECT_EQ(empty.elementCount(), 0);
    EXPECT_EQ(empty.upperBound(), -1);
    EXPECT_EQ(errorOf([] { SafeArray(VarType::Long, {{5, 1}}); }), 9);
    // The element count, about 4e18, still fits in 64 bits, but memory for it cannot be had, and
    // that has to surface as error 7.
    EXPECT_EQ(errorOf([] { SafeArray(VarType::Long, {{0, 2000000000}, {0, 2000000000}}); }), 7);
}

TEST(SafeArray, ReDimPreserveChangesOnlyTheLastUpperBound) {
    SafeArray table = SafeArray::table(VarType::Long, 2, 3);  // (column, row)
    EXPECT_EQ(table.columnCount(), 2);
    EXPECT_EQ(table.rowCount(), 3);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 2; ++column)
            table.put({column, row}, Variant(int32_t(row * 10 + column)));
    table.redimPreserve({{0, 1}, {0, 4}});
    EXPECT_EQ(table.rowCount(), 5);
    EXPECT_EQ(table.get(1, 2).toLong(), 21);
    EXPECT_EQ(table.get(0, 4), Variant(int32_t(0)));
    // The next three calls are refused for a changed first dimension, a changed last lower bound
    // and a changed rank.
    EXPECT_EQ(errorOf([&] { table.redimPreserve({{0, 2}, {0, 4}}); }), 9);
    EXPECT_EQ(errorOf([&] { table.redimPreserve({{0, 1}, {1, 4}}); }), 9);
    EXPECT_EQ(errorOf([&] { table.redimPreserve({{0, 1}}); }), 9);
    // Shrinking keeps what remains: 2 columns by 1 row, with column 1 of row 0 still holding 1.
    table.redimPreserve({{0, 1}, {0, 0}});
    EXPECT_EQ(table.elementCount(), 2);
    EXPECT_EQ(table.get(1, 0).toLong(), 1);
    // Unlike redimPreserve, redim may change the rank, and it resets the elements.
    table.redim({{1, 2}});
    EXPECT_EQ(table.get(1), Variant(int32_t(0)));
}

TEST(SafeArray, IsAValueThatCopiesOnWrite) {
    SafeArray a = SafeArray::fromList({Variant(1), Variant(QStringLiteral("two"))});
    SafeArray b = a;
    b.at(0) = Variant(100);
    EXPECT_EQ(a.at(0).toLong(), 1);
    EXPECT_EQ(b.at(0).toLong(), 100);
    Variant va(a);
    Variant vb = va;
    // The write has to detach vb's elements first, or va would change with it.
    vb.arrayRef().at(1) = Variant(QStringLiteral("changed"));
    EXPECT_EQ(va.toArray().at(1).toString(), QStringLiteral("two"));
    EXPECT_TRUE(a == va.toArray());
    EXPECT_FALSE(a == b);
}

TEST(SafeArray, TypedElementsConvertOnPut) {
    SafeArray longs(VarType::Long, {{0, 1}});
    longs.put({0}, Variant(QStringLiteral("12")));
    EXPECT_EQ(longs.get(0), Variant(int32_t(12)));
    longs.put({1}, Variant(2.5));
    EXPECT_EQ(longs.get(1), Variant(int32_t(2)));
    EXPECT_EQ(errorOf([&] { longs.put({0}, Variant(QStringLiteral("x"))); }), 13);
    EXPECT_EQ(errorOf([&] { longs.put({0}, Variant(1e10)); }), 6);
    EXPECT_EQ(longs.get(0), Variant(int32_t(12)));  // a failed conversion stores nothing
    const SafeArray fromTexts = SafeArray::fromList({Variant("1"), Variant("2")}, VarType::Integer);
    // 8194 is the array flag 8192 plus 2, the code of Integer.
    EXPECT_EQ(Variant(fromTexts).varType(), 8194);
    EXPECT_EQ(fromTexts.get(1), Variant(int16_t(2)));
    SafeArray dates(VarType::Date, {{0, 0}});  // kept as Variants
    dates.put({0}, Variant(1.5));
    EXPECT_EQ(dates.at(0), Variant(Date{1.5}));
}

// A typed element type, a value put into such an array and what it reads back as.
struct TypedCase {
    VarType type;
    Variant given;
    // Variant's operator== compares the type as well as the value, so this is built from the exact
    // C++ type, such as int16_t(-2) for Integer.
    Variant stored;
};

TEST(SafeArray, TypedArraysKeepTheirElementsAsThemselves) {
    const TypedCase cases[] = {
        {VarType::Byte, Variant(QStringLiteral("255")), Variant(uint8_t(255))},
        {VarType::Integer, Variant(-2.5), Variant(int16_t(-2))},
        {VarType::Long, Variant(true), Variant(int32_t(-1))},
        {VarType::Double, Variant(int16_t(7)), Variant(7.0)},
        {VarType::String, Variant(int32_t(12)), Variant(QStringLiteral("12"))},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(varTypeCode(c.type));
        SafeArray a(c.type, {{1, 3}, {0, 1}});
        EXPECT_FALSE(a.keepsVariants());
        EXPECT_EQ(a.get(1, 0).type(), c.type);
        a.put({3, 1}, c.given);
        EXPECT_EQ(a.get(3, 1), c.stored);
        // (3, 1) sits at (3 - 1) + 3 * (1 - 0) = 5, the last of the 6 elements.
        EXPECT_EQ(a.elementValue(5), c.stored);  // storage order: first index fastest
        std::vector<Variant> read(a.values().begin(), a.values().end());
        EXPECT_EQ(read.size(), 6u);
        EXPECT_EQ(read.back(), c.stored);
        // The Variant& interface is for arrays that keep Variants.
        EXPECT_EQ(errorOf([&] { a.at(1, 0); }), 13);
        EXPECT_EQ(errorOf([&] { std::as_const(a).cell(1, 0); }), 13);
        EXPECT_EQ(errorOf([&] { a.elements(); }), 13);
        EXPECT_EQ(errorOf([&] { std::as_const(a).elements(); }), 13);
        EXPECT_EQ(Variant(a).changeType(arrayOf(VarType::Variant)).toArray().at(3, 1), c.stored);
        // Growing the last dimension adds positions 6 to 8 at the end, so (3, 1) stays at 5 and
        // (3, 2) holds the type's initial value.
        a.redimPreserve({{1, 3}, {0, 2}});
        EXPECT_EQ(a.get(3, 1), c.stored);
        EXPECT_EQ(a.get(3, 2), SafeArray(c.type, {{0, 0}}).get(0));
    }
    // In place, through the element type's own C++ type only.
    SafeArray bytes(VarType::Byte, {{0, 2}});
    bytes.typedElements<uint8_t>()[1] = 200;
    EXPECT_EQ(bytes.get(1), Variant(uint8_t(200)));
    EXPECT_EQ(errorOf([&] { bytes.typedElements<int16_t>(); }), 13);
    EXPECT_EQ(errorOf([] { SafeArray(VarType::Variant, {{0, 1}}).typedElements<uint8_t>(); }), 13);
    EXPECT_EQ(errorOf([] { SafeArray(VarType::Long).typedElements<QString>(); }), 13);
    EXPECT_TRUE(SafeArray(VarType::String, {{0, 0}}).get(0).isNullString());
    // Copies share the elements until one is written.
    SafeArray copy = bytes;
    copy.typedElements<uint8_t>()[1] = 1;
    EXPECT_EQ(bytes.get(1), Variant(uint8_t(200)));
    EXPECT_FALSE(copy == bytes);
    copy.put({1}, Variant(200));
    EXPECT_TRUE(copy == bytes);
    EXPECT_TRUE(SafeArray::fromValues<QString>({QStringLiteral("a"), QString()}) ==
                SafeArray::fromList({Variant(u"a"), Variant(QString())}, VarType::String));
    // The numbers agree but the element types, Long and Variant, do not, so the arrays differ.
    EXPECT_FALSE(SafeArray::fromValues<int32_t>({1, 2}) == SafeArray::fromList({Variant(1), Variant(2)}));
    // A Variant array converts to a typed one element by element.
    const Variant mixed(SafeArray::fromList({Variant(1), Variant(2.5)}));
    EXPECT_EQ(mixed.changeType(arrayOf(VarType::Double)).toArray().typedElements<double>()[1], 2.5);
    // 2.5 rounds to 2, which fits a Byte, so nothing is raised.
    EXPECT_EQ(errorOf([&] { mixed.changeType(arrayOf(VarType::Byte)); }), 0);
    EXPECT_EQ(errorOf([] { Variant(SafeArray::fromList({Variant(u"x")})).changeType(arrayOf(VarType::Long)); }), 13);
}

}  // namespace
}  // namespace com
