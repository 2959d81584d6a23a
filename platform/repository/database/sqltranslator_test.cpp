/*
 * Checks the translation, the parameter numbering and the procedure-call reader by comparing whole
 * texts, blanks included. The translations are a table of cases, each run through translateSql for
 * both engines, and texts that must be refused are tried in a loop. No database is needed, as the
 * functions under test only turn text into text.
 */
#include "repository/database/sqltranslator.h"

#include "repository/database/errors.h"
#include "repository/testing/printers.h"

#include <gtest/gtest.h>

namespace repository {
namespace {

// Must hold the same three characters as detail::tableMarker(), which is not included here.
const QString M = QStringLiteral("\x05\x01\x06");

// One input and the exact text expected from each engine. `name` becomes part of the test's name,
// so it must be unique in the table and made of letters and digits.
struct TranslationCase {
    const char* name;
    QString in;
    QString sqlite;
    QString postgres;
};

class Translation : public ::testing::TestWithParam<TranslationCase> {};

TEST_P(Translation, RewritesForEachEngine) {
    const TranslationCase& c = GetParam();
    EXPECT_EQ(translateSql(c.in, Engine::SQLite), c.sqlite);
    EXPECT_EQ(translateSql(c.in, Engine::PostgreSQL), c.postgres);
}

// Blanks around an escape survive: the outer-join case expects two spaces before "where", one from
// inside the closing brace and one from behind it. The literal "a\x1a" "b" is split because b is a
// hexadecimal digit and would otherwise be read into the escape. DECIMAL appears twice in one
// case, so that the call is renamed while the type after AS stays.
INSTANTIATE_TEST_SUITE_P(, Translation, ::testing::Values(
    TranslationCase{"MarkerBeforeTableAndQualifier",
        "SELECT " + M + "VLUSERS.ID FROM " + M + "VLUSERS", "SELECT VLUSERS.ID FROM VLUSERS", "SELECT VLUSERS.ID FROM VLUSERS"},
    TranslationCase{"MarkerInsideLiteralStays",
        "SELECT 'a" + M + "b' FROM T", "SELECT 'a" + M + "b' FROM T", "SELECT 'a" + M + "b' FROM T"},
    TranslationCase{"TimestampEscape",
        "UPDATE T SET D = { ts '2004-03-01 14:05:09'} WHERE X = 1",
        "UPDATE T SET D = '2004-03-01 14:05:09' WHERE X = 1",
        "UPDATE T SET D = TIMESTAMP '2004-03-01 14:05:09' WHERE X = 1"},
    TranslationCase{"DateAndTimeEscapes", "SELECT {d '2004-03-01'}, {t '10:11:12'}",
        "SELECT '2004-03-01', '10:11:12'", "SELECT DATE '2004-03-01', TIME '10:11:12'"},
    TranslationCase{"OuterJoinEscape",
        "SELECT a from { oj " + M + "VlPackages rp1 left outer join " + M + "VlPackages rp2 on( rp1.id = rp2.parentid) } where x",
        "SELECT a from VlPackages rp1 left outer join VlPackages rp2 on( rp1.id = rp2.parentid)  where x",
        "SELECT a from VlPackages rp1 left outer join VlPackages rp2 on( rp1.id = rp2.parentid)  where x"},
    TranslationCase{"FunctionEscapes", "SELECT {fn UCASE(NAME)}, {fn CONCAT(A, B)}, {fn IFNULL(X, 0)}, {fn NOW()}",
        "SELECT UPPER(NAME), (A || B), COALESCE(X, 0), CURRENT_TIMESTAMP",
        "SELECT UPPER(NAME), (A || B), COALESCE(X, 0), CURRENT_TIMESTAMP"},
    TranslationCase{"EscapeCharacter", "SELECT 1 WHERE A LIKE 'x!%' {escape '!'}",
        "SELECT 1 WHERE A LIKE 'x!%' ESCAPE '!'", "SELECT 1 WHERE A LIKE 'x!%' ESCAPE '!'"},
    TranslationCase{"DecimalAsFunctionOnly",
        "Select RequirementID, DECIMAL(FieldValue)  As FieldValue, CAST(X AS DECIMAL(10,2)) FROM T",
        "Select RequirementID, VL_TO_DECIMAL(FieldValue)  As FieldValue, CAST(X AS DECIMAL(10,2)) FROM T",
        "Select RequirementID, VL_TO_DECIMAL(FieldValue)  As FieldValue, CAST(X AS DECIMAL(10,2)) FROM T"},
    TranslationCase{"CaseBlindLike", "SELECT 1 WHERE VL_LIKE_NOCASE(COALESCE(A, ''), ?) AND B",
        "SELECT 1 WHERE VL_LIKE_NOCASE(COALESCE(A, ''), ?) AND B",
        "SELECT 1 WHERE (LOWER(COALESCE(A, '')) LIKE LOWER(?) ESCAPE '\\') AND B"},
    TranslationCase{"LiteralsAndMarkersPass", "INSERT INTO T VALUES ('{ ts ''x''}', ?, 'a\x1a" "b', 'it''s')",
        "INSERT INTO T VALUES ('{ ts ''x''}', ?, 'a\x1a" "b', 'it''s')",
        "INSERT INTO T VALUES ('{ ts ''x''}', ?, 'a\x1a" "b', 'it''s')"}),
    [](const auto& info) { return std::string(info.param.name); });

// One text for each ground of refusal: an empty IN list, a marker followed by a blank, an unknown
// keyword, a missing closing brace and a timestamp escape without a quoted value.
TEST(SqlTranslation, RefusesWhatNoEngineShouldSee) {
    for (const QString& sql : {QString("SELECT * FROM T WHERE ID IN ( )"), "SELECT * FROM " + M + " T",
                               QString("SELECT { xy '1'}"), QString("SELECT { ts '1'"), QString("SELECT {ts 1}")}) {
        // A catch block, not just a check that something is thrown, because the error number is
        // compared as well. ADD_FAILURE is reached only if translateSql returns.
        try {
            translateSql(sql, Engine::SQLite);
            ADD_FAILURE() << sql.toStdString();
        } catch (const DbError& e) {
            EXPECT_EQ(e.number(), dberr::CommandText) << sql.toStdString();
        }
    }
}

TEST(SqlTranslation, NumbersParametersOutsideLiterals) {
    int count = 0;
    EXPECT_EQ(numberParameters(u"SELECT '?' , ? FROM T WHERE A = ? AND B = '?" "?'", &count),
              QStringLiteral("SELECT '?' , $1 FROM T WHERE A = $2 AND B = '?" "?'"));
    EXPECT_EQ(count, 2);
}

TEST(SqlTranslation, ParsesProcedureCalls) {
    const auto call = parseProcedureCall(u" {call VLDELETE_PROJECT(12, ?)} ");
    // Must be an ASSERT: the lines below read through the optional.
    ASSERT_TRUE(call);
    EXPECT_EQ(call->name, QStringLiteral("VLDELETE_PROJECT"));
    EXPECT_EQ(call->arguments, QStringList({QStringLiteral("12"), QStringLiteral("?")}));
    EXPECT_FALSE(parseProcedureCall(u"SELECT 1"));
    // The call stands inside a literal of a plain statement, so it must not be found.
    EXPECT_FALSE(parseProcedureCall(u"SELECT '{call X}'"));
    // A leading comment of either form must not hide the call from the quick test on the first
    // characters.
    for (const QStringView text : {QStringView(u"/* first */ {call VLDELETE_PROJECT(12)}"),
                                   QStringView(u"-- first\n{call VLDELETE_PROJECT(12)}")}) {
        const auto commented = parseProcedureCall(text);
        ASSERT_TRUE(commented) << text.toString().toStdString();
        EXPECT_EQ(commented->name, QStringLiteral("VLDELETE_PROJECT"));
    }
}

}  // namespace
}  // namespace repository
