/*
 * Exercises the registry calls against real hive files, from single byte-level reads up to several
 * processes writing at once. Tests of the fixture work below a key with a fresh random name, while
 * the later plain tests use fixed key names. A typical test writes through one layer (typed
 * helper, QString-level call or byte-level call) and reads back through another, so that the
 * layers check each other. The two concurrency tests let all writers finish before they count what
 * arrived. The last test swaps in damaged machine hives and checks that the failure stays confined
 * to them.
 */
#include "win/registry.h"

#include "win/codepage.h"
#include "win/localesettings.h"
#include "win/testing/damagedhive.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUuid>

#include <cstring>
#include <memory>
#include <thread>
#include <vector>

using namespace win;

namespace {

// Every test works below its own key of HKCU/HKLM.
class RegistryTest : public ::testing::Test {
protected:
    // The random name gives each test an empty area, so creation order, counts and "missing"
    // results do not depend on earlier tests or runs. Nothing here creates the key itself; the
    // first write or create below it does.
    void SetUp() override {
        base = QStringLiteral("Software\\Test\\") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    }
    // The result is relative to a hive root, not to an opened key. The separator is added here, so
    // a sub with a leading "\" would produce an empty segment.
    QString path(const QString& sub) const { return base + QLatin1Char('\\') + sub; }
    QString base;
};

// The explicit size keeps NUL bytes inside and at the end of the literal; without it the array
// would stop at the first NUL.
QByteArray bytesOf(const char* text, int size) { return QByteArray(text, size); }

TEST_F(RegistryTest, CreateOpenCloseWithDispositionAndErrors) {
    HKEY key = HKEY::Null;
    DWORD disposition = 0;
    ASSERT_EQ(regCreateKeyEx(HKEY_CURRENT_USER, path("A\\B"), 0, KEY_ALL_ACCESS, &key, &disposition),
              ERROR_SUCCESS);
    // Neither "A" nor "B" existed, so one call made the whole path.
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    EXPECT_EQ(regCloseKey(key), ERROR_SUCCESS);
    // Closing retires the handle number, so a second close finds nothing to close.
    EXPECT_EQ(regCloseKey(key), ERROR_INVALID_HANDLE);

    ASSERT_EQ(regCreateKeyEx(HKEY_CURRENT_USER, path("a\\b"), 0, KEY_ALL_ACCESS, &key, &disposition),
              ERROR_SUCCESS);
    // Only the case of the path differs from the first call, so the existing key is opened and no
    // second one is made.
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    regCloseKey(key);

    EXPECT_EQ(regOpenKeyEx(HKEY_CURRENT_USER, path("A\\B"), 0, KEY_READ, &key), ERROR_SUCCESS);
    regCloseKey(key);
    EXPECT_EQ(regOpenKeyEx(HKEY_CURRENT_USER, path("A\\Missing"), 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    // The variable still held the number of the handle closed just above, so this shows that a
    // failed open overwrites the result with Null.
    EXPECT_EQ(key, HKEY::Null);
    // The same path in another hive does not exist.
    EXPECT_EQ(regOpenKeyEx(HKEY_LOCAL_MACHINE, path("A\\B"), 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    // The number is neither a root nor one given out by an open, and it is rejected before the
    // missing key "x" can matter.
    EXPECT_EQ(regOpenKeyEx(HKEY{0x1234}, QStringLiteral("x"), 0, KEY_READ, &key), ERROR_INVALID_HANDLE);
    EXPECT_EQ(regOpenKeyEx(HKEY_CURRENT_USER, QStringLiteral("x"), 0, KEY_READ, nullptr),
              ERROR_INVALID_PARAMETER);

    // A relative open below an opened key, and an empty subkey: a new handle.
    RegKey parent = RegKey::open(HKEY_CURRENT_USER, path("A"));
    ASSERT_TRUE(parent);
    RegKey child = RegKey::open(parent.handle(), QStringLiteral("B"));
    EXPECT_TRUE(child);
    RegKey same = RegKey::open(parent.handle(), QString());
    EXPECT_TRUE(same);
    // Each owner closes its own handle when it goes out of scope. If both held one number, closing
    // the first would invalidate the second.
    EXPECT_NE(same.handle(), parent.handle());
}

struct PathCase {
    const char* path;
    LSTATUS expected;
};

TEST_F(RegistryTest, MalformedPathsGiveWin32Errors) {
    // One character over kMaxKeyNameLength; longestName below is exactly at the limit and must
    // still work.
    const QString longName(256, QLatin1Char('n'));
    const QString longestName(255, QLatin1Char('n'));
    const std::vector<std::pair<QString, LSTATUS>> cases = {
        {QStringLiteral("\\Leading"), ERROR_BAD_PATHNAME},
        {QStringLiteral("Empty\\\\Segment"), ERROR_BAD_PATHNAME},
        {QStringLiteral("Two\\\\"), ERROR_BAD_PATHNAME},
        {QStringLiteral("\\"), ERROR_BAD_PATHNAME},
        {QStringLiteral("Long\\") + longName, ERROR_INVALID_PARAMETER},
        {QStringLiteral("Long\\") + longestName, ERROR_SUCCESS},
        {QStringLiteral("Trailing\\"), ERROR_SUCCESS},
        {QStringLiteral("Slash/Is/Ordinary"), ERROR_SUCCESS},
    };
    // Each path goes through create first and open second. The order matters: for the valid paths
    // the open succeeds only because the create has just made the key.
    for (const auto& [sub, expected] : cases) {
        SCOPED_TRACE(sub.toStdString());
        // The helpers below start at the root, so the malformed part ends up in the middle of a
        // longer path. "\Leading" becomes base, two backslashes and "Leading", which is an empty
        // segment and gives the same error as a leading "\".
        const QString full = base + QLatin1Char('\\') + sub;
        const QString relative = sub;
        HKEY key = HKEY::Null;
        // A leading "\" is judged on the relative path only.
        RegKey parent = RegKey::create(HKEY_CURRENT_USER, base);
        EXPECT_EQ(regCreateKeyEx(parent.handle(), relative, 0, KEY_ALL_ACCESS, &key), expected);
        regCloseKey(key);
        EXPECT_EQ(regOpenKeyEx(parent.handle(), relative, 0, KEY_READ, &key), expected);
        regCloseKey(key);
        // Only the failing paths are given to the delete calls. The keys made by the valid ones
        // must survive for the enumeration after the loop, which also shows that "Empty" and "Two"
        // were not left behind by a create that failed halfway.
        if (expected != ERROR_SUCCESS) {
            EXPECT_EQ(regDeleteKey(parent.handle(), relative), expected);
            EXPECT_EQ(regDeleteTree(parent.handle(), relative), expected);
            EXPECT_FALSE(readString(HKEY_CURRENT_USER, full, QStringLiteral("v")));
            EXPECT_EQ(writeString(HKEY_CURRENT_USER, full, QStringLiteral("v"), QStringLiteral("x")), expected);
        }
    }
    // "/" made one key, not a path; the trailing "\" named the key itself.
    EXPECT_EQ(subKeyNames(HKEY_CURRENT_USER, base),
              QStringList({QStringLiteral("Long"), QStringLiteral("Trailing"), QStringLiteral("Slash/Is/Ordinary")}));
    EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, path("Trailing")));

    EXPECT_EQ(writeString(HKEY{0x77}, base, QStringLiteral("v"), QStringLiteral("x")), ERROR_INVALID_HANDLE);
    // An empty subkey is refused here, whereas regDeleteTree accepts one and empties the key
    // itself.
    EXPECT_EQ(regDeleteKey(HKEY_CURRENT_USER, QString()), ERROR_INVALID_PARAMETER);
    RegKey key = RegKey::create(HKEY_CURRENT_USER, base);
    EXPECT_EQ(regPutValue(key.handle(), QString(16384, QLatin1Char('v')), RegValue::dword(1)),
              ERROR_INVALID_PARAMETER);
    // 16383 characters is kMaxValueNameLength itself; the call above was one over.
    EXPECT_EQ(regPutValue(key.handle(), QString(16383, QLatin1Char('v')), RegValue::dword(1)), ERROR_SUCCESS);
}

TEST_F(RegistryTest, NamesAreCaseInsensitiveAndKeepTheFirstCase) {
    ASSERT_EQ(writeString(HKEY_CURRENT_USER, path("MixedCase"), QStringLiteral("ValueName"), QStringLiteral("1")),
              ERROR_SUCCESS);
    ASSERT_EQ(writeString(HKEY_CURRENT_USER, path("MIXEDCASE"), QStringLiteral("VALUENAME"), QStringLiteral("2")),
              ERROR_SUCCESS);
    // The second write used other spellings yet replaced the data of the same value, so "2" is
    // read. The two checks below show that the names kept the spelling of the first write.
    EXPECT_EQ(readString(HKEY_CURRENT_USER, path("mixedcase"), QStringLiteral("valuename")), QStringLiteral("2"));
    EXPECT_EQ(subKeyNames(HKEY_CURRENT_USER, base), QStringList{QStringLiteral("MixedCase")});
    EXPECT_EQ(valueNames(HKEY_CURRENT_USER, path("MixedCase")), QStringList{QStringLiteral("ValueName")});
    // Non-ASCII letters fold too.
    ASSERT_EQ(writeDword(HKEY_CURRENT_USER, path("Ölmühle"), QStringLiteral("Größe"), 7), ERROR_SUCCESS);
    // The "ß" stays as it is in the upper-case spelling; the letters that differ are r, ö and e,
    // so the match depends on folding "ö" as well as the ASCII letters.
    EXPECT_EQ(readDword(HKEY_CURRENT_USER, path("ÖLMÜHLE"), QStringLiteral("GRÖßE")), 7u);
}

TEST_F(RegistryTest, TypedValuesRoundTrip) {
    // The table includes the awkward cases: an empty string, a NUL inside a string, REG_NONE built
    // from text (stored as bytes), and a null name, which stands for the default value.
    const std::vector<std::pair<QString, RegValue>> values = {
        {QStringLiteral("sz"), RegValue::string(QStringLiteral("text with é and €"))},
        {QStringLiteral("empty"), RegValue::string(QString())},
        {QStringLiteral("nul"), RegValue::string(QStringLiteral("C:\\Common") + QChar(u'\0') + QStringLiteral("junk"))},
        {QStringLiteral("expand"), RegValue::string(QStringLiteral("%HOME%\\x"), REG_EXPAND_SZ)},
        {QStringLiteral("binary"), RegValue::binary(bytesOf("\x00\x01\xFF", 3))},
        {QStringLiteral("dword"), RegValue::dword(0xDEADBEEF)},
        {QStringLiteral("qword"), RegValue::qword(0x0123456789ABCDEFull)},
        {QStringLiteral("multi"), RegValue::multiString({QStringLiteral("a"), QStringLiteral("bc")})},
        {QStringLiteral("none"), RegValue::string(QStringLiteral("Empty"), REG_NONE)},
        {QString(), RegValue::string(QStringLiteral("default value"))},
    };
    RegKey key = RegKey::create(HKEY_CURRENT_USER, base);
    // All values are written before the first is read, so a write that disturbed another value
    // would be noticed below.
    for (const auto& [name, value] : values)
        ASSERT_EQ(regPutValue(key.handle(), name, value), ERROR_SUCCESS) << name.toStdString();
    for (const auto& [name, value] : values) {
        SCOPED_TRACE(name.toStdString());
        RegValue read;
        ASSERT_EQ(regGetValue(key.handle(), name, &read), ERROR_SUCCESS);
        EXPECT_EQ(read, value);
        // The byte-level read gives the same bytes a byte-level write takes.
        const QByteArray bytes = value.toAnsiBytes();
        // 99 is not one of the value types, so the later comparison passes only if the call really
        // stored the type.
        DWORD type = 99;
        DWORD size = 0;
        ASSERT_EQ(regQueryValueEx(key.handle(), name, &type, nullptr, &size), ERROR_SUCCESS);
        EXPECT_EQ(type, value.type());
        ASSERT_EQ(size, DWORD(bytes.size()));
        // The spare byte keeps the buffer from being empty even at size 0. An empty vector may
        // give a null pointer, and a null data pointer would turn the read into a size query.
        std::vector<std::uint8_t> buffer(size + 1, 0xAA);
        ASSERT_EQ(regQueryValueEx(key.handle(), name, &type, buffer.data(), &size), ERROR_SUCCESS);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(buffer.data()), size), bytes);
        // Writes back exactly what was read, terminators included. The typed value must come out
        // equal again, so the conversion has to drop the added terminator but keep a NUL inside
        // the text.
        ASSERT_EQ(regSetValueEx(key.handle(), name, type, buffer.data(), size), ERROR_SUCCESS);
        ASSERT_EQ(regGetValue(key.handle(), name, &read), ERROR_SUCCESS);
        EXPECT_EQ(read, value);
    }
    // The unnamed default value counts as a name too, so the sizes match exactly. The byte-level
    // rewrites in the loop replaced values and added none.
    EXPECT_EQ(valueNames(HKEY_CURRENT_USER, base).size(), qsizetype(values.size()));

    // Byte-level texts are in the ANSI code page, with their terminator.
    DWORD size = 64;
    char buffer[64];
    ASSERT_EQ(regQueryValueEx(key.handle(), QStringLiteral("sz"), nullptr, reinterpret_cast<std::uint8_t*>(buffer),
                              &size),
              ERROR_SUCCESS);
    // In code page 1252 "é" is the byte E9 and "€" is 80, so the 17 characters take 17 bytes. The
    // 18th byte is the terminator, taken from the end of the literal.
    EXPECT_EQ(QByteArray(buffer, size), QByteArray("text with \xE9 and \x80", 18));
    EXPECT_EQ(QByteArray(RegValue::multiString({QStringLiteral("a"), QStringLiteral("bc")}).toAnsiBytes()),
              bytesOf("a\0bc\0\0", 6));

    // Typed helpers refuse another type.
    EXPECT_FALSE(readString(HKEY_CURRENT_USER, base, QStringLiteral("dword")));
    EXPECT_FALSE(readDword(HKEY_CURRENT_USER, base, QStringLiteral("sz")));
    // A REG_DWORD is widened on a quad-word read. The top bit of 0xDEADBEEF is set, so the result
    // also shows that the upper half is filled with zeros and not with the sign.
    EXPECT_EQ(readQword(HKEY_CURRENT_USER, base, QStringLiteral("dword")), 0xDEADBEEFull);
    EXPECT_EQ(readMultiString(HKEY_CURRENT_USER, base, QStringLiteral("multi")),
              QStringList({QStringLiteral("a"), QStringLiteral("bc")}));
    // RegValue::string with a non-text type stores the ANSI bytes plus one NUL: five letters make
    // six bytes.
    EXPECT_EQ(readBinary(HKEY_CURRENT_USER, base, QStringLiteral("none")), QByteArray("Empty", 6));
    // "C:\Common" is 9 characters, the embedded NUL 1 and "junk" 4. A read that stopped at the NUL
    // would give 9.
    EXPECT_EQ(readString(HKEY_CURRENT_USER, base, QStringLiteral("nul"))->size(), 14);
}

TEST_F(RegistryTest, ByteLevelTextsFollowTheConfiguredCodePage) {
    LocaleSettings japanese;
    japanese.codePage = 932;
    // The byte-level calls convert with the code page of the current locale, so the setting has to
    // be in place before the first write and stay there through the last query.
    const ScopedLocale scoped(japanese);
    const QString text = QStringLiteral("日本");
    RegKey key = RegKey::create(HKEY_CURRENT_USER, base);
    // Two characters of two bytes each, then the NUL. The size query below must therefore say 5:
    // sizes count converted bytes, not characters.
    const QByteArray sjis = bytesOf("\x93\xFA\x96\x7B\0", 5);
    ASSERT_EQ(regSetValueEx(key.handle(), QStringLiteral("v"), REG_SZ,
                            reinterpret_cast<const std::uint8_t*>(sjis.constData()), 5),
              ERROR_SUCCESS);
    EXPECT_EQ(readString(key.handle(), QString(), QStringLiteral("v")), text);
    DWORD size = 0;
    EXPECT_EQ(regQueryValueEx(key.handle(), QStringLiteral("v"), nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 5u);
}

TEST_F(RegistryTest, QueryBufferLengthSemantics) {
    RegKey key = RegKey::create(HKEY_CURRENT_USER, base);
    ASSERT_EQ(regPutValue(key.handle(), QStringLiteral("s"), RegValue::string(QStringLiteral("hello"))),
              ERROR_SUCCESS);
    std::uint8_t buffer[16];
    // A known filling makes it visible whether a failed read touched the buffer.
    std::memset(buffer, 'x', sizeof buffer);
    DWORD type = 0;

    DWORD size = 5;  // no room for the NUL
    EXPECT_EQ(regQueryValueEx(key.handle(), QStringLiteral("s"), &type, buffer, &size), ERROR_MORE_DATA);
    // On ERROR_MORE_DATA the size becomes what is needed: five letters and the NUL. A caller can
    // allocate that much and call again.
    EXPECT_EQ(size, 6u);
    EXPECT_EQ(buffer[0], 'x');  // not written

    size = 6;
    EXPECT_EQ(regQueryValueEx(key.handle(), QStringLiteral("s"), &type, buffer, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 6u);
    EXPECT_STREQ(reinterpret_cast<const char*>(buffer), "hello");
    EXPECT_EQ(type, REG_SZ);

    // A buffer without its length is refused, because the call could not know how much it may
    // write. With both pointers null, as in the next call, only the type is asked for.
    EXPECT_EQ(regQueryValueEx(key.handle(), QStringLiteral("s"), &type, buffer, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(regQueryValueEx(key.handle(), QStringLiteral("s"), &type, nullptr, nullptr), ERROR_SUCCESS);
    size = 16;
    EXPECT_EQ(regQueryValueEx(key.handle(), QStringLiteral("missing"), &type, buffer, &size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(regQueryValueEx(HKEY{0x4242}, QStringLiteral("s"), &type, buffer, &size), ERROR_INVALID_HANDLE);

    // Enumeration: the name buffer counts characters with the NUL.
    char name[8];
    // Room for the NUL alone, while the name "s" needs 2. The sizes are set again before the next
    // attempts because the calls use them for input and output.
    DWORD nameSize = 1;
    size = sizeof buffer;
    EXPECT_EQ(regEnumValue(key.handle(), 0, name, &nameSize, &type, buffer, &size), ERROR_MORE_DATA);
    nameSize = 2;
    size = 2;
    EXPECT_EQ(regEnumValue(key.handle(), 0, name, &nameSize, &type, buffer, &size), ERROR_MORE_DATA);
    // Now the name fits and the data does not. Both shortages give ERROR_MORE_DATA, so the
    // returned size of 6 tells the caller that the data buffer was the short one.
    EXPECT_EQ(size, 6u);
    nameSize = 2;
    size = sizeof buffer;
    EXPECT_EQ(regEnumValue(key.handle(), 0, name, &nameSize, &type, buffer, &size), ERROR_SUCCESS);
    // The input length counts the NUL but the returned one does not: 2 goes in, 1 comes out.
    EXPECT_EQ(nameSize, 1u);
    EXPECT_STREQ(name, "s");
    // The key holds one value, so index 1 is past the end. That is reported even though nameSize
    // is now 1, too small for a name.
    EXPECT_EQ(regEnumValue(key.handle(), 1, name, &nameSize, &type, buffer, &size), ERROR_NO_MORE_ITEMS);
}

TEST_F(RegistryTest, EnumerationKeepsCreationOrder) {
    // Neither list is in alphabetical order, with or without regard to case, so a sorted
    // enumeration would fail the comparison.
    const QStringList keys = {QStringLiteral("zeta"), QStringLiteral("Alpha"), QStringLiteral("mid")};
    const QStringList values = {QStringLiteral("Path3"), QStringLiteral("path1"), QStringLiteral("PATH2")};
    for (const QString& k : keys)
        ASSERT_TRUE(RegKey::create(HKEY_CURRENT_USER, path(k)));
    for (const QString& v : values)
        ASSERT_EQ(writeString(HKEY_CURRENT_USER, base, v, v), ERROR_SUCCESS);
    // Rewriting a value keeps its place; a deleted and re-created one goes last.
    ASSERT_EQ(writeDword(HKEY_CURRENT_USER, base, QStringLiteral("path3"), 1), ERROR_SUCCESS);
    // Deleting gives up the place. The order goes from Path3, path1, PATH2 to Path3, PATH2, path1,
    // and the rewrite as "path3" above changes neither the place nor the spelling of the first.
    ASSERT_EQ(deleteValue(HKEY_CURRENT_USER, base, QStringLiteral("path1")), ERROR_SUCCESS);
    ASSERT_EQ(writeString(HKEY_CURRENT_USER, base, QStringLiteral("path1"), QStringLiteral("x")), ERROR_SUCCESS);

    RegKey key = RegKey::open(HKEY_CURRENT_USER, base, KEY_READ);
    QStringList seen;
    char name[64];
    for (DWORD i = 0;; ++i) {
        // Has to be set again on each pass, since the call replaces it with the length of the
        // name. After "zeta" it would be 4, too small for "Alpha" with its NUL.
        DWORD size = sizeof name;
        const LSTATUS s = regEnumKeyEx(key.handle(), i, name, &size);
        if (s == ERROR_NO_MORE_ITEMS)
            break;
        ASSERT_EQ(s, ERROR_SUCCESS);
        seen << QString::fromLatin1(name, size);
    }
    EXPECT_EQ(seen, keys);
    EXPECT_EQ(valueNames(HKEY_CURRENT_USER, base),
              QStringList({QStringLiteral("Path3"), QStringLiteral("PATH2"), QStringLiteral("path1")}));

    char small[3];
    DWORD smallSize = sizeof small;
    // "zeta" needs 5 characters with its NUL, and only 3 are offered.
    EXPECT_EQ(regEnumKeyEx(key.handle(), 0, small, &smallSize), ERROR_MORE_DATA);

    RegKeyInfo info;
    ASSERT_EQ(regQueryInfoKey(key.handle(), &info), ERROR_SUCCESS);
    EXPECT_EQ(info.subKeys, 3u);
    EXPECT_EQ(info.maxSubKeyLength, 5u);
    EXPECT_EQ(info.values, 3u);
    EXPECT_EQ(info.maxValueNameLength, 5u);
    // The longest data is the text "PATH2" with its NUL, 6 bytes; the REG_DWORD takes 4 and "x"
    // takes 2.
    EXPECT_EQ(info.maxValueLength, 6u);
}

TEST_F(RegistryTest, DeletingKeysAndValues) {
    ASSERT_EQ(writeString(HKEY_CURRENT_USER, path("Parent\\Child\\Grandchild"), QStringLiteral("v"),
                          QStringLiteral("x")),
              ERROR_SUCCESS);
    RegKey base_ = RegKey::open(HKEY_CURRENT_USER, base, KEY_ALL_ACCESS);
    RegKey child = RegKey::open(HKEY_CURRENT_USER, path("Parent\\Child"), KEY_ALL_ACCESS);
    ASSERT_TRUE(child);

    // A key with subkeys is not deleted by regDeleteKey; "Parent" still has "Child".
    EXPECT_EQ(regDeleteKey(base_.handle(), QStringLiteral("Parent")), ERROR_ACCESS_DENIED);
    EXPECT_EQ(regDeleteKey(base_.handle(), QStringLiteral("Nothing")), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(regDeleteValue(child.handle(), QStringLiteral("nothing")), ERROR_FILE_NOT_FOUND);
    // The path may have several segments, and only the last key goes. "Child" stays, so the handle
    // opened on it above remains usable.
    EXPECT_EQ(regDeleteKey(base_.handle(), QStringLiteral("parent\\child\\GRANDCHILD")), ERROR_SUCCESS);
    EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, path("Parent\\Child\\Grandchild")));

    // Puts a key below "Child" again, so that the tree delete has more than one level to remove.
    ASSERT_EQ(writeDword(HKEY_CURRENT_USER, path("Parent\\Child\\Again"), QStringLiteral("d"), 1), ERROR_SUCCESS);
    EXPECT_EQ(regDeleteTree(base_.handle(), QStringLiteral("Parent")), ERROR_SUCCESS);
    EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, path("Parent")));
    // The open handle of a deleted key reports it, also after re-creation.
    EXPECT_EQ(regPutValue(child.handle(), QStringLiteral("v"), RegValue::dword(1)), ERROR_KEY_DELETED);
    // The new key has the same path but is not the one the old handle was opened on, so the handle
    // keeps reporting the deletion instead of reaching the new key.
    ASSERT_TRUE(RegKey::create(HKEY_CURRENT_USER, path("Parent\\Child")));
    RegValue value;
    EXPECT_EQ(regGetValue(child.handle(), QStringLiteral("v"), &value), ERROR_KEY_DELETED);
    EXPECT_EQ(regEnumKeyEx(child.handle(), 0, static_cast<QString*>(nullptr)), ERROR_KEY_DELETED);

    // Deleting the tree of a key itself keeps the key.
    ASSERT_EQ(writeDword(HKEY_CURRENT_USER, path("Parent\\Child\\X"), QStringLiteral("d"), 1), ERROR_SUCCESS);
    // Gives "Parent" a value of its own next to its subkey, so that the checks below cover both
    // kinds of content.
    ASSERT_EQ(writeDword(HKEY_CURRENT_USER, path("Parent"), QStringLiteral("d"), 1), ERROR_SUCCESS);
    RegKey parent = RegKey::open(HKEY_CURRENT_USER, path("Parent"), KEY_ALL_ACCESS);
    EXPECT_EQ(regDeleteTree(parent.handle(), QString()), ERROR_SUCCESS);
    EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, path("Parent")));
    EXPECT_TRUE(subKeyNames(HKEY_CURRENT_USER, path("Parent")).isEmpty());
    EXPECT_TRUE(valueNames(HKEY_CURRENT_USER, path("Parent")).isEmpty());
}

TEST_F(RegistryTest, AccessMaskOfTheHandleIsEnforced) {
    ASSERT_EQ(writeString(HKEY_CURRENT_USER, base, QStringLiteral("v"), QStringLiteral("x")), ERROR_SUCCESS);
    // KEY_READ (0x20019) includes the rights to query values and enumerate subkeys, but not
    // KEY_SET_VALUE (0x0002).
    RegKey readOnly = RegKey::open(HKEY_CURRENT_USER, base, KEY_READ);
    EXPECT_EQ(regPutValue(readOnly.handle(), QStringLiteral("v"), RegValue::dword(1)), ERROR_ACCESS_DENIED);
    EXPECT_EQ(regDeleteValue(readOnly.handle(), QStringLiteral("v")), ERROR_ACCESS_DENIED);
    EXPECT_EQ(regDeleteTree(readOnly.handle(), QString()), ERROR_ACCESS_DENIED);
    RegValue value;
    // Besides the read right, this shows that the three refused calls left the value in place.
    EXPECT_EQ(regGetValue(readOnly.handle(), QStringLiteral("v"), &value), ERROR_SUCCESS);

    // The mask is exactly what was asked for: the right to write does not bring the right to read
    // or enumerate.
    RegKey writeOnly = RegKey::open(HKEY_CURRENT_USER, base, KEY_SET_VALUE);
    EXPECT_EQ(regGetValue(writeOnly.handle(), QStringLiteral("v"), &value), ERROR_ACCESS_DENIED);
    EXPECT_EQ(regEnumKeyEx(writeOnly.handle(), 0, static_cast<QString*>(nullptr)), ERROR_ACCESS_DENIED);
    EXPECT_EQ(regPutValue(writeOnly.handle(), QStringLiteral("v"), RegValue::dword(1)), ERROR_SUCCESS);
}

TEST_F(RegistryTest, ClassesRootIsTheUserOverTheMachineClasses) {
    // HKCR has no private area for each test, so the random part goes into the name of the class
    // itself.
    const QString progId = QStringLiteral("Test.") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString machine = QStringLiteral("Software\\Classes\\") + progId;
    // A new key under HKCR lands in the machine's classes.
    ASSERT_EQ(writeString(HKEY_CLASSES_ROOT, progId + QStringLiteral("\\CLSID"), QString(), QStringLiteral("{m}")),
              ERROR_SUCCESS);
    EXPECT_EQ(readString(HKEY_LOCAL_MACHINE, machine + QStringLiteral("\\CLSID"), QString()), QStringLiteral("{m}"));
    // Creating through HKCR must leave no trace in the user's hive. If it did, the later steps
    // would start with a user copy that hides the machine's.
    EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, QStringLiteral("Software\\Classes\\") + progId));

    // A user's entry hides the machine's; both subkeys enumerate once.
    ASSERT_EQ(writeString(HKEY_CURRENT_USER, QStringLiteral("Software\\Classes\\") + progId + QStringLiteral("\\CLSID"),
                          QString(), QStringLiteral("{u}")),
              ERROR_SUCCESS);
    ASSERT_EQ(writeString(HKEY_CURRENT_USER, QStringLiteral("Software\\Classes\\") + progId + QStringLiteral("\\User"),
                          QString(), QStringLiteral("u")),
              ERROR_SUCCESS);
    ASSERT_EQ(writeString(HKEY_LOCAL_MACHINE, machine + QStringLiteral("\\Machine"), QString(), QStringLiteral("m")),
              ERROR_SUCCESS);
    EXPECT_EQ(readString(HKEY_CLASSES_ROOT, progId + QStringLiteral("\\clsid"), QString()), QStringLiteral("{u}"));
    // The user's subkeys come first in their own creation order, then those of the machine that
    // were not listed yet. "CLSID" exists in both hives and appears once, at the user's place.
    EXPECT_EQ(subKeyNames(HKEY_CLASSES_ROOT, progId),
              QStringList({QStringLiteral("CLSID"), QStringLiteral("User"), QStringLiteral("Machine")}));
    EXPECT_EQ(readString(HKEY_CLASSES_ROOT, progId + QStringLiteral("\\Machine"), QString()), QStringLiteral("m"));

    // Writes through HKCR go to the user's copy where there is one.
    ASSERT_EQ(writeString(HKEY_CLASSES_ROOT, progId + QStringLiteral("\\CLSID"), QString(), QStringLiteral("{u2}")),
              ERROR_SUCCESS);
    // The write of "{u2}" went to the user's copy, so the machine's value is still the first one.
    EXPECT_EQ(readString(HKEY_LOCAL_MACHINE, machine + QStringLiteral("\\CLSID"), QString()), QStringLiteral("{m}"));
    DWORD disposition = 0;
    RegKey opened = RegKey::create(HKEY_CLASSES_ROOT, progId + QStringLiteral("\\Machine"), KEY_ALL_ACCESS, nullptr,
                                   &disposition);
    // "Machine" exists only in the machine hive, but the view finds it there, so the create opens
    // it instead of making a user copy.
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);

    ASSERT_EQ(regDeleteTree(HKEY_CLASSES_ROOT, progId), ERROR_SUCCESS);  // the user's copy
    // With the user's copy gone, the machine's entry shows through again.
    EXPECT_EQ(readString(HKEY_CLASSES_ROOT, progId + QStringLiteral("\\CLSID"), QString()), QStringLiteral("{m}"));
    ASSERT_EQ(regDeleteTree(HKEY_CLASSES_ROOT, progId), ERROR_SUCCESS);  // then the machine's
    EXPECT_FALSE(keyExists(HKEY_CLASSES_ROOT, progId));
    EXPECT_EQ(regDeleteTree(HKEY_CLASSES_ROOT, progId), ERROR_FILE_NOT_FOUND);
}

TEST(RegistryFiles, HivesLiveInTheConfiguredFolder) {
    ASSERT_EQ(writeDword(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Files"), QStringLiteral("d"), 1),
              ERROR_SUCCESS);
    ASSERT_EQ(writeDword(HKEY_USERS, QStringLiteral(".DEFAULT"), QStringLiteral("d"), 1), ERROR_SUCCESS);
    EXPECT_EQ(regFlushKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
    const QString folder = qEnvironmentVariable("VL_REGISTRY_DIR");
    // The folder has to come from the environment. With the variable unset, the test stops here.
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_EQ(registryFolder(), folder);
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/machine.db")));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/users.db")));

    // Another folder is another registry.
    const QByteArray saved = qgetenv("VL_REGISTRY_DIR");
    // The folder is looked up from the environment at the time of a call, so the change takes
    // effect at once, without a restart.
    qputenv("VL_REGISTRY_DIR", QFile::encodeName(folder + QStringLiteral("/other")));
    // A check that does not end the test on failure, so that the next line still restores the
    // variable. Otherwise later tests would work in the other folder.
    EXPECT_FALSE(readDword(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Files"), QStringLiteral("d")));
    qputenv("VL_REGISTRY_DIR", saved);
    EXPECT_EQ(readDword(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Files"), QStringLiteral("d")), 1u);
}

// Several processes write many values into one key of one hive at once.
TEST(RegistryConcurrency, ProcessesWritingTheSameHiveLoseNothing) {
    // Handed to the helpers on their command line, so that they write into the same hive file as
    // this process reads.
    const QString folder = registryFolder();
    const QString key = QStringLiteral("Software\\Concurrent");
    constexpr int kProcesses = 4;
    constexpr int kValues = 150;
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int p = 0; p < kProcesses; ++p) {
        auto process = std::make_unique<QProcess>();
        // Error output of the helpers goes straight to that of the test, while their standard
        // output stays readable here for the "ready" line.
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QStringLiteral(VL_WIN_TEST_HELPER),
                       {QStringLiteral("registry-write"), folder, key, QStringLiteral("p%1_").arg(p),
                        QString::number(kValues)});
        writers.push_back(std::move(process));
    }
    // All wait at the start line, so that their writes overlap.
    for (auto& process : writers) {
        ASSERT_TRUE(process->waitForReadyRead(30000));
        ASSERT_EQ(process->readLine(), QByteArray("ready\n"));
    }
    // Sent only after every helper has reported ready, so that none finishes its work while
    // another is still starting.
    for (auto& process : writers)
        process->write("go\n");
    for (auto& process : writers) {
        ASSERT_TRUE(process->waitForFinished(120000));
        EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardOutput().toStdString();
    }
    const QStringList names = valueNames(HKEY_CURRENT_USER, key);
    // 4 processes with 150 values each make 600 names. The prefix "p0_" to "p3_" keeps them apart,
    // so a smaller count means lost writes.
    EXPECT_EQ(names.size(), kProcesses * kValues);
    for (int p = 0; p < kProcesses; ++p)
        for (int i = 0; i < kValues; ++i) {
            const QString name = QStringLiteral("p%1_%2").arg(p).arg(i);
            // The number encodes writer and index: process 3, index 149 gives 300149. A value
            // stored under the wrong name would be noticed.
            EXPECT_EQ(readDword(HKEY_CURRENT_USER, key, name), std::uint32_t(p * 100000 + i)) << name.toStdString();
            EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, key + QStringLiteral("\\Shared\\") + QString::number(i)));
        }
    // These names carry no process number, so the count has to be 150 and not 600: processes
    // creating the same key at once must end up with one.
    EXPECT_EQ(subKeyNames(HKEY_CURRENT_USER, key + QStringLiteral("\\Shared")).size(), kValues);
}

// Threads of one process share handles and the hive's connection.
TEST(RegistryConcurrency, ThreadsWritingTheSameKeyLoseNothing) {
    // The key name is fixed, but a repeated run in the same folder replaces the same value names,
    // so the count of 400 below still holds.
    const RegKey key = RegKey::create(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Threads"));
    ASSERT_TRUE(key);
    constexpr int kThreads = 4;
    constexpr int kValues = 100;
    std::vector<std::thread> threads;
    // One counter for each thread, so that the threads need no lock among themselves. They are
    // read only after the joins.
    std::vector<int> failures(kThreads, 0);
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kValues; ++i)
                if (regPutValue(key.handle(), QStringLiteral("t%1_%2").arg(t).arg(i), RegValue::dword(t * 1000 + i)) !=
                    ERROR_SUCCESS)
                    ++failures[t];
        });
    // Must come before the results are read and before the key and the counters, which the threads
    // use by reference, go out of scope.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures, std::vector<int>(kThreads, 0));
    RegKeyInfo info;
    ASSERT_EQ(regQueryInfoKey(key.handle(), &info), ERROR_SUCCESS);
    EXPECT_EQ(info.values, DWORD(kThreads * kValues));
    // Thread 3, index 99: 3 * 1000 + 99. It is read through the shared handle with an empty
    // subkey, meaning the key itself.
    EXPECT_EQ(readDword(key.handle(), QString(), QStringLiteral("t3_99")), 3099u);
}

// A damaged machine hive: every call on it says so and names the file, nothing is written to it,
// and the other hives work on.
TEST(DamagedHiveTest, CallsReportTheFileAndLeaveItAsItWas) {
    for (const win::testing::HiveDamage damage : win::testing::kHiveDamages) {
        SCOPED_TRACE(win::testing::damageName(damage));
        // Made anew for each kind of damage and destroyed at the end of the pass, so that no kind
        // builds on the one before.
        const win::testing::DamagedMachineHive hive(damage);
        LSTATUS status = ERROR_SUCCESS;
        EXPECT_FALSE(readString(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Filled\\Key1"), QStringLiteral("Value"), &status));
        EXPECT_EQ(status, ERROR_REGISTRY_CORRUPT);
        // The file name in the text belongs to the last such failure of the calling thread, so the
        // text is asked for right after the failed call.
        EXPECT_EQ(registryErrorText(status), hive.errorText());
        HKEY key = HKEY::Null;
        // A damaged hive must make the create fail; it must not be taken for an empty one and
        // filled anew.
        EXPECT_EQ(regCreateKeyEx(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\New"), 0, KEY_ALL_ACCESS, &key, nullptr),
                  ERROR_REGISTRY_CORRUPT);
        EXPECT_EQ(writeString(HKEY_CLASSES_ROOT, QStringLiteral("Vl.Damaged"), QString(), QStringLiteral("x")), ERROR_REGISTRY_CORRUPT);
        // The user's half of the view is readable, yet the list is empty and the status carries
        // the error: a failure in one hive does not yield a partial list.
        EXPECT_TRUE(subKeyNames(HKEY_CLASSES_ROOT, QString(), &status).isEmpty());
        EXPECT_EQ(status, ERROR_REGISTRY_CORRUPT);
        // The result false alone could also mean a missing key; only the status tells the two
        // apart.
        EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, QStringLiteral("Software"), &status));
        EXPECT_EQ(status, ERROR_REGISTRY_CORRUPT);
        // Checked after the refused create and write, which are the calls that could have altered
        // the file.
        EXPECT_TRUE(hive.unchanged());

        EXPECT_EQ(writeString(HKEY_CURRENT_USER, QStringLiteral("Software\\Fine"), QStringLiteral("v"), QStringLiteral("x")), ERROR_SUCCESS);
        EXPECT_EQ(readString(HKEY_CURRENT_USER, QStringLiteral("Software\\Fine"), QStringLiteral("v")), QStringLiteral("x"));
    }
    // The general text names no file; registryErrorText is the one that adds it.
    EXPECT_EQ(systemErrorText(ERROR_REGISTRY_CORRUPT), QStringLiteral("The registry file is damaged or unreadable."));
}

}  // namespace
