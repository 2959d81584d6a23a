// SQL literals, field values, the length function and the relationship statement's clauses.
#include "sql/relationshipquery.h"
#include "sql/sqlliterals.h"
#include "testing/viewdatatesting.h"

#include "com/activation.h"
#include "com/error.h"
#include "com/oledate.h"

#include <gmock/gmock.h>

namespace vlipos {
namespace {

// Checks each literal form from a table of value, nullForEmpty flag, type code and expected text.
// Type 0 makes the value's own type decide.
TEST(SqlLiterals, ValuesByType) {
    struct Case {
        com::Variant value;
        bool nullForEmpty;
        int32_t type;
        QString literal;
    };
    // In the case of three quotes, doubling gives six and the enclosing pair makes eight. The byte
    // value and the Empty variant have type codes without a branch of their own, so both end in
    // the default, NULL. Null with type 11 gives 0 because the given type picks the boolean
    // branch.
    const Case cases[] = {
        {int32_t(42), false, 0, QStringLiteral("42")},
        {int32_t(0), true, 0, QStringLiteral("NULL")},
        {int32_t(0), false, 0, QStringLiteral("0")},
        {QStringLiteral("12"), false, 3, QStringLiteral("12")},
        {com::Date::fromParts(QDate(2004, 3, 1), QTime(14, 5, 9)), true, 0, QStringLiteral("{ ts '2004-03-01 14:05:09'}")},
        {QStringLiteral("O'Brien"), false, 0, QStringLiteral("'O''Brien'")},
        // Every quote is doubled once, already doubled ones too, so no text can end the literal early.
        {QStringLiteral("It''s"), false, 0, QStringLiteral("'It''''s'")},
        {QStringLiteral("'''"), false, 0, QStringLiteral("''''''''")},
        {QStringLiteral("x' OR '1'='1"), false, 8, QStringLiteral("'x'' OR ''1''=''1'")},
        {QString(), true, 8, QStringLiteral("NULL")},
        {QString(), false, 8, QStringLiteral("''")},
        {QStringLiteral("   "), true, 8, QStringLiteral("''")},
        {QStringLiteral("   "), false, 8, QStringLiteral("''")},
        {QStringLiteral("a|b"), false, 8, QStringLiteral("'a") + QChar(26) + QStringLiteral("b'")},
        {true, false, 0, QStringLiteral("1")},
        {com::Variant::null(), false, 11, QStringLiteral("0")},
        {com::Variant(), false, 0, QStringLiteral("NULL")},
        {uint8_t(3), false, 0, QStringLiteral("NULL")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatSQLValue(c.value, c.nullForEmpty, c.type), c.literal) << c.literal.toStdString();
}

// Covers the four known database kinds, some unknown ones and the stored form of a visibility.
TEST(SqlLiterals, LengthFunctionsAndStoredBooleans) {
    for (const auto& [kind, name] : {std::pair{1, "LEN"}, std::pair{5, "LEN"}, std::pair{3, "LENGTH"}, std::pair{7, "LENGTH"}})
        EXPECT_EQ(lengthFunctionFor(kind), QString::fromLatin1(name)) << kind;
    for (const int32_t unknown : {0, 2, 9}) {
        try {
            lengthFunctionFor(unknown);
            // Reached only if the call returns, so an unknown kind that is quietly accepted fails
            // the test.
            ADD_FAILURE() << unknown;
        } catch (const com::Error& e) {
            EXPECT_EQ(e.number(), com::kErrInvalidProcedureCall);
        }
    }
    // An empty object is answered before its DatabaseKind would be read.
    EXPECT_EQ(getLengthFunction(Outside()), QString());
    // Visibility 3 shows that values other than 2 are stored as 0, not just 1.
    for (const auto& [visibility, stored] : {std::pair{1, 0}, std::pair{2, 1}, std::pair{3, 0}})
        EXPECT_EQ(getBooleanSQLValue(visibility), stored);
}

// A TypedValue object plays the field: valueOf puts each value into its Value property and reads
// it back through getFieldValue, so the property access is tested along with the conversion.
TEST(SqlLiterals, FieldValuesByType) {
    // Comes before createObject, which asks for the class by its registered name.
    testing::registerServices();
    const Outside field = com::createObject(u"VlGeneralServices.TypedValue");
    const auto valueOf = [&](const com::Variant& value, int32_t type) {
        field.let("Value", value);
        return getFieldValue(field, type);
    };
    EXPECT_EQ(valueOf(QStringLiteral("ABC") + QChar(0), 8), com::Variant(QStringLiteral("ABC")));
    EXPECT_EQ(valueOf(QStringLiteral("  ABC  "), 8), com::Variant(QStringLiteral("ABC")));
    EXPECT_EQ(valueOf(com::Variant::null(), 8), com::Variant(QString()));
    // Null is expected as a 16-bit 0, while the converted texts below are expected as 32-bit
    // numbers.
    EXPECT_EQ(valueOf(com::Variant::null(), 3), com::Variant(int16_t(0)));
    EXPECT_EQ(valueOf(QStringLiteral("12"), 3), com::Variant(int32_t(12)));
    EXPECT_EQ(valueOf(QStringLiteral("twelve"), 3), com::Variant(int32_t(0)));
    EXPECT_EQ(valueOf(QStringLiteral("True"), 11), com::Variant(true));
    // The text is no truth value, so the conversion raises, fieldValueAs swallows the error and
    // the result stays Empty.
    EXPECT_TRUE(valueOf(QStringLiteral("perhaps"), 11).isEmpty());
    EXPECT_TRUE(getFieldValue(Outside(), 8).isEmpty());
}

// Directions is a bit mask, and the cases show what each bit adds. Bits 2 and 4 bring in key
// clause a, bits 1 and 8 clause b; bits 4 and 8 bring in type 0, bits 1 and 2 type 1. A clause
// needed by two bits appears once.
TEST(RelationshipStatement, ClausesAndParametersByDirections) {
    const QString a = QStringLiteral("(RELS.REQUIREMENTID = ? AND RELS.EXTERNALPROJECTID=?)");
    const QString b = QStringLiteral("(RELS.TOID = ? AND RELS.EXTERNALPROJECTTOID=?)");
    const QString c = QStringLiteral("(RELS.TYPE=0)");
    const QString d = QStringLiteral("(RELS.TYPE=1)");
    const QString either = QStringLiteral(" OR ");
    struct Case {
        int32_t directions;
        QString keys;
        QString types;
        int parameters;
    };
    // Single bits come first, then the pairs that share a key clause or a type. For example 6 is 2
    // and 4: both use clause a, so there are two parameters, but the types differ, so both type
    // clauses are joined by OR.
    const Case cases[] = {
        {1, b, d, 2},           {2, a, d, 2},           {4, a, c, 2},           {8, b, c, 2},
        {3, a + either + b, d, 4}, {12, a + either + b, c, 4}, {6, a, c + either + d, 2}, {9, b, c + either + d, 2},
    };
    for (const Case& k : cases) {
        const RelationshipStatement s = relationshipStatement(k.directions);
        // Compares only the end of the statement, from the table alias on; the select list is
        // checked once at the end of the test.
        EXPECT_TRUE(s.text.endsWith(QStringLiteral(" RELS WHERE (") + k.keys + QStringLiteral(") AND (") + k.types + QLatin1Char(')')))
            << k.directions << s.text.toStdString();
        // Each key clause holds two question marks, so one clause takes 2 parameters and both take
        // 4.
        EXPECT_EQ(s.parameterCount(), k.parameters) << k.directions;
    }
    // These masks need both key clauses and both types. The two groups are joined independently of
    // each other, so 5 (bits 1 and 4) gives the same clauses as 15.
    for (const int32_t all : {5, 10, 15, 7, 11, 13, 14}) {
        const RelationshipStatement s = relationshipStatement(all);
        EXPECT_TRUE(s.text.endsWith(QLatin1Char('(') + a + either + b + QStringLiteral(") AND (") + c + either + d + QLatin1Char(')'))) << all;
        EXPECT_EQ(s.parameterCount(), 4);
    }
    // Fixes the column aliases and their order, which code reading the result by name relies on.
    EXPECT_TRUE(relationshipStatement(1).text.startsWith(QStringLiteral(
        "SELECT RELS.REQUIREMENTID AS FID,RELS.EXTERNALPROJECTID AS PFID,RELS.TOID AS TID,RELS.EXTERNALPROJECTTOID AS PTID,"
        "RELS.TYPE AS TYP,RELS.STATE AS STAT FROM \x05\x01\x06VlToRelationships RELS")));
}

}  // namespace
}  // namespace vlipos
