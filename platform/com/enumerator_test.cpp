/*
 * Walks a three-element list to check that a cloned enumerator keeps its own position, and that an
 * enumerator held in a Variant can be found again as an EnumVariant.
 */
#include "com/enumerator.h"

#include <gtest/gtest.h>

namespace com {
namespace {

std::vector<Variant> abc() { return {Variant("a"), Variant(int32_t(2)), Variant("c")}; }

TEST(VariantEnumerator, NextSkipResetAndCloneKeepTheirOwnPositions) {
    Ptr<VariantEnumerator> e = makeObject<VariantEnumerator>(abc());
    std::vector<Variant> out;
    EXPECT_EQ(e->next(2, out), 2);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].toLong(), 2);

    Ptr<EnumVariant> copy = e->clone();
    EXPECT_EQ(e->next()->toString(), "c");
    EXPECT_FALSE(e->next().has_value());
    out.clear();
    EXPECT_EQ(copy->next(5, out), 1);  // the clone stood where the original was
    EXPECT_EQ(out[0].toString(), "c");

    e->reset();
    // Skipping exactly the three elements there are succeeds and leaves nothing to fetch.
    EXPECT_TRUE(e->skip(3));
    EXPECT_FALSE(e->next().has_value());
    e->reset();
    // Skipping 4 of 3 elements reports failure, yet still moves to the end, so the fetch below
    // gets 0 elements.
    EXPECT_FALSE(e->skip(4));
    EXPECT_EQ(e->next(1, out), 0);
}

TEST(VariantEnumerator, TravelsInAVariantAndIsFoundByInterfaceId) {
    const Variant held(makeObject<VariantEnumerator>(abc()));
    Ptr<EnumVariant> e = enumeratorOf(held);
    ASSERT_TRUE(e);
    EXPECT_TRUE(query(held.toObject(), EnumVariant::kIid));
    EXPECT_EQ(held.toObject()->typeName(), "IEnumVARIANT");
    EXPECT_FALSE(enumeratorOf(Variant("text")));
}

}  // namespace
}  // namespace com
