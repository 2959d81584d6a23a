/*
 * Exercises an ordered, one-based collection with optional keys, first through its C++ interface
 * and then by member name through com::Dispatchable. The fixture tests begin with the same three
 * items, the third without a key, because SetUp runs again for each test. Failures are compared as
 * run-time error numbers, and contents as a list of texts in iteration order. The remaining tests
 * build their own collections to check reference counts and late-bound calls.
 */
#include "vb/collection.h"

#include "com/enumerator.h"
#include "com/error.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using vb::Collection;
using com::Variant;

// Turns a throw into a comparable number: 0 means that the call returned normally. Another
// exception type is not caught here and fails the test.
int errorNumberOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const com::Error& e) {
        return e.number();
    }
    return 0;
}

std::vector<QString> texts(const Collection& c) {
    std::vector<QString> out;
    for (const Variant& item : c)
        out.push_back(item.toString());
    return out;
}

// Fills the place of an omitted optional argument, so that a test can give "before" or "after"
// without a key.
const Variant missing = Variant::missing();

class CollectionTest : public testing::Test {
protected:
    com::Ptr<Collection> c = Collection::create();
    void SetUp() override {
        c->add(QStringLiteral("one"), QStringLiteral("K1"));
        c->add(QStringLiteral("two"), QStringLiteral("K2"));
        c->add(QStringLiteral("three"));
    }
};

TEST_F(CollectionTest, PositionsAndKeysWithoutCase) {
    EXPECT_EQ(c->count(), 3);
    EXPECT_EQ(c->item(1).toString(), QStringLiteral("one"));
    EXPECT_EQ(c->item(3).toString(), QStringLiteral("three"));
    EXPECT_EQ(c->item(QStringLiteral("k2")).toString(), QStringLiteral("two"));
    EXPECT_EQ(c->item(QStringLiteral("K2")).toString(), QStringLiteral("two"));
    EXPECT_EQ(c->item(2.0).toString(), QStringLiteral("two"));
    EXPECT_EQ(texts(*c), (std::vector<QString>{"one", "two", "three"}));
}

TEST_F(CollectionTest, BeforeAndAfterByPositionOrKey) {
    c->add(QStringLiteral("first"), missing, 1);
    c->add(QStringLiteral("after-two"), missing, missing, QStringLiteral("k2"));
    // The count is 5 here, so this appends after the last item and makes it 6.
    c->add(QStringLiteral("last"), missing, missing, c->count());
    // The position is worked out before the call: 6 - 1 = 5, which is where "three" stands at that
    // moment.
    c->add(QStringLiteral("before-three"), QStringLiteral("B3"), c->count() - 1);
    EXPECT_EQ(texts(*c), (std::vector<QString>{"first", "one", "two", "after-two", "before-three", "three", "last"}));
    EXPECT_EQ(c->item(QStringLiteral("b3")).toString(), QStringLiteral("before-three"));
}

TEST_F(CollectionTest, Errors) {
    // "k1" clashes with "K1" because keys are compared without case.
    EXPECT_EQ(errorNumberOf([&] { c->add(QStringLiteral("x"), QStringLiteral("k1")); }), 457);
    // "before" and "after" exclude each other, even when both name a valid position.
    EXPECT_EQ(errorNumberOf([&] { c->add(QStringLiteral("x"), missing, 1, 1); }), 5);
    // A position outside 1 to 3 gives 9, while an unknown key gives 5. Position 4 is refused as
    // "before" too, so it is no way to append.
    EXPECT_EQ(errorNumberOf([&] { c->add(QStringLiteral("x"), missing, 4); }), 9);
    EXPECT_EQ(errorNumberOf([&] { c->add(QStringLiteral("x"), missing, missing, 0); }), 9);
    EXPECT_EQ(errorNumberOf([&] { c->add(QStringLiteral("x"), missing, QStringLiteral("nope")); }), 5);
    EXPECT_EQ(errorNumberOf([&] { c->item(0); }), 9);
    EXPECT_EQ(errorNumberOf([&] { c->item(4); }), 9);
    EXPECT_EQ(errorNumberOf([&] { c->item(QStringLiteral("nope")); }), 5);
    EXPECT_EQ(errorNumberOf([&] { c->remove(4); }), 9);
    EXPECT_EQ(errorNumberOf([&] { c->remove(QStringLiteral("nope")); }), 5);
    EXPECT_EQ(c->count(), 3);  // failed calls change nothing
}

TEST_F(CollectionTest, RemoveFreesTheKey) {
    c->remove(QStringLiteral("K1"));
    EXPECT_EQ(texts(*c), (std::vector<QString>{"two", "three"}));
    // Positions close up after a removal: "three" was third and is now second. It has no key, so
    // this also covers removing such an item.
    c->remove(2);
    EXPECT_EQ(texts(*c), (std::vector<QString>{"two"}));
    c->add(QStringLiteral("again"), QStringLiteral("k1"));  // the key is free again
    EXPECT_EQ(c->item(QStringLiteral("K1")).toString(), QStringLiteral("again"));
}

TEST(Collection, HoldsObjectsByCountedReference) {
    auto inner = Collection::create();
    {
        auto outer = Collection::create();
        outer->add(Variant(inner));
        // One reference is the local variable, the other the Variant stored in outer. The
        // temporary Variant has already released its own.
        EXPECT_EQ(inner->referenceCount(), 2);
        EXPECT_EQ(outer->item(1).toObject(), com::Ptr<com::Dispatchable>(inner));
    }
    // Leaving the block destroyed outer, which gave up its reference to the item.
    EXPECT_EQ(inner->referenceCount(), 1);
}

TEST(Collection, LateBound) {
    auto c = Collection::create();
    com::Dispatchable& object = *c;
    com::callMethod(object, "Add", QStringLiteral("a"), QStringLiteral("ka"));
    // Member names are matched without case, as "add" and "Add" reach the same method.
    com::callMethod(object, "add", QStringLiteral("b"));
    com::callMethod(object, "Add", QStringLiteral("first"), missing, 1);
    EXPECT_EQ(com::getProperty(object, "Count").toLong(), 3);
    EXPECT_EQ(com::getProperty(object, "Item", QStringLiteral("KA")).toString(), QStringLiteral("a"));
    // Item is the default member.
    Variant index(1);
    EXPECT_EQ(object.invoke(com::kDispIdValue, com::InvokeKind::PropertyGet, std::span<Variant>(&index, 1)).toString(),
              QStringLiteral("first"));
    com::callMethod(object, "Remove", 1);
    EXPECT_EQ(c->count(), 2);
    EXPECT_EQ(object.typeName(), QStringLiteral("Collection"));
    // _NewEnum: the items as they are now, in order
    const auto enumerator = com::enumeratorOf(com::callMethod(object, "_NewEnum"));
    ASSERT_TRUE(enumerator);
    std::vector<Variant> items;
    // Asking for more items than are left is allowed: the return value tells how many were
    // delivered.
    EXPECT_EQ(enumerator->next(4, items), 2);
    // This must stop the test on failure, since the lines below index into the vector.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].toString(), QStringLiteral("a"));
    EXPECT_EQ(items[1].toString(), QStringLiteral("b"));
    try {
        com::callMethod(object, "Add", QStringLiteral("x"), QStringLiteral("ka"));
        // Reached only when the duplicate key was accepted; without it a missing error would pass
        // unnoticed.
        ADD_FAILURE();
    } catch (const com::Error& e) {
        EXPECT_EQ(e.number(), 457);
    }
}

}  // namespace
