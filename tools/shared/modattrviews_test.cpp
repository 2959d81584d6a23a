// Attribute value views: the texts of every dialect, and the kind the data services report
// creating views that give each attribute's values on both engines.
#include "modattrviews.h"

#include "repository/database/database.h"
#include "repository/testing/testdatabases.h"

#include <gtest/gtest.h>

namespace tools::modAttrViews {
namespace {

using repository::Database;
using repository::Engine;

// Spelled out again rather than taken from the implementation, so a changed marker there makes the
// text comparisons fail.
const QString M = QStringLiteral("\x05\x01\x06");

// Pins the exact statement of each builder for key 17, spaces and letter case included. Nothing is
// run against a database here.
TEST(VlAttrViewsTexts, EveryDialectAndDataType) {
    const QString fv = M + QStringLiteral("vlUserDefinedFieldValues");
    // One expected text serves all four dialects, because every builder hands list types to the
    // same join. The mixed spellings FieldID and FieldId, ItemId and ItemID are part of the
    // compared text.
    const QString list = QStringLiteral(
        "Create View VlAttrValuesView_17 as Select %1.RequirementID, %1.ListItemID, %2.ItemRank from %1, %2 Where "
        "%1.FieldID = %2.FieldID and %1.ListItemID = %2.ItemId And %1.FieldId = 17")
                             .arg(M + QStringLiteral("vlUserDefinedListValues"), M + QStringLiteral("vlUserDefinedListItems"));
    struct Case {
        // The four builders share this signature, key first and data type second, which lets one
        // table drive them all.
        QString (*build)(int32_t, int32_t);
        int32_t dataType;
        QString text;
    };
    // Each builder has a text, a number, a real number and a list case. Whole number, date and
    // time take the same branch, so one of the three stands for the others in each dialect.
    const std::vector<Case> cases{
        {BuildAttrStoredProcForAccess_, kTypeText,
         QStringLiteral("Create View VlAttrValuesView_17 as Select RequirementID, iif(NOT isnull(%1.FieldValue), "
                        "cstr(%1.FieldValue), NULL) as FieldValue from %1 Where FieldID = 17").arg(fv)},
        {BuildAttrStoredProcForAccess_, kTypeDate,
         QStringLiteral("Create View VlAttrValuesView_17 as Select RequirementID, iif(NOT isnull(%1.FieldValue), "
                        "iif(isnumeric(%1.FieldValue), clng(%1.FieldValue), 0), NULL) as fieldvalue from %1 Where FieldID = 17")
             .arg(fv)},
        {BuildAttrStoredProcForAccess_, kTypeRealNumber,
         QStringLiteral("Create View VlAttrValuesView_17 as Select RequirementID, NumericValue as FieldValue from %1 Where FieldID = 17")
             .arg(fv)},
        {BuildAttrStoredProcForAccess_, kTypeMultiList, list},
        {BuildAttrStoredProcForOracle_, kTypeText,
         QStringLiteral("Create View VlAttrValuesView_17 as Select RequirementID, VL_STR_TO_STRING(FieldValue)  As FieldValue from %1 "
                        "Where FieldID = 17").arg(fv)},
        {BuildAttrStoredProcForOracle_, kTypeWholeNumber,
         QStringLiteral("Create View VlAttrValuesView_17 as Select RequirementID, VL_STR_TO_NUMBER(FieldValue)  As FieldValue from %1 "
                        "Where FieldID = 17").arg(fv)},
        {BuildAttrStoredProcForOracle_, kTypeRealNumber,
         QStringLiteral("Create View VlAttrValuesView_17 as Select RequirementID, NumericValue As FieldValue from %1 Where FieldID = 17")
             .arg(fv)},
        {BuildAttrStoredProcForOracle_, kTypeList, list},
        {BuildAttrStoredProcForDB2_, kTypeText,
         QStringLiteral("Create View VlAttrValuesView_17 as Select RequirementID, FieldValue  As FieldValue from %1 Where FieldID = 17")
             .arg(fv)},
        {BuildAttrStoredProcForDB2_, kTypeTime,
         QStringLiteral("Create View VlAttrValuesView_17 as Select RequirementID, DECIMAL(FieldValue)  As FieldValue from %1 "
                        "Where FieldID = 17").arg(fv)},
        {BuildAttrStoredProcForDB2_, kTypeRealNumber,
         QStringLiteral("Create View VlAttrValuesView_17 as Select RequirementID, NumericValue As FieldValue from %1 Where FieldID = 17")
             .arg(fv)},
        {BuildAttrStoredProcForSQLServer_, kTypeText,
         QStringLiteral("Create View VlAttrValuesView_17 as Select RequirementID,  CASE when FieldValue is NULL Then NULL Else  "
                        "CONVERT(VARCHAR(255), FieldValue) END as FieldValue from %1 Where FieldID = 17").arg(fv)},
        {BuildAttrStoredProcForSQLServer_, kTypeDate,
         QStringLiteral("Create View VlAttrValuesView_17 as Select RequirementID,  CASE when FieldValue is NULL Then NULL Else  "
                        "COALESCE(NULLIF(ISNUMERIC(FieldValue), 1),  CONVERT(INT, FieldValue)) END as FieldValue from %1 "
                        "Where FieldID = 17").arg(fv)},
        {BuildAttrStoredProcForSQLServer_, kTypeRealNumber,
         QStringLiteral("Create View VlAttrValuesView_17 as Select RequirementID, NumericValue as FieldValue from %1 Where FieldID = 17")
             .arg(fv)},
        {BuildAttrStoredProcForSQLServer_, kTypeList, list},
    };
    // The expected text is printed on failure because the loop gives no other hint of which case
    // broke.
    for (const Case& c : cases)
        EXPECT_EQ(c.build(17, c.dataType), c.text) << c.text.toStdString();
    // Covers the gap between the known types (6 to 9), the value just above the last one, and a
    // negative one. Each has to fall through every branch to the empty string.
    for (auto* build : {BuildAttrStoredProcForAccess_, BuildAttrStoredProcForOracle_, BuildAttrStoredProcForDB2_,
                        BuildAttrStoredProcForSQLServer_})
        for (const int32_t noView : {6, 7, 8, 9, 11, -1})
            EXPECT_TRUE(build(17, noView).isEmpty()) << noView;
}

// Checks the sort view's text once, then the rule for when it accompanies a value view, over kinds
// with and without a dialect.
TEST(VlAttrViewsTexts, SortViewOnlyBesideAValueViewOfAListWithSeveralChoices) {
    const QString lv = M + QStringLiteral("vlUserDefinedListValues");
    const QString li = M + QStringLiteral("vlUserDefinedListItems");
    EXPECT_EQ(BuildAttrSortViewSQL(17),
              QStringLiteral("CREATE VIEW VlAttrValuesSortView_17 AS SELECT %1.RequirementID, Min(%1.ListItemID) AS ListItemID, "
                             "Min(%2.ItemRank) AS ItemRank FROM %1, %2 WHERE %1.FieldID = %2.FieldID AND %1.ListItemID = %2.ItemID "
                             "AND %1.FieldID = 17 GROUP BY %1.RequirementID").arg(lv, li));
    QString value, sort;
    for (const int32_t kind : {kKindAccess, kKindOracle, kKindSqlServer, kKindDB2}) {
        BuildAttrViewSQL(kTypeMultiList, 17, kind, value, sort);
        EXPECT_TRUE(value.startsWith(QStringLiteral("Create View VlAttrValuesView_17 as Select "))) << kind;
        EXPECT_EQ(sort, BuildAttrSortViewSQL(17)) << kind;
        // The same two strings are used again, so the sort text left by the call before must be
        // cleared for a single-choice list, even though its value view exists.
        BuildAttrViewSQL(kTypeList, 17, kind, value, sort);
        EXPECT_FALSE(value.isEmpty());
        EXPECT_TRUE(sort.isEmpty());
    }
    for (const int32_t kind : {0, 2, 4, 6, 8}) {
        // Starting from non-empty strings shows that the outputs are really overwritten, not
        // merely left empty.
        value = sort = QStringLiteral("stale");
        BuildAttrViewSQL(kTypeMultiList, 17, kind, value, sort);
        EXPECT_TRUE(value.isEmpty() && sort.isEmpty()) << kind;
        EXPECT_FALSE(HasViewDialect(kind));
    }
    // The opposite case: the kind has a dialect, but type 6 has no view, so again both texts must
    // come back empty.
    value = sort = QStringLiteral("stale");
    BuildAttrViewSQL(6, 17, kKindDB2, value, sort);
    EXPECT_TRUE(value.isEmpty() && sort.isEmpty());
}

// Runs against a new database for each test and engine. Members are destroyed in reverse order, so
// the data services pointer and the database pointer go before the TestDatabases object that
// supplied the database.
class VlAttrViews : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        db = databases.newDatabase(GetParam());
        // The services are built on the same database the test writes to directly, so the views
        // see the rows inserted below.
        data = com::makeObject<repository::DataServices>(db);
        // Attributes: 4 text, 5 whole number, 6 real, 7 list, 8 list with several choices, 9 of type 6.
        db->run(QStringLiteral("INSERT INTO VLUSERDEFINEDFIELDVALUES (REQUIREMENTID, FIELDID, FIELDVALUE, NUMERICVALUE) VALUES "
                               "(1, 4, 'first', 0), (2, 4, NULL, 0), (1, 5, '42', 0), (2, 5, 'abc', 0), (3, 5, NULL, 0), "
                               "(1, 6, 'x', 2.5), (1, 9, 'nine', 0)"));
        // For attribute 8 the ids and ranks run in different orders: 80 has rank 3, 81 rank 1 and
        // 82 rank 2. That makes the smallest id and the smallest rank of a choice belong to
        // different items.
        db->run(QStringLiteral("INSERT INTO VLUSERDEFINEDLISTITEMS (ITEMID, FIELDID, ITEMRANK, ITEMTEXT) VALUES "
                               "(70, 7, 1, 'low'), (71, 7, 2, 'high'), (80, 8, 3, 'a'), (81, 8, 1, 'b'), (82, 8, 2, 'c')"));
        // Requirement 1 chooses both 80 and 82 of attribute 8, requirement 2 only 81, which gives
        // the sort view one group of two and one of one.
        db->run(QStringLiteral("INSERT INTO VLUSERDEFINEDLISTVALUES (REQUIREMENTID, FIELDID, LISTITEMID) VALUES "
                               "(1, 7, 71), (2, 7, 70), (1, 8, 80), (1, 8, 82), (2, 8, 81)"));
    }
    QStringList rows(const QString& sql) { return repository::testing::rowTexts(*db, sql); }
    // Any standard exception from the select counts as absence, so false means only that the name
    // could not be queried.
    bool viewExists(const QString& name) {
        try {
            db->run(QStringLiteral("SELECT * FROM ") + name);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

    repository::testing::TestDatabases databases;
    std::shared_ptr<Database> db;
    com::Ptr<repository::DataServices> data;
};

// Creates the views for all six attributes, then reads them back, so the statements are tested by
// their results as well as by their text.
TEST_P(VlAttrViews, ViewsGiveEachTypesValues) {
    // Both engines report the DB2 kind, so the DB2 form is the one executed here; the other
    // dialects are compared as text only. With another kind the rest of the test would say little,
    // hence the ASSERT.
    ASSERT_EQ(data->databaseKind(), kKindDB2);
    // Pairs are key, then type. The last one, key 9 of type 6, must pass without an error and
    // create nothing.
    for (const auto& [key, type] : std::vector<std::pair<int32_t, int32_t>>{
             {4, kTypeText}, {5, kTypeWholeNumber}, {6, kTypeRealNumber}, {7, kTypeList}, {8, kTypeMultiList}, {9, 6}})
        CreateAttrViews(key, type, *data);
    EXPECT_EQ(rows(QStringLiteral("SELECT REQUIREMENTID, FIELDVALUE FROM VLATTRVALUESVIEW_4 ORDER BY 1")),
              (QStringList{QStringLiteral("1|first"), QStringLiteral("2|<null>")}));
    // A number where the text reads as one, 0 where it does not, Null kept.
    const QStringList numbers = rows(QStringLiteral("SELECT REQUIREMENTID, FIELDVALUE FROM VLATTRVALUESVIEW_5 ORDER BY 1"));
    // Stops the test on a wrong row count before the list is indexed.
    ASSERT_EQ(numbers.size(), 3);
    EXPECT_EQ(numbers[0], QStringLiteral("1|42"));
    EXPECT_EQ(numbers[1], QStringLiteral("2|0"));
    EXPECT_EQ(numbers[2], QStringLiteral("3|<null>"));
    // The stored text for this row is 'x', so 2.5 can only have come from the numeric column.
    EXPECT_EQ(rows(QStringLiteral("SELECT REQUIREMENTID, FIELDVALUE FROM VLATTRVALUESVIEW_6")), QStringList{QStringLiteral("1|2.5")});
    EXPECT_EQ(rows(QStringLiteral("SELECT REQUIREMENTID, LISTITEMID, ITEMRANK FROM VlAttrValuesView_7 ORDER BY 1")),
              (QStringList{QStringLiteral("1|71|2"), QStringLiteral("2|70|1")}));
    // One row per choice: requirement 1 appears twice, which is what the sort view below reduces
    // to one.
    EXPECT_EQ(rows(QStringLiteral("SELECT REQUIREMENTID, LISTITEMID, ITEMRANK FROM VlAttrValuesView_8 ORDER BY 1, 2")),
              (QStringList{QStringLiteral("1|80|3"), QStringLiteral("1|82|2"), QStringLiteral("2|81|1")}));
    // For requirement 1 the id 80 comes from one item and the rank 2 from item 82, since the two
    // minimums are independent.
    EXPECT_EQ(rows(QStringLiteral("SELECT REQUIREMENTID, LISTITEMID, ITEMRANK FROM VLATTRVALUESSORTVIEW_8 ORDER BY 1")),
              (QStringList{QStringLiteral("1|80|2"), QStringLiteral("2|81|1")}));
    // Attribute 7 allows a single choice and so has no sort view; attribute 9 has no view at all.
    EXPECT_FALSE(viewExists(QStringLiteral("VLATTRVALUESSORTVIEW_7")));
    EXPECT_FALSE(viewExists(QStringLiteral("VLATTRVALUESVIEW_9")));
}

// The view name depends on the key alone, so asking for key 4 with another type collides with the
// first view.
TEST_P(VlAttrViews, AnExistingViewFailsTheCallAndStays) {
    CreateAttrViews(4, kTypeText, *data);
    EXPECT_THROW(CreateAttrViews(4, kTypeWholeNumber, *data), com::Error);
    // Still reading 'first' shows that the text view is in place; a number view would give 0 for
    // that row.
    EXPECT_EQ(rows(QStringLiteral("SELECT FIELDVALUE FROM VLATTRVALUESVIEW_4 WHERE REQUIREMENTID = 1")), QStringList{QStringLiteral("first")});
    // A failed value view leaves the sort view untried.
    db->run(QStringLiteral("CREATE VIEW VLATTRVALUESVIEW_8 AS SELECT 1 AS X"));
    EXPECT_THROW(CreateAttrViews(8, kTypeMultiList, *data), com::Error);
    EXPECT_FALSE(viewExists(QStringLiteral("VLATTRVALUESSORTVIEW_8")));
}

// Runs every TEST_P above once per engine. The label becomes part of the test name, so it has to
// be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Engines, VlAttrViews, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace tools::modAttrViews
