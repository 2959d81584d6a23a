// The attribute matrix's statements in both dialects and both trace forms, as golden SQL.
#include "sql/attrmatrixstatements.h"
#include "testing/viewdatatesting.h"

#include "com/error.h"

#include <gtest/gtest.h>

namespace vlipos {
namespace {

// The braces are among the characters externalRestriction lets through, so this value reaches the
// external statements' golden text unchanged.
const QString kGuid = QStringLiteral("{0A1B2C3D-4E5F-4061-8283-A4B5C6D7E8F9}");

TEST(AttrMatrixStatements, EveryFormMatchesItsGoldenText) {
    // The 0 in the middle is what ReadViewReqs sends in place of a system column's negative code.
    const QString ids = QStringLiteral("12,0,14");
    QString all;
    // Appends the name, the statement and a blank line. The three control characters would be
    // unreadable in the golden file, so they are written there as <T>.
    const auto add = [&](const char* name, const QString& text) {
        all += QString::fromLatin1(name) + QLatin1Char('\n') + QString(text).replace(QStringLiteral("\x05\x01\x06"), QStringLiteral("<T>")) +
               QStringLiteral("\n\n");
    };
    add("requirements", getViewReqsSQL());
    add("requirements, outer-join marker", getViewReqsSQLOracle());
    add("list values", getUserDefListValuesSQL(ids));
    add("list values, outer-join marker", getUserDefListValuesSQLOracle(ids));
    add("field values", getUserDefFieldValuesSQL(ids));
    add("field values, outer-join marker", getUserDefFieldValuesSQLOracle(ids));
    for (const bool exportForm : {true, false})
        for (const bool external : {false, true}) {
            const QString form = QString::fromLatin1(exportForm ? "export" : "display") + QString::fromLatin1(external ? ", external" : "");
            const QString guid = external ? kGuid : QString();
            add(qPrintable(QStringLiteral("trace-to, ") + form), getTraceToRelsSQL(external, guid, exportForm));
            add(qPrintable(QStringLiteral("trace-to, outer-join marker, ") + form), getTraceToRelsSQLOracle(external, guid, exportForm));
            add(qPrintable(QStringLiteral("trace-from, ") + form), getTraceFromRelsSQL(external, guid, exportForm));
            add(qPrintable(QStringLiteral("trace-from, outer-join marker, ") + form), getTraceFromRelsSQLOracle(external, guid, exportForm));
        }
    // All forms are compared as one text, so the order of the add calls is part of the golden
    // file.
    EXPECT_TRUE(testing::matchesGolden(QStringLiteral("attrmatrix-statements.sql"), all));
}

TEST(AttrMatrixStatements, OnlyAGuidReachesTheExternalRestriction) {
    // Without isExternal the text is neither checked nor used, so even one with quotes gives an
    // empty restriction instead of an error.
    EXPECT_EQ(externalRestriction(false, QStringLiteral("x' OR '1'='1")), QString());
    EXPECT_EQ(externalRestriction(true, kGuid), QStringLiteral("And vlexpr.VlGUID='") + kGuid + QLatin1Char('\''));
    // The check looks at characters and braces, not at length: this shortened GUID passes, while a
    // doubled closing brace, a space, an empty text or letters beyond F are refused below.
    EXPECT_EQ(externalRestriction(true, QStringLiteral("0a1b2c3d-4e5f")), QStringLiteral("And vlexpr.VlGUID='0a1b2c3d-4e5f'"));
    for (const char* bad : {"", "{0A1B}' OR '1'='1", "{0A1B2C3D}}", "0A1B 2C3D", "GUID"}) {
        try {
            // Goes through a statement function, to show that the error also leaves the functions
            // that build the restriction into their SQL.
            getTraceFromRelsSQL(true, QString::fromLatin1(bad), false);
            ADD_FAILURE() << bad;
        } catch (const com::Error& e) {
            EXPECT_EQ(e.number(), com::kErrInvalidProcedureCall) << bad;
        }
    }
}

}  // namespace
}  // namespace vlipos
