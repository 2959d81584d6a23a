/*
 * Pins down how the Dictionary behaves towards scripts: insertion order, key equality, the error
 * numbers, reference counts and late-bound calls. Most tests build a dictionary on the stack and
 * call it directly, while those that need counted references or dispatch calls create it with
 * makeObject. texts turns key and item arrays into string lists for comparison, and errorNumberOf
 * turns a raised error into its number, 0 meaning that nothing was raised.
 */
#include "scripting/dictionary.h"

#include "com/enumerator.h"
#include "testing/errornumber.h"

#include <gmock/gmock.h>

namespace scripting {
namespace {

using com::Variant;

using testing_env::errorNumberOf;

// Both bounds are inclusive: three entries with bounds 0 and 2 are read at 0, 1 and 2.
QStringList texts(const com::SafeArray& array) {
    QStringList result;
    for (int32_t i = array.lowerBound(1); i <= array.upperBound(1); ++i)
        result << array.get(i).toString();
    return result;
}

TEST(Dictionary, KeysAndItemsAreZeroBasedSnapshotsInInsertionOrder) {
    Dictionary d;
    d.add("MS Access", "Microsoft Access Driver (*.mdb)");
    d.add("b", 2);
    d.add("a", 1);
    const com::SafeArray keys = d.keys();
    EXPECT_EQ(keys.lowerBound(1), 0);
    EXPECT_EQ(texts(keys), QStringList({"MS Access", "b", "a"}));
    d.remove("b");
    d.add("b", 3);  // re-added: at the end
    EXPECT_EQ(texts(keys), QStringList({"MS Access", "b", "a"}));  // the snapshot did not move
    EXPECT_EQ(texts(d.keys()), QStringList({"MS Access", "a", "b"}));
    EXPECT_EQ(texts(d.items()), QStringList({"Microsoft Access Driver (*.mdb)", "1", "3"}));
    // The visit without a snapshot passes the removed entry over and sees the items in the same order.
    QStringList visited;
    d.forEachItem([&](const com::Variant& item) { visited << item.toString(); });
    EXPECT_EQ(visited, texts(d.items()));
}

// Each case adds the first key and then probes with the second, so exists, add and hashVal must
// agree on whether the two are one key.
TEST(Dictionary, WhichKeysAreTheSameKey) {
    struct Case {
        const char* name;
        Variant first;
        Variant second;
        int32_t mode;
        bool same;
    };
    // A Currency counts ten-thousandths, so 70000 is 7 and equals the Long 7. Numbers match across
    // numeric types, but a number never matches its text here, and text mode ignores case without
    // reading "1.50" as a number.
    const Case cases[] = {
        {"integer and double", Variant(int16_t(5)), Variant(5.0), 0, true},
        {"long and currency", Variant(int32_t(7)), Variant(com::Currency{70000}), 0, true},
        {"number and its text", Variant(int32_t(5)), Variant("5"), 0, false},
        {"case in binary mode", Variant("Key"), Variant("KEY"), 0, false},
        {"case in text mode", Variant("Key"), Variant("KEY"), 1, true},
        {"database mode is text", Variant("Key"), Variant("kEY"), 2, true},
        {"empty and empty text", Variant(), Variant(""), 0, false},
        {"true and -1", Variant(true), Variant(int32_t(-1)), 0, false},
        {"decimal texts", Variant("1.50"), Variant("1.5"), 1, false},
    };
    for (const Case& c : cases) {
        Dictionary d;
        // Set before the first add, because a dictionary that holds entries refuses a new mode
        // with error 5.
        d.setCompareMode(c.mode);
        d.add(c.first, "x");
        EXPECT_EQ(d.exists(c.second), c.same) << c.name;
        EXPECT_EQ(errorNumberOf([&] { d.add(c.second, "y"); }), c.same ? 457 : 0) << c.name;
        // Equal keys must hash alike or a lookup would miss them. Nothing is asked of different
        // keys, since two of them may share a hash.
        if (c.same) {
            EXPECT_EQ(d.hashVal(c.first), d.hashVal(c.second)) << c.name;
        }
    }
}

TEST(Dictionary, ReadingAMissingItemAddsItButExistsNeverDoes) {
    Dictionary d;
    EXPECT_FALSE(d.exists("k"));
    EXPECT_EQ(d.count(), 0);
    // Reading the missing key returns Empty and also stores it, which takes the count from 0 to 1.
    EXPECT_TRUE(d.item("k").isEmpty());
    EXPECT_EQ(d.count(), 1);
    d.setItem("k", 4);  // replaced in place
    d.setItem("z", 5);  // added at the end
    EXPECT_EQ(d.item("k").toLong(), 4);
    EXPECT_EQ(texts(d.keys()), QStringList({"k", "z"}));
    // find reports a missing key as null and adds nothing, so the count stays at 2.
    EXPECT_EQ(d.find("missing"), nullptr);
    EXPECT_EQ(d.count(), 2);
}

TEST(Dictionary, KeyRenamesInPlace) {
    Dictionary d;
    d.add("a", 1);
    d.add("b", 2);
    d.add("c", 3);
    d.setKey("b", "B2");
    EXPECT_EQ(texts(d.keys()), QStringList({"a", "B2", "c"}));
    EXPECT_EQ(d.item("B2").toLong(), 2);
    EXPECT_FALSE(d.exists("b"));
    // An unknown old key is error 5 and a new key already in use is 457. The key list checked
    // afterwards shows that neither failed rename changed anything.
    EXPECT_EQ(errorNumberOf([&] { d.setKey("missing", "x"); }), 5);
    EXPECT_EQ(errorNumberOf([&] { d.setKey("a", "c"); }), 457);
    EXPECT_EQ(texts(d.keys()), QStringList({"a", "B2", "c"}));
}

TEST(Dictionary, Errors) {
    Dictionary d;
    EXPECT_EQ(errorNumberOf([&] { d.remove("none"); }), 5);
    EXPECT_EQ(errorNumberOf([&] { d.setCompareMode(3); }), 5);
    d.add("x", 1);
    EXPECT_EQ(errorNumberOf([&] { d.setCompareMode(1); }), 5);  // not on a dictionary that holds entries
    // An array cannot be a key: error 13.
    EXPECT_EQ(errorNumberOf([&] { d.add(Variant(com::SafeArray::fromList({1})), 1); }), 13);
    // Emptying the dictionary unlocks the compare mode again.
    d.removeAll();
    EXPECT_EQ(errorNumberOf([&] { d.setCompareMode(1); }), 0);
    EXPECT_EQ(d.compareMode(), 1);
}

// Removing the even keys leaves gaps between all survivors, so the odd keys must close up in
// order: position 0 holds 1, position 49 holds 99.
TEST(Dictionary, ManyRemovalsKeepOrderAndLookups) {
    Dictionary d;
    for (int32_t i = 0; i < 100; ++i)
        d.add(i, i * 10);
    for (int32_t i = 0; i < 100; i += 2)
        d.remove(i);
    EXPECT_EQ(d.count(), 50);
    const com::SafeArray keys = d.keys();
    for (int32_t i = 0; i < 50; ++i)
        EXPECT_EQ(keys.get(i).toLong(), 2 * i + 1);
    EXPECT_EQ(d.item(99).toLong(), 990);
    EXPECT_FALSE(d.exists(98));
}

TEST(Dictionary, ObjectItemsAreCountedReferencesAndObjectKeysCompareByIdentity) {
    Dictionary d;
    const com::Ptr<Dictionary> inner = com::makeObject<Dictionary>();
    d.setItem("obj", Variant(inner));
    // One reference is the test's own and the other belongs to the stored item.
    EXPECT_EQ(inner->referenceCount(), 2);
    d.add(Variant(inner), "by identity");
    EXPECT_TRUE(d.exists(Variant(inner)));
    // The probe is also a Dictionary without entries of its own, yet it is another object and so
    // another key.
    EXPECT_FALSE(d.exists(Variant(com::makeObject<Dictionary>())));
    d.removeAll();
    // Both the item and the key have given up their references, leaving the test's own.
    EXPECT_EQ(inner->referenceCount(), 1);
}

TEST(Dictionary, LateBoundMembersAndTheEnumerator) {
    const com::Ptr<Dictionary> d = com::makeObject<Dictionary>();
    com::callMethod(*d, "Add", "one", 1);
    com::callMethod(*d, "Add", "two", 2);
    Variant args[] = {Variant("one"), Variant("first")};
    // The arguments are the old key followed by the new one, the assigned value coming last.
    d->invoke(u"Key", com::InvokeKind::PropertyLet, args);
    Variant key[] = {Variant("first")};
    // The default member is Item, so this reads the entry under its new key.
    EXPECT_EQ(d->invoke(com::kDispIdValue, com::InvokeKind::PropertyGet, key).toLong(), 1);
    EXPECT_EQ(errorNumberOf([&] { com::letProperty(*d, "CompareMode", 1); }), 5);
    EXPECT_EQ(com::getProperty(*d, "Count").toLong(), 2);

    const com::Ptr<com::EnumVariant> e = com::enumeratorOf(d->invoke(com::kDispIdNewEnum, com::InvokeKind::Method, {}));
    ASSERT_TRUE(e);
    d->remove("two");  // the enumeration runs over the keys as they were
    std::vector<Variant> out;
    // Ten are asked for but two exist, so next returns the number it delivered.
    EXPECT_EQ(e->next(10, out), 2);
    EXPECT_EQ(out[0].toString(), "first");
    EXPECT_EQ(out[1].toString(), "two");
}

}  // namespace
}  // namespace scripting
