// Registry access through RegUtil and RegValue, late-bound, over the test's own registry.
#include "repository/generalservices/regutil.h"

#include "vb/collection.h"

#include <gtest/gtest.h>

namespace repository {
namespace {

com::Variant objectVariant(const com::Ptr<com::Dispatchable>& object) {
    return com::Variant(object);
}

TEST(RegUtil, ReadsWritesAndListsValuesAndKeys) {
    const auto reg = com::makeObject<RegUtil>();
    // The hive constants have the top bit set, so as a signed 32-bit number this one is negative;
    // setCurrHive has to recognise it in that form.
    int32_t hive = int32_t(0x80000001u);
    ASSERT_TRUE(reg->setCurrHive(hive));
    int32_t other = 0x80000003;
    EXPECT_FALSE(reg->setCurrHive(other)) << "HKEY_USERS is not served";
    QString path = QStringLiteral("Software\\Sefton\\Veltra\\4.0\\Tests");
    ASSERT_TRUE(reg->setCurrPath(path));

    // `type` is the DataType written and expected back; `readBack` differs from `value` where
    // storing changes the kind, as with 7 written as type 1 and read as the text "7".
    struct Case {
        const char* name;
        com::Variant value;
        int32_t type;
        com::Variant readBack;
    };
    const Case cases[] = {
        {"Text", com::Variant(QStringLiteral("hello")), 1, com::Variant(QStringLiteral("hello"))},
        {"Number", com::Variant(int32_t(42)), 4, com::Variant(int32_t(42))},
        {"NumberAsText", com::Variant(int32_t(7)), 1, com::Variant(QStringLiteral("7"))},
        {"Negative", com::Variant(int32_t(-1)), 4, com::Variant(int32_t(-1))},
    };
    for (const Case& c : cases) {
        const auto value = com::makeObject<RegValue>();
        com::letProperty(*value, "ValueName", com::Variant(QString::fromLatin1(c.name)));
        com::letProperty(*value, "Value", c.value);
        com::letProperty(*value, "DataType", com::Variant(c.type));
        com::Variant ref = objectVariant(value);
        // Called by name with a by-reference variant, so the dispatch table and argument
        // conversion are tested along with the write.
        EXPECT_TRUE(com::callMethod(*reg, "AddOrUpdateValue", com::Variant::byRef(ref)).toBool()) << c.name;
    }
    for (const Case& c : cases) {
        // A fresh object starts with DataType 1 and no value, so a 4 seen below can only have been
        // set by getValue.
        const auto value = com::makeObject<RegValue>();
        value->setValueName(QString::fromLatin1(c.name).toUpper());  // names without case
        com::Variant ref = objectVariant(value);
        ASSERT_TRUE(reg->getValue(ref)) << c.name;
        EXPECT_EQ(value->value(), c.readBack) << c.name;
        EXPECT_EQ(value->dataType(), c.type) << c.name;
    }
    const auto missing = com::makeObject<RegValue>();
    missing->setValueName(QStringLiteral("Absent"));
    com::Variant missingRef = objectVariant(missing);
    EXPECT_FALSE(reg->getValue(missingRef));

    com::Variant values;  // an empty variable gets a new collection
    ASSERT_TRUE(reg->enumValues(values));
    const com::Ptr<com::Dispatchable> list = values.toObject();
    // All four cases are text or DWORD, the kinds getValue accepts, so none is left out of the
    // listing.
    ASSERT_EQ(com::getProperty(*list, "Count").toLong(), 4);
    // Item counts from 1, and "Text" was the first value written, which checks the creation order.
    const com::Ptr<com::Dispatchable> first = com::callMethod(*list, "Item", 1).toObject();
    EXPECT_EQ(com::getProperty(*first, "ValueName").toString(), QStringLiteral("Text"));

    QString child = path + QStringLiteral("\\Child A");
    ASSERT_TRUE(reg->setCurrPath(child));
    QString child2 = path + QStringLiteral("\\Child B");
    ASSERT_TRUE(reg->setCurrPath(child2));
    // Creating the children moved the current key to "Child B"; without going back, enumKeys would
    // list that key's own sub-keys.
    ASSERT_TRUE(reg->setCurrPath(path));
    com::Variant keys{com::Ptr<com::Dispatchable>(vb::Collection::create())};
    ASSERT_TRUE(reg->enumKeys(keys));
    const com::Ptr<com::Dispatchable> names = keys.toObject();
    ASSERT_EQ(com::getProperty(*names, "Count").toLong(), 2);
    EXPECT_EQ(com::callMethod(*names, "Item", 2).toString(), QStringLiteral("Child B"));

    // One collection serves several keys: each listing holds the current key's values only.
    ASSERT_TRUE(reg->setCurrPath(child));
    ASSERT_TRUE(reg->enumValues(values));
    // `list` still points to the collection obtained from the first listing, so a count of 0 shows
    // that the same object was emptied, not that the variable received another one.
    EXPECT_EQ(com::getProperty(*list, "Count").toLong(), 0);
}

TEST(RegUtil, ReadAccessNeitherCreatesNorWrites) {
    const auto reg = com::makeObject<RegUtil>();
    int32_t hive = int32_t(0x80000002u);
    ASSERT_TRUE(reg->setCurrHive(hive));
    QString absent = QStringLiteral("Software\\Sefton\\Veltra\\4.0\\Absent");
    EXPECT_FALSE(reg->setCurrPathWithAccess(absent, RegUtil::kAccessRead));
    // Asks the registry directly, as the false answer alone would not show that the key was left
    // uncreated.
    EXPECT_FALSE(win::keyExists(win::HKEY_LOCAL_MACHINE, absent));
    com::Variant list;
    // The failed open above left no key open, so the listing stops before it reaches `list`.
    EXPECT_FALSE(reg->enumKeys(list)) << "no current key";

    QString path = QStringLiteral("Software\\Sefton\\Veltra\\4.0\\Machine");
    // Write access creates the key, which the read-only open on the next line needs to find.
    ASSERT_TRUE(reg->setCurrPathWithAccess(path, RegUtil::kAccessWrite));
    ASSERT_TRUE(reg->setCurrPathWithAccess(path, RegUtil::kAccessRead));
    const auto value = com::makeObject<RegValue>();
    value->setValueName(QStringLiteral("Setting"));
    value->setValue(com::Variant(QStringLiteral("x")));
    com::Variant ref = objectVariant(value);
    // The value itself is a valid text; the refusal comes from the read-only access.
    EXPECT_FALSE(reg->addOrUpdateValue(ref));
    EXPECT_FALSE(win::valueExists(win::HKEY_LOCAL_MACHINE, path, QStringLiteral("Setting")));
    value->setDataType(4);
    value->setValue(com::Variant(QStringLiteral("not a number")));
    // Reopened for writing, so that the next refusal comes from converting the text to a DWORD and
    // not from the access check.
    ASSERT_TRUE(reg->setCurrPath(path));
    EXPECT_FALSE(reg->addOrUpdateValue(ref));
}

}  // namespace
}  // namespace repository
