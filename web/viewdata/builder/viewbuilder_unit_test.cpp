// The view builder's helpers that need no project: key rows and dictionary order.
#include "builder/relationsorting.h"
#include "builder/viewbuilder.h"
#include "outside/services.h"

#include "com/safearray.h"

#include <gtest/gtest.h>

namespace vlipos {
namespace {

// Five requirements with three fields each go in, and one Long per requirement must come out,
// taken from field 0.
TEST(ViewBuilderHelpers, KeyRowsAsLongArrays) {
    // Three fields by five requirements: the keys of the first field.
    std::vector<com::Variant> cells;
    // The inner loop runs over the fields, so cells are laid out with the first table index
    // changing fastest. Field 0 holds the texts "10" to "14"; the other fields hold "x", which
    // would show up if the wrong row were copied.
    for (int row = 0; row < 5; ++row)
        for (int field = 0; field < 3; ++field)
            cells.push_back(field == 0 ? com::Variant(QString::number(10 + row)) : com::Variant(QStringLiteral("x")));
    const com::Variant keys = copyKeyRowToLongArray(com::Variant(com::SafeArray::table(3, 5, std::move(cells))));
    ASSERT_TRUE(keys.isArray());
    // Five keys in a zero-based array end at index 4, where row 4 gives 10 + 4 = 14, now a number
    // and no longer text.
    EXPECT_EQ(keys.toArray().upperBound(1), 4);
    EXPECT_EQ(keys.toArray().get(4), com::Variant(int32_t(14)));
    EXPECT_EQ(keys.toArray().get(0).type(), com::VarType::Long);
    // Each of these gives Empty and no error: no value at all, plain text, a one-dimensional
    // array, and a table whose single key cell is not a number.
    for (const com::Variant& value : {com::Variant(), com::Variant(QStringLiteral("1,2")),
                                      com::Variant(com::SafeArray::fromList({int32_t(1), int32_t(2)})),
                                      com::Variant(com::SafeArray::table(1, 1, {com::Variant(QStringLiteral("no key"))}))})
        EXPECT_TRUE(copyKeyRowToLongArray(value).isEmpty()) << value.debugText().toStdString();
}

TEST(ViewBuilderHelpers, DictionariesSortWithoutRegardToLetterCase) {
    const auto dictionary = createDictionary();
    // The keys go in out of order, each with its upper-case form as item, so the check on "b"
    // shows that an item stays with its key.
    for (const char* key : {"b", "A", "c"})
        dictionary->add(QString::fromLatin1(key), QString::fromLatin1(key).toUpper());
    sortDictionaryByKey(dictionary);
    const com::SafeArray keys = dictionary->keys();
    ASSERT_EQ(keys.elementCount(), 3);
    EXPECT_EQ(keys.get(0).toString(), QStringLiteral("A"));
    EXPECT_EQ(keys.get(1).toString(), QStringLiteral("b"));
    EXPECT_EQ(keys.get(2).toString(), QStringLiteral("c"));
    EXPECT_EQ(dictionary->item(QStringLiteral("b")).toString(), QStringLiteral("B"));
    // A null dictionary comes back as null, and an empty one comes back usable with a count of 0.
    EXPECT_EQ(sortDictionaryByKey(nullptr), nullptr);
    const auto empty = createDictionary();
    EXPECT_EQ(sortDictionaryByKey(empty)->count(), 0);
}

}  // namespace
}  // namespace vlipos
