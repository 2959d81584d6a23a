// The list query's text, the criteria a caller may add, and the row texts.

#include "requirements/picker/requirementlistquery.h"

#include "com/error.h"

#include <gtest/gtest.h>

namespace vlrequirementgui::picker {
namespace {

// Takes the statement by value, so removing every marker changes only the copy and the caller's
// string keeps its markers.
QString withoutMarkers(QString sql) {
    return sql.remove(QString::fromUtf16(kTableMarker));
}

// The expected statement is put together as kHead, conditions, kJoins, exclusion, kOrder. Each
// piece after kHead starts with its own space, and the project key 12 is written into kJoins, so
// every compared filter must use project 12.
const QString kJoins = QStringLiteral(
    " VLREQUIREMENTS.ID = VLPROJECTREQUIREMENTS.REQUIREMENTID AND VLPROJECTREQUIREMENTS.PROJECTID = 12 AND "
    "VLREQUIREMENTTYPES.ID = VLREQUIREMENTS.REQUIREMENTTYPEID AND VLPROJECTREQUIREMENTTYPES.REQUIREMENTTYPEID = "
    "VLREQUIREMENTTYPES.ID AND VLPROJECTREQUIREMENTTYPES.PROJECTID = 12");
const QString kHead = QStringLiteral(
    "SELECT VLREQUIREMENTS.ID, VLREQUIREMENTS.REQUIREMENTPREFIX, VLREQUIREMENTS.REQUIREMENTTEXT, VLREQUIREMENTS.REQUIREMENTNAME "
    "From VLREQUIREMENTS, VLPROJECTREQUIREMENTS, VLREQUIREMENTTYPES, VLPROJECTREQUIREMENTTYPES WHERE");
const QString kOrder = QStringLiteral(" ORDER BY VLREQUIREMENTTYPES.REQUIREMENTPREFIX,VLREQUIREMENTS.LONGTAGNUMBER");

// Runs from no filter at all to type, document and exclusion together, which also fixes the order
// of the conditions: type first, then location, then the joins, then the excluded key.
TEST(RequirementListQuery, FiltersComeBeforeTheJoinsAndTheExclusionAfter) {
    struct Case {
        ListFilter filter;
        QString before;
        QString after;
    };
    // Fields left out keep their defaults from ListFilter: location All and no type or excluded
    // key. The named fields must stay in declaration order for the initializers to compile.
    const Case cases[] = {
        {{.projectKey = 12}, QString(), QString()},
        {{.projectKey = 12, .typeKey = 7}, QStringLiteral(" VLREQUIREMENTS.REQUIREMENTTYPEID = 7 AND"), QString()},
        {{.projectKey = 12, .location = LocationFilter::DatabaseOnly},
         QStringLiteral(" (VLREQUIREMENTS.BOOKMARKDOCUMENTID Is Null Or VLREQUIREMENTS.BOOKMARKDOCUMENTID = 0) AND"), QString()},
        {{.projectKey = 12, .typeKey = 7, .location = LocationFilter::Document, .documentKey = 40, .excludedKey = 99},
         QStringLiteral(" VLREQUIREMENTS.REQUIREMENTTYPEID = 7 AND VLREQUIREMENTS.BOOKMARKDOCUMENTID = 40 AND"),
         QStringLiteral(" AND VLREQUIREMENTS.ID <> 99")},
    };
    // The texts are compared without markers to keep them readable, so the count after the loop is
    // what checks the markers: 4 in the select list, 4 in the From list, 8 in the joins and 2 in
    // the order make 18.
    for (const Case& c : cases)
        EXPECT_EQ(withoutMarkers(buildRequirementListQuery(c.filter)), kHead + c.before + kJoins + c.after + kOrder);
    // Every table name carries the marker.
    EXPECT_EQ(buildRequirementListQuery({.projectKey = 12}).count(QString::fromUtf16(kTableMarker)), 18);
}

TEST(AdditionalCriteria, OnlyTheExclusionOfOneRequirementIsAccepted) {
    const QString marker = QString::fromUtf16(kTableMarker);
    EXPECT_EQ(parseAdditionalCriteria(QString()), std::nullopt);
    EXPECT_EQ(parseAdditionalCriteria(QStringLiteral("AND ") + marker + QStringLiteral("VLREQUIREMENTS.ID <> 42")), 42);
    EXPECT_EQ(parseAdditionalCriteria(QStringLiteral("  and vlrequirements.id<>-7 ")), -7);
    // Each text departs from the accepted form in its own way: something after the key, another
    // operator or column, a quoted key, or eleven digits where the pattern takes ten at most. The
    // single space is refused because only a truly empty string means no criteria.
    for (const char* text : {"AND VLREQUIREMENTS.ID <> 42 OR 1=1", "AND VLREQUIREMENTS.ID <> 42; DROP TABLE VLREQUIREMENTS",
                             "OR 1=1", "AND VLREQUIREMENTS.ID = 42", "AND VLREQUIREMENTS.ID <> '42'",
                             "AND VLREQUIREMENTS.ID <> 99999999999", "AND VLREQUIREMENTS.TAG <> 42", " "}) {
        // Catching the error by hand allows its number to be checked; a call that returns normally
        // is reported with the text that got through.
        try {
            parseAdditionalCriteria(QString::fromLatin1(text));
            ADD_FAILURE() << text << " was accepted";
        } catch (const com::Error& e) {
            EXPECT_EQ(e.number(), com::kErrInvalidProcedureCall) << text;
        }
    }
}

TEST(ListRowText, NameBeforeTextAndLongRowsCut) {
    const com::Variant null = com::Variant::null();
    const QString noText = QStringLiteral("(no text)");
    struct Case {
        com::Variant prefix, text, name;
        QString row;
    };
    // A Null text gives the caption, while an empty text gives just the head. An empty name counts
    // as no name, so the row falls back to the text. The 300 characters are first cut to 100 and
    // then, with the head of 5, to 70, which leaves 65 of them.
    const Case cases[] = {
        {QStringLiteral("SR1"), null, null, QStringLiteral("SR1: (no text)")},
        {QStringLiteral("SR1"), QString(), null, QStringLiteral("SR1: ")},
        {QStringLiteral("SR1"), QStringLiteral("The text"), QStringLiteral("The name"), QStringLiteral("SR1: The name")},
        {QStringLiteral("SR1"), QStringLiteral("Line\r\none\tand\u2022two"), QString(), QStringLiteral("SR1: Lineoneandtwo")},
        {QStringLiteral("SR1"), null, QStringLiteral("A\nB"), QStringLiteral("SR1: AB")},
        {null, QStringLiteral("x"), null, QStringLiteral(": x")},
        // 69 characters stay; 70 get "..." (73).
        {QStringLiteral("SR1"), QString(64, u'a'), null, QStringLiteral("SR1: ") + QString(64, u'a')},
        {QStringLiteral("SR1"), QString(65, u'a'), null, QStringLiteral("SR1: ") + QString(65, u'a') + QStringLiteral("...")},
        {QStringLiteral("SR1"), QString(300, u'a'), null, QStringLiteral("SR1: ") + QString(65, u'a') + QStringLiteral("...")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(listRowText(c.prefix, c.text, c.name, noText), c.row) << c.row.toStdString();
}

}  // namespace
}  // namespace vlrequirementgui::picker
