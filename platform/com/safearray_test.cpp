#include "com/safearray.h"

#include "com/error.h"
#include "com/variant.h"

#include <gmock/gmock.h>

#include <functional>
#include <set>

namespace com {
namespace {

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
    EXPECT_EQ(a.at(1), Variant(int32_t(0)));
    a.at(3) = Variant(int32_t(9));
    EXPECT_EQ(a.at(3).toLong(), 9);
    for (const auto& bad : std::initializer_list<std::function<void()>>{
             [&] { a.at(0); }, [&] { a.at(4); }, [&] { a.at(1, 1); }, [&] { a.at(-2147483647 - 1); },
             [&] { a.lowerBound(2); }, [&] { a.upperBound(0); }, [&] { a.columnCount(); },
             [&] { a.put({5}, Variant(1)); }})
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
    EXPECT_EQ(errorOf([&] { a.at(0); }), 9);
    EXPECT_TRUE(a.elements().empty());
    a.redimPreserve({{0, 1}});
    EXPECT_TRUE(a.at(1).isNullString());
    a.erase();
    EXPECT_FALSE(a.isDimensioned());
    SafeArray empty(VarType::Long, {{0, -1}});
    EXPECT_EQ(empty.elementCount(), 0);
    EXPECT_EQ(empty.upperBound(), -1);
    EXPECT_EQ(errorOf([] { SafeArray(VarType::Long, {{5, 1}}); }), 9);
    EXPECT_EQ(errorOf([] { SafeArray(VarType::Long, {{0, 2000000000}, {0, 2000000000}}); }), 7);
}

TEST(SafeArray, ReDimPreserveChangesOnlyTheLastUpperBound) {
    SafeArray table = SafeArray::table(VarType::Long, 2, 3);  // (column, row)
    EXPECT_EQ(table.columnCount(), 2);
    EXPECT_EQ(table.rowCount(), 3);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 2; ++column)
            table.cell(column, row) = Variant(int32_t(row * 10 + column));
    table.redimPreserve({{0, 1}, {0, 4}});
    EXPECT_EQ(table.rowCount(), 5);
    EXPECT_EQ(table.cell(1, 2).toLong(), 21);
    EXPECT_EQ(table.cell(0, 4), Variant(int32_t(0)));
    EXPECT_EQ(errorOf([&] { table.redimPreserve({{0, 2}, {0, 4}}); }), 9);
    EXPECT_EQ(errorOf([&] { table.redimPreserve({{0, 1}, {1, 4}}); }), 9);
    EXPECT_EQ(errorOf([&] { table.redimPreserve({{0, 1}}); }), 9);
    table.redimPreserve({{0, 1}, {0, 0}});
    EXPECT_EQ(table.elementCount(), 2);
    EXPECT_EQ(table.cell(1, 0).toLong(), 1);
    table.redim({{1, 2}});
    EXPECT_EQ(table.at(1), Variant(int32_t(0)));
}

TEST(SafeArray, IsAValueThatCopiesOnWrite) {
    SafeArray a = SafeArray::fromList({Variant(1), Variant(QStringLiteral("two"))});
    SafeArray b = a;
    b.at(0) = Variant(100);
    EXPECT_EQ(a.at(0).toLong(), 1);
    EXPECT_EQ(b.at(0).toLong(), 100);
    Variant va(a);
    Variant vb = va;
    vb.arrayRef().at(1) = Variant(QStringLiteral("changed"));
    EXPECT_EQ(va.toArray().at(1).toString(), QStringLiteral("two"));
    EXPECT_TRUE(a == va.toArray());
    EXPECT_FALSE(a == b);
}

TEST(SafeArray, TypedElementsConvertOnPut) {
    SafeArray longs(VarType::Long, {{0, 1}});
    longs.put({0}, Variant(QStringLiteral("12")));
    EXPECT_EQ(longs.at(0), Variant(int32_t(12)));
    longs.put({1}, Variant(2.5));
    EXPECT_EQ(longs.at(1), Variant(int32_t(2)));
    EXPECT_EQ(errorOf([&] { longs.put({0}, Variant(QStringLiteral("x"))); }), 13);
    EXPECT_EQ(errorOf([&] { longs.put({0}, Variant(1e10)); }), 6);
    const SafeArray fromTexts = SafeArray::fromList({Variant("1"), Variant("2")}, VarType::Integer);
    EXPECT_EQ(Variant(fromTexts).varType(), 8194);
    EXPECT_EQ(fromTexts.at(1), Variant(int16_t(2)));
}

}  // namespace
}  // namespace com
