// The import helpers: SQL literals, GUIDs, the GUID maps and the id lookups on both engines.
#include "guidmapfile.h"
#include "modwizard.h"
#include "plainimportcontext.h"
#include "xmlvalues.h"

#include "repository/database/database.h"
#include "repository/dataservices/dataservices.h"
#include "repository/testing/printers.h"
#include "repository/testing/testdatabases.h"

#include "com/oledate.h"
#include "win/localesettings.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ctime>

namespace createprojfrombl {
namespace {

using repository::Engine;
using namespace modWizard;

// U+001A as a one-character text, joined into the expected literals: "a|b" must come out as quote,
// a, U+001A, b, quote.
const QString kPipeStandIn = QString(QChar(char16_t(0x1A)));

// Each row gives a value, the nullIfEmpty flag and a type code, and the exact literal expected.
// The rows are best read in pairs that differ in one thing: the whole number 0 is "0" or "NULL"
// depending on the flag alone, and 42 gains its quotes only when type 8 asks for a text.
TEST(VlCreateProjFromBLHelpers, FormatSQLValueWritesEachTypeAsItsLiteral) {
    struct Case {
        com::Variant value;
        bool nullIfEmpty;
        int32_t type;
        QString literal;
    };
    const com::Date may17 = com::Date::fromParts(QDate(2003, 5, 17), QTime(14, 3, 9));
    // A type code changes what Null means: with the value's own type it is NULL, as a Boolean (11)
    // it is 0, and as a text (8) it raises, which is checked after the loop. The byte 5 gives NULL
    // because its own type is not among the codes of SqlType. Blanks do not count as empty, so
    // three blanks stay a quoted text even with nullIfEmpty.
    const std::vector<Case> cases = {
        {com::Variant(int32_t(42)), false, 0, QStringLiteral("42")},
        {com::Variant(int32_t(0)), true, 0, QStringLiteral("NULL")},
        {com::Variant(int32_t(0)), false, 0, QStringLiteral("0")},
        {com::Variant(int32_t(-7)), false, 0, QStringLiteral("-7")},
        {com::Variant(2.5), false, 0, QStringLiteral("2.5")},  // mended: "." in every locale
        {com::Variant(QString()), true, 0, QStringLiteral("NULL")},
        {com::Variant(QString()), false, 0, QStringLiteral("''")},
        {com::Variant(QStringLiteral("   ")), false, 0, QStringLiteral("'   '")},  // mended: blanks kept
        {com::Variant(QStringLiteral("   ")), true, 0, QStringLiteral("'   '")},   // mended
        {com::Variant(QStringLiteral("O'Brien")), false, 0, QStringLiteral("'O''Brien'")},
        {com::Variant(QStringLiteral("it''s")), false, 0, QStringLiteral("'it''''s'")},  // mended: every quote doubled
        {com::Variant(QStringLiteral("end'")), false, 0, QStringLiteral("'end'''")},
        {com::Variant(QStringLiteral("a|b")), false, 0, u'\'' + QStringLiteral("a") + kPipeStandIn + QStringLiteral("b'")},
        {com::Variant(true), false, 0, QStringLiteral("1")},
        {com::Variant(false), false, 0, QStringLiteral("0")},
        {com::Variant::null(), false, 11, QStringLiteral("0")},
        {com::Variant::null(), false, 0, QStringLiteral("NULL")},
        {com::Variant(), false, 0, QStringLiteral("NULL")},
        {com::Variant(uint8_t(5)), false, 0, QStringLiteral("NULL")},
        {com::Variant(may17), false, 0, QStringLiteral("{ ts '2003-05-17 14:03:09'}")},
        {com::Variant(int32_t(42)), false, 8, QStringLiteral("'42'")},
        {com::Variant(QStringLiteral("17")), false, 3, QStringLiteral("17")},
    };
    // The expected literal names the failing row, since all the rows share one check.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.literal.toStdString());
        EXPECT_EQ(FormatSQLValue(c.value, c.nullIfEmpty, c.type), c.literal);
    }
    // A value that does not convert raises the conversion error.
    EXPECT_THROW(FormatSQLValue(com::Variant(QStringLiteral("maybe")), false, 11), com::Error);
    // Null has no text form, so asking for a text raises instead of giving NULL or an empty
    // literal.
    EXPECT_THROW(FormatSQLValue(com::Variant::null(), false, 8), com::Error);
}

// Under the German settings 2.5 would be written "2,5", and in a list of SQL values that comma
// would make two values of one. The scoped locale covers both checks and ends with the test.
TEST(VlCreateProjFromBLHelpers, NumbersKeepTheDecimalPointUnderACommaLocale) {
    const win::ScopedLocale comma(win::LocaleSettings::germany());
    EXPECT_EQ(FormatSQLValue(com::Variant(2.5)), QStringLiteral("2.5"));
    EXPECT_EQ(FormatSQLValue(com::Variant(float(0.25))), QStringLiteral("0.25"));
}

// The exported form is read as the wall-clock time it names; other forms still go through the
// general date conversion, and no date is no value.
TEST(VlCreateProjFromBLHelpers, DatesOfTheBaselineFiles) {
    // An empty optional stands for a text that must give no date.
    const struct {
        const char* text;
        std::optional<com::Date> date;
    } cases[] = {
        {"2020-01-03 10:00:00", com::Date::fromParts(QDate(2020, 1, 3), QTime(10, 0))},
        {" 1999-12-31 23:59:59 ", com::Date::fromParts(QDate(1999, 12, 31), QTime(23, 59, 59))},
        {"2024-02-29 00:00:01", com::Date::fromParts(QDate(2024, 2, 29), QTime(0, 0, 1))},
        {"2020-02-30 10:00:00", std::nullopt},
        {"2020-01-03 24:00:00", std::nullopt},
        {"2020-01-0x 10:00:00", std::nullopt},
        {"", std::nullopt},
    };
    // The row with blanks at both ends shows that they are ignored. 2020 is a leap year, yet 30
    // February does not exist in it; hour 24 and the letter x in the day are refused as well, and
    // none of them is moved to a neighbouring date.
    for (const auto& c : cases)
        EXPECT_EQ(xmlvalues::dateOf(QString::fromLatin1(c.text)), c.date) << c.text;
    // A text without a time gives midnight of that day.
    EXPECT_EQ(xmlvalues::dateOf(QStringLiteral("2020-01-03")), com::Date::fromParts(QDate(2020, 1, 3)));
}

// A wall-clock time that the local time zone skips (the hour clocks go forward) is read and
// written as it stands.
TEST(VlCreateProjFromBLHelpers, DatesInAnHourTheTimeZoneSkips) {
    // In Berlin the clocks went from 02:00 straight to 03:00 on 28 March 2021, so 02:30 never
    // occurred there. A conversion by way of local time would shift it by an hour. The variable
    // holds for the whole process and takes effect in the C library through tzset.
    qputenv("TZ", "Europe/Berlin");
    tzset();
    const com::Date skipped = com::Date::fromParts(QDate(2021, 3, 28), QTime(2, 30));
    // Reading and writing are checked apart, so that two opposite shifts cannot cancel each other
    // out.
    EXPECT_EQ(xmlvalues::dateOf(QStringLiteral("2021-03-28 02:30:00")), skipped);
    EXPECT_EQ(FormatSQLValue(com::Variant(skipped)), QStringLiteral("{ ts '2021-03-28 02:30:00'}"));
    // tzset has to follow here too, or the C library would keep the Berlin rules for the tests
    // that run later in this process.
    qunsetenv("TZ");
    tzset();
}

// The map files, in the map's order with the values escaped, read back whole; an empty map
// gives an empty root element.
TEST(VlCreateProjFromBLHelpers, GuidMapFiles) {
    // The folder and the files in it are removed when this object goes out of scope.
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(guidmapfile::kRequirements);
    // Gives the raw bytes, so that line ends and escapes are compared as stored. A file that
    // cannot be opened gives a text no map file has, which makes the comparison fail and show why.
    const auto bytes = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
    };
    GuidMap map;
    // {B2} goes in before {A1}: a file sorted by key would differ from the expected bytes.
    map.add(QStringLiteral("{B2}"), QStringLiteral("{N2}"));
    map.add(QStringLiteral("{A1}"), QStringLiteral("a&\"<>"));
    // Asking for an unknown key enters it with an empty value, which is how {C3} comes to be in
    // the file with NEWGUID="".
    map.item(QStringLiteral("{C3}"));
    guidmapfile::write(path, map, QStringLiteral("{BASE}"), QStringLiteral("{NEW}"));
    EXPECT_EQ(bytes(), QByteArray("<?xml version=\"1.0\" standalone=\"yes\"?>\r\n<PROJECT GUID=\"{BASE}\" NEWGUID=\"{NEW}\">"
                                  "<GUID OLDGUID=\"{B2}\" NEWGUID=\"{N2}\"/><GUID OLDGUID=\"{A1}\" NEWGUID=\"a&amp;&quot;&lt;&gt;\"/>"
                                  "<GUID OLDGUID=\"{C3}\" NEWGUID=\"\"/></PROJECT>"));
    // The project is asked for as {new} though the file says {NEW}: letter case does not matter in
    // this comparison, unlike in the map's own keys.
    const std::optional<GuidMap> read = guidmapfile::read(path, QStringLiteral("{new}"));
    // Stops the test here if nothing was read, because the next lines dereference the result.
    ASSERT_TRUE(read);
    // {C3} had no new GUID in the file and is not among the keys read back; the others keep their
    // order.
    EXPECT_EQ(read->keys(), QStringList({QStringLiteral("{B2}"), QStringLiteral("{A1}")}));
    EXPECT_EQ(read->find(QStringLiteral("{A1}")), QStringLiteral("a&\"<>"));

    // Writing to the same path replaces the earlier file, so no entry of the first map may remain.
    guidmapfile::write(path, GuidMap(), QStringLiteral("{BASE}"), QStringLiteral("{NEW}"));
    EXPECT_EQ(bytes(), QByteArray("<?xml version=\"1.0\" standalone=\"yes\"?>\r\n<PROJECT GUID=\"{BASE}\" NEWGUID=\"{NEW}\"/>"));
}

TEST(VlCreateProjFromBLHelpers, GuidsAndMaps) {
    const QString a = GenerateGUID();
    // 32 hexadecimal digits, 4 hyphens and 2 braces make 38 characters.
    EXPECT_EQ(a.size(), 38);
    EXPECT_TRUE(IsGUIDText(a));
    EXPECT_EQ(a, a.toUpper());
    EXPECT_NE(a, GenerateGUID());
    // The whole text must have the form. A valid GUID followed by "/.." fails too, which matters
    // because packagefiles::packageElement builds a file name from a text that passes.
    for (const char* bad : {"../../x", "{1234}", "", "{00000000-0000-0000-0000-000000000000}/.."})
        EXPECT_FALSE(IsGUIDText(QString::fromLatin1(bad))) << bad;

    PlainImportContext context;
    // MapNewGUID makes a GUID, enters it under the old one and returns it; on this first call the
    // returned and the stored GUID are the same.
    const QString mapped = MapNewGUID(context, QStringLiteral("old"));
    EXPECT_TRUE(IsGUIDMapped(context, QStringLiteral("old")));
    EXPECT_EQ(GetMappedGUID(context, QStringLiteral("old")), mapped);
    // A second map keeps the first value; MapNewGUID still returns its fresh GUID.
    EXPECT_FALSE(MapGUID(context, QStringLiteral("old"), QStringLiteral("{other}")));
    // On a repeated call the returned GUID is not the one in the map, so code that needs the GUID
    // other steps will see has to take it from GetMappedGUID.
    EXPECT_NE(MapNewGUID(context, QStringLiteral("old")), mapped);
    EXPECT_EQ(GetMappedGUID(context, QStringLiteral("old")), mapped);
    // Asking about an unmapped GUID enters it empty: a later MapGUID fails.
    EXPECT_FALSE(IsGUIDMapped(context, QStringLiteral("asked")));
    // The empty entry left by the question counts as present, so a caller must map a GUID before
    // anything asks about it.
    EXPECT_FALSE(MapGUID(context, QStringLiteral("asked"), QStringLiteral("{new}")));
    EXPECT_TRUE(MapGUID(context, QStringLiteral("fresh"), QStringLiteral("{new}")));
    // The requirement map is apart.
    EXPECT_FALSE(IsReqGUIDMapped(context, QStringLiteral("old")));
    // Entered in the requirement map alone: the general map still does not know "req" two lines
    // further on.
    MapNewReqGUID(context, QStringLiteral("req"));
    EXPECT_TRUE(IsReqGUIDMapped(context, QStringLiteral("req")));
    EXPECT_FALSE(IsGUIDMapped(context, QStringLiteral("req")));
    // The null is dropped from the middle of the text and what follows it is kept, so the text
    // does not end there.
    EXPECT_EQ(StripNulls(QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b")), QStringLiteral("ab"));
}

// Keys are compared as texts whatever form they are kept in: a GUID in other letter case, without
// braces or null is another key; every value comes back as it was given.
TEST(VlCreateProjFromBLHelpers, GuidMapKeepsTextsAsGiven) {
    // The letters among its digits make the lower-case copy a different text.
    const QString upper = QStringLiteral("{0A1B2C3D-0000-4000-8000-00000000000E}");
    // The second key differs in case only, and mid(1, 36) takes the 36 characters between the
    // braces. The last key is a null QString, which is a key like the others.
    const QStringList keys = {upper, upper.toLower(), upper.mid(1, 36), QStringLiteral("{00000000-0000-0000-0000-000000000000}"),
                              QStringLiteral("old"), QString()};
    // Upper-case, lower-case and null GUIDs stand beside plain, empty and malformed texts, so that
    // a value changed to some standard form on its way through the map would show.
    const QStringList values = {QStringLiteral("{FFFFFFFF-0000-4000-8000-000000000001}"), QStringLiteral("{ffffffff-0000-4000-8000-000000000001}"),
                                QStringLiteral("x"), QStringLiteral("{00000000-0000-0000-0000-000000000000}"), QStringLiteral(""),
                                QStringLiteral("{BAD}")};
    GuidMap map;
    for (qsizetype i = 0; i < keys.size(); ++i)
        EXPECT_TRUE(map.add(keys[i], values[i])) << i;
    // Six keys must give six entries; two keys treated as equal would already have failed in add.
    EXPECT_EQ(map.size(), keys.size());
    // keys() gives the order of entry, on which the map files depend.
    EXPECT_EQ(map.keys(), keys);
    for (qsizetype i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(map.find(keys[i]), values[i]) << i;
        // A key that is present is refused, even where its value is the empty text.
        EXPECT_FALSE(map.add(keys[i], QStringLiteral("again"))) << i;
    }
    // item() on a key that is missing returns an empty text and enters the key at the end, as the
    // next two checks show.
    EXPECT_EQ(map.item(QStringLiteral("{0A1B2C3D-0000-4000-8000-00000000000F}")), QString());
    EXPECT_TRUE(map.contains(QStringLiteral("{0A1B2C3D-0000-4000-8000-00000000000F}")));
    EXPECT_EQ(map.keys().last(), QStringLiteral("{0A1B2C3D-0000-4000-8000-00000000000F}"));
    // The same GUID with a lower-case last digit is still absent: the entry just made does not
    // answer for it.
    EXPECT_FALSE(map.contains(QStringLiteral("{0A1B2C3D-0000-4000-8000-00000000000f}")));
}

// Gives each test its own database on the engine under test, and a context with empty maps.
// Members are built in the order they are declared, so databases must stay before db, and db
// before data, which is made from it.
class VlCreateProjFromBLLookups : public ::testing::TestWithParam<Engine> {
protected:
    repository::testing::TestDatabases databases;
    std::shared_ptr<repository::Database> db = databases.newDatabase(GetParam());
    com::Ptr<repository::DataServices> data = com::makeObject<repository::DataServices>(db);
    PlainImportContext context;
};

// A lookup takes two steps, from the old GUID to the new one in a map and from there to the id in
// a table. Either step can fail, and each failure has its own message while both return -1.
TEST_P(VlCreateProjFromBLLookups, EachLookupShowsItsMessageForAnUnmappedGuidAndForAMissingRow) {
    // The rows carry the new GUIDs; the old ones appear only in the maps.
    db->run(QStringLiteral("INSERT INTO VLUSERS (ID, LOGINNAME, VLGUID, ACTIVE) VALUES (7, 'u', '{U-NEW}', 1)"));
    // List items have their id in ITEMID and not in ID, so this row checks that the list value
    // lookup reads the right column.
    db->run(QStringLiteral("INSERT INTO VLUSERDEFINEDLISTITEMS (ITEMID, FIELDID, VLGUID) VALUES (9, 1, '{L-NEW}')"));
    context.guidMap.add(QStringLiteral("{U-OLD}"), QStringLiteral("{U-NEW}"));
    context.guidMap.add(QStringLiteral("{L-OLD}"), QStringLiteral("{L-NEW}"));
    // {GONE} is entered in both maps, so that each lookup finds it mapped whichever map it uses,
    // to a GUID that no row has.
    context.guidMap.add(QStringLiteral("{GONE}"), QStringLiteral("{NO-ROW}"));
    context.reqGuidMap.add(QStringLiteral("{GONE}"), QStringLiteral("{NO-ROW}"));
    using Fn = int32_t (*)(ImportContext&, repository::DataServices&, const QString&);
    // Message numbers come in pairs, the missing row first and the unmapped GUID next: 20086 and
    // 20087 for users.
    struct Case {
        const char* name;
        Fn lookup;
        int32_t noRow;
        int32_t notMapped;
    };
    const std::vector<Case> cases = {
        {"ReqType", &GetNewReqTypeID, 20084, 20085}, {"User", &GetNewUserID, 20086, 20087},
        {"Group", &GetNewGroupID, 20088, 20089},     {"Qef", &GetNewQefID, 20090, 20091},
        {"Attr", &GetNewAttrID, 20092, 20093},       {"LV", &GetNewLVID, 20094, 20095},
        {"Doc", &GetNewDocID, 20096, 20097},         {"DocType", &GetNewDocTypeID, 20098, 20099},
        {"Req", &GetNewReqID, 20100, 20101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each lookup must add exactly two messages, so those of the one before are dropped first.
        context.messages.clear();
        EXPECT_EQ(c.lookup(context, *data, QStringLiteral("{NEVER}")), -1);
        EXPECT_EQ(c.lookup(context, *data, QStringLiteral("{GONE}")), -1);
        // {NEVER} was asked first, so the message for the unmapped GUID comes before the one for
        // the missing row.
        EXPECT_EQ(context.messages, QStringList({context.resourceText(c.notMapped), context.resourceText(c.noRow)}));
    }
    // {U-OLD} leads to {U-NEW} in the map and from there to the row with id 7.
    EXPECT_EQ(GetNewUserID(context, *data, QStringLiteral("{U-OLD}")), 7);
    EXPECT_EQ(GetNewLVID(context, *data, QStringLiteral("{L-OLD}")), 9);
}

// A requirement type can come from a second project with its own map and database. The row with id
// 31 is only in the external database, so finding it proves that the lookup went there.
TEST_P(VlCreateProjFromBLLookups, RequirementTypesOfTheExternalProject) {
    const std::shared_ptr<repository::Database> external = databases.newDatabase(GetParam());
    external->run(QStringLiteral("INSERT INTO VLREQUIREMENTTYPES (ID, NAME, VLGUID) VALUES (31, 'X', '{EXT-NEW}')"));
    // The map is optional and must be created before anything can be inserted.
    context.extReqTypeGuidMap.emplace();
    context.extReqTypeGuidMap->insert(QStringLiteral("{EXT-OLD}"), QStringLiteral("{EXT-NEW}"));
    EXPECT_EQ(GetNewReqTypeID(context, *data, QStringLiteral("{EXT-OLD}")), -1);
    // The external map knows the GUID, so without external data services the failure is reported
    // as a missing row (20084) and not as an unmapped GUID (20085).
    EXPECT_EQ(context.messages, QStringList({context.resourceText(20084)}));
    context.extDataServices = com::makeObject<repository::DataServices>(external);
    EXPECT_EQ(GetNewReqTypeID(context, *data, QStringLiteral("{EXT-OLD}")), 31);
}

// The rows are added step by step, so that each -1 has one cause: first a group without members,
// then one with an inactive member only.
TEST_P(VlCreateProjFromBLLookups, TheAdministratorIsAnActiveMemberWhateverTheRowOrder) {
    db->run(QStringLiteral("INSERT INTO VLUSERGROUPS (ID, NAME, VLGUID) VALUES (1, 'Administrators', '{G1}')"));
    // Ties group 1 to project 5; the last check asks for project 6, which has no such row and so
    // no administrator.
    db->run(QStringLiteral("INSERT INTO VLPROJECTUSERS (PROJECTID, USERGROUPID) VALUES (5, 1)"));
    EXPECT_EQ(GetAdministratorID(*data, 5), -1);
    db->run(QStringLiteral("INSERT INTO VLUSERS (ID, LOGINNAME, VLGUID, ACTIVE, GROUPID) VALUES (2, 'off', '{A}', 0, 1)"));
    EXPECT_EQ(GetAdministratorID(*data, 5), -1);
    // User 3 comes after the inactive user 2 in the same group, so a lookup that looked at the
    // first member only would still fail.
    db->run(QStringLiteral("INSERT INTO VLUSERS (ID, LOGINNAME, VLGUID, ACTIVE, GROUPID) VALUES (3, 'on', '{B}', 1, 1)"));
    EXPECT_EQ(GetAdministratorID(*data, 5), 3);  // mended: the inactive first member is passed over
    EXPECT_EQ(GetAdministratorID(*data, 6), -1);
}

// A value bound through SQLParameter stores what its FormatSQLValue literal stores, in a column
// of each kind the import writes (the same value, the same type: SQLite compares a text and a
// number of equal digits as different).
TEST_P(VlCreateProjFromBLLookups, ABoundParameterStoresWhatItsLiteralStores) {
    // The column type is part of each case because the engine may convert a value to suit the
    // column it is stored in.
    struct Case {
        const char* column;
        com::Variant value;
        bool nullIfEmpty;
        int32_t type;
    };
    const com::Date may17 = com::Date::fromParts(QDate(2003, 5, 17), QTime(14, 3, 9));
    // Some values are chosen for what their literal drops. The double 0.1 + 0.2 is
    // 0.30000000000000004 and a float 0.1 widens to about 0.10000000149, so the parameter must
    // carry the number the literal shows. The 700 milliseconds have no place in a literal of whole
    // seconds. "1.0000" must stay a text and not become the number 1.
    const std::vector<Case> cases = {
        {"INT", com::Variant(int32_t(42)), false, kOwnType},
        {"INT", com::Variant(int32_t(0)), true, kOwnType},
        {"INT", com::Variant(int16_t(-7)), false, kOwnType},
        {"INT", com::Variant(true), false, kBoolean},
        {"INT", com::Variant(false), false, kBoolean},
        {"INT", com::Variant(QStringLiteral("17")), false, kLong},
        {"INT", com::Variant(), false, kOwnType},
        {"DOUBLE PRECISION", com::Variant(2.5), false, kOwnType},
        {"DOUBLE PRECISION", com::Variant(0.1 + 0.2), false, kOwnType},
        {"DOUBLE PRECISION", com::Variant(float(0.1)), false, kOwnType},
        {"VLTEXT", com::Variant(QString()), false, kOwnType},
        {"VLTEXT", com::Variant(QString()), true, kOwnType},
        {"VLTEXT", com::Variant(QStringLiteral("O'Brien |a|")), false, kOwnType},
        {"VLTEXT", com::Variant(QStringLiteral("   ")), true, kOwnType},
        {"VLTEXT", com::Variant(int32_t(42)), false, kText},
        {"VLTEXT", com::Variant(QStringLiteral("1.0000")), false, kOwnType},
        {"TIMESTAMP", com::Variant(may17), false, kOwnType},
        {"TIMESTAMP", com::Variant(com::Date::fromParts(QDate(2003, 5, 17), QTime(14, 3, 9, 700))), false, kOwnType},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const QString literal = FormatSQLValue(c.value, c.nullIfEmpty, c.type);
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QString::fromLatin1(c.column), literal).toStdString());
        // A table for each case, STORED0, STORED1 and so on, since the type of column V changes
        // from case to case.
        const QString table = QStringLiteral("STORED%1").arg(i);
        db->run(QStringLiteral("CREATE TABLE %1 (K INT, V %2)").arg(table, QString::fromLatin1(c.column)));
        // Row 1 gets its value from the literal and row 2 from the bound parameter.
        db->run(QStringLiteral("INSERT INTO %1 (K, V) VALUES (1, %2)").arg(table, literal));
        db->run(QStringLiteral("INSERT INTO %1 (K, V) VALUES (2, ?)").arg(table), {SQLParameter(c.value, c.nullIfEmpty, c.type)});
        // Joins row 1 with row 2 and leaves one pair if the engine itself finds the values equal.
        // The NULL cases need the second condition, because NULL = NULL is not true in SQL and the
        // count would be 0.
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 a, %1 b WHERE a.K = 1 AND b.K = 2 AND "
                                            "(a.V = b.V OR (a.V IS NULL AND b.V IS NULL))")
                                 .arg(table))
                      .toInt(),
                  1);
    }
}

// Runs each test of the fixture once on SQLite and once on PostgreSQL, with the engine's label in
// the test name.
INSTANTIATE_TEST_SUITE_P(Engines, VlCreateProjFromBLLookups, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace createprojfrombl
