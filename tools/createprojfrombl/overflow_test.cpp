// Long texts: the cut the column keeps and the whole text in the overflow tables.
#include "insoverflowinfo.h"
#include "modwizard.h"
#include "plainimportcontext.h"

#include "repository/database/database.h"
#include "repository/model/rowvalues.h"
#include "repository/testing/printers.h"
#include "repository/testing/testdatabases.h"
#include "win/localesettings.h"

#include <gtest/gtest.h>

namespace createprojfrombl {
namespace {

using repository::Engine;

// A text is cut only when its bytes in the ANSI code page exceed the limit, and then to half the
// limit rounded down: 255 keeps 127 and 10 keeps 5. A limit of -1 means no limit.
TEST(VlCreateProjFromBLOverflow, TheCutKeepsHalfTheLimitOfAnsiBytes) {
    PlainImportContext context;
    InsOverflowInfo overflow(context);
    // One character beyond U+FFFF, held as a surrogate pair, so size() counts it as 2.
    const QString twoUnits = QString::fromUtf16(u"\U0001F600");
    struct Case {
        int32_t limit;
        QString text;
        bool cut;
        qsizetype kept;
    };
    // In the row with the pair in the middle, the fifth unit is the first half of the pair, so the
    // cut moves back from 5 to 4.
    const std::vector<Case> cases = {
        {-1, QString(5000, u'x'), false, 5000},
        {255, QString(300, u'x'), true, 127},
        {256, QString(300, u'x'), true, 128},
        {10, QString(10, u'x'), false, 10},
        {10, QString(11, u'x'), true, 5},
        {10, QString(), false, 0},
        {10, QString(4, u'x') + twoUnits + QString(6, u'x'), true, 4},  // the pair is not split
        {10, QString(8, u'x') + twoUnits, false, 10},                   // ten units, nine bytes
        {255, QString(200, QChar(0x3042)), false, 200},                 // 200 bytes in 1252
    };
    // The code page is a parameter because it decides the byte count: U+3042 takes two bytes in
    // 932 but counts as one in 1252.
    const auto split = [&](int codePage, const Case& c) {
        SCOPED_TRACE(std::to_string(codePage) + " / " + std::to_string(c.limit));
        win::LocaleSettings locale;
        locale.codePage = codePage;
        const win::ScopedLocale scoped(locale);
        QString text = c.text;
        QString whole;
        // Starts as true so that a call that leaves it untouched fails the cases without a cut.
        bool cut = true;
        ASSERT_TRUE(overflow.SplitOverflowText(c.limit, text, whole, cut));
        EXPECT_EQ(cut, c.cut);
        EXPECT_EQ(text.size(), c.kept);
        if (c.cut) {
            EXPECT_EQ(whole, c.text);
        }
    };
    for (const Case& c : cases)
        split(1252, c);
    // 400 bytes in 932: cut to 127 characters, the whole text kept.
    split(932, Case{255, QString(200, QChar(0x3042)), true, 127});
    // 400 bytes against a limit of 400: a text that just fits is left whole.
    split(932, Case{400, QString(200, QChar(0x3042)), false, 200});
}

// The context is declared before overflow, which is constructed from it.
class VlCreateProjFromBLOverflowRows : public ::testing::TestWithParam<Engine> {
protected:
    repository::testing::TestDatabases databases;
    std::shared_ptr<repository::Database> db = databases.newDatabase(GetParam());
    com::Ptr<repository::DataServices> data = com::makeObject<repository::DataServices>(db);
    PlainImportContext context;
    InsOverflowInfo overflow{context};
};

TEST_P(VlCreateProjFromBLOverflowRows, EachKindGoesToItsTableThroughOneStatement) {
    // The "|" must come back unchanged from the overflow table, where SQLParameter would have
    // stored U+001A.
    const QString pipe = QStringLiteral("a|b");
    ASSERT_TRUE(overflow.SaveReqOverflowText(1, pipe, *data));
    ASSERT_TRUE(overflow.SaveReqOverflowText(2, QStringLiteral("second"), *data));
    ASSERT_TRUE(overflow.SaveReqOverflowAttrValue(1, 7, QStringLiteral("value"), *data));
    struct Kind {
        const char* table;
        int32_t type;
    };
    // The table name alone decides the stored type, 1 to 3. Id and version are the same in all
    // three calls, so only the type tells the rows apart.
    for (const Kind& k : {Kind{"vlRequirementHistory", 1}, Kind{"vlDocumentHistory", 2}, Kind{"vlProjectHistory", 3}})
        ASSERT_TRUE(overflow.SaveReqOverflowHistRec(modWizard::Table(QString::fromLatin1(k.table)), 5, QStringLiteral("1.0'1"),
                                                    QStringLiteral("reason %1").arg(k.type), *data));
    // Refused without a message: first a table that keeps no history, then a history table named
    // without the marker that Table() puts in front.
    EXPECT_FALSE(overflow.SaveReqOverflowHistRec(modWizard::Table(QStringLiteral("vlViews")), 5, QStringLiteral("1"), QStringLiteral("r"), *data));
    EXPECT_FALSE(overflow.SaveReqOverflowHistRec(QStringLiteral("vlRequirementHistory"), 5, QStringLiteral("1"), QStringLiteral("r"), *data));
    EXPECT_TRUE(context.messages.isEmpty());
    // Both texts were saved by now, and the statement is held by the data services under this
    // name.
    EXPECT_TRUE(data->getStatement(QStringLiteral("OverflowTextInsert")).isObject());
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT OVERFLOWTEXT FROM VLOVERFLOWTEXT WHERE OVERFLOWID = 1")).toString(), pipe);
    EXPECT_EQ(repository::toInt32(db->scalar(QStringLiteral("SELECT COUNT(*) FROM VLOVERFLOWTEXT"))), 2);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT OVERFLOWFIELDVALUE FROM VLOVERFLOWVALUES WHERE OVERFLOWFIELDID = 7")).toString(),
              QStringLiteral("value"));
    // The doubled quote is SQL for the single one in the version saved above.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT OVERFLOWVERSIONREASON FROM VLOVERFLOWHISTORY WHERE OVERFLOWTYPE = 2 AND OVERFLOWID = 5 "
                                        "AND OVERFLOWVERSIONNUMBER = '1.0''1'")).toString(),
              QStringLiteral("reason 2"));
    // Three rows and no more: the two refused calls stored nothing.
    EXPECT_EQ(repository::toInt32(db->scalar(QStringLiteral("SELECT COUNT(*) FROM VLOVERFLOWHISTORY"))), 3);
}

INSTANTIATE_TEST_SUITE_P(Engines, VlCreateProjFromBLOverflowRows, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace createprojfrombl
