// The trace-row table: keys, positions, indentation and descendants of rows added under their
// parents; the flattening of list texts.

#include "modreqmsprj.h"
#include "tracerowtable.h"

#include <gtest/gtest.h>

namespace {

using namespace msprojectwiz;

// Root "R0" with two requirements; the first gets two tasks, its first task one more row.
TraceRowTable sampleTree() {
    TraceRowTable table;
    table.addRowData(1, QStringLiteral("R0"), QStringLiteral("root"), 1, 1, 0);
    table.addRowData(2, QStringLiteral("R1"), QStringLiteral("req 1"), 2, 2, 1);
    table.addRowData(3, QStringLiteral("R2"), QStringLiteral("req 2"), 2, 2, 1);
    table.addChildItem(1, QStringLiteral("task a"));   // R1-1 at position 2
    // R1 at position 1 already has one row below it, so this one lands at 1 + 1 + 1 = 3.
    table.addChildItem(1, QStringLiteral("task b"));   // R1-2 at position 3
    // Goes in at 2 + 0 + 1 = 3 and pushes R1-2 down to position 4.
    table.addChildItem(2, QStringLiteral("under a"));  // R1-1-1 at position 3
    return table;
}

TEST(VlMSProjectWizTraceRows, ChildRowsGoBelowEarlierChildrenWithWidenedKeys) {
    const TraceRowTable table = sampleTree();
    const QStringList expected = {QStringLiteral("R0"), QStringLiteral("R1"), QStringLiteral("R1-1"),
                                  QStringLiteral("R1-1-1"), QStringLiteral("R1-2"), QStringLiteral("R2")};
    // An assertion, because the loop below would index past the end of the shorter list if the
    // sizes differed.
    ASSERT_EQ(table.itemCount(), expected.size());
    for (int32_t i = 0; i < table.itemCount(); ++i)
        EXPECT_EQ(table.keyAt(i), expected[i]) << i;
    // Records stay in the order they were added.
    EXPECT_EQ(table.record(3).Key, QStringLiteral("R1-1"));
    // The last record added, though it is shown at position 3, above R1-2 and R2.
    EXPECT_EQ(table.record(5).Key, QStringLiteral("R1-1-1"));
    EXPECT_EQ(table.record(0).ParentKey, QString());
    EXPECT_EQ(table.record(5).ParentKey, QStringLiteral("R1-1"));
}

TEST(VlMSProjectWizTraceRows, CollapsedRowsComeBackAsRecorded) {
    TraceRowTable table = sampleTree();
    // R2 stops the removal because its parent is R0, so R0, R1 and R2 remain.
    table.collapse(1);  // R1 hides R1-1, R1-1-1 and R1-2
    EXPECT_EQ(table.itemCount(), 3);
    EXPECT_EQ(table.keyAt(2), QStringLiteral("R2"));
    EXPECT_EQ(table.stateImageAt(1), TraceRowTable::kNoIcon);
    EXPECT_EQ(table.countDescendants(QStringLiteral("R1")), 3);  // the records stay
    // Two and not three: R1-1-1 is a child of R1-1, so it stays hidden.
    EXPECT_EQ(table.reinsertChildren(1), 2);
    const QStringList shown = {QStringLiteral("R0"), QStringLiteral("R1"), QStringLiteral("R1-1"), QStringLiteral("R1-2"),
                               QStringLiteral("R2")};
    ASSERT_EQ(table.itemCount(), shown.size());
    for (int32_t i = 0; i < table.itemCount(); ++i)
        EXPECT_EQ(table.keyAt(i), shown[i]) << i;
    EXPECT_EQ(table.stateImageAt(1), TraceRowTable::kChildrenAddedState);
    EXPECT_EQ(table.reinsertChildren(1), 0);  // shown already
    // Hiding and showing work on the key list alone, so the six records are neither dropped nor
    // doubled.
    EXPECT_EQ(table.count(), 6);
}

TEST(VlMSProjectWizTraceRows, CountsIndentsAndLookups) {
    const TraceRowTable table = sampleTree();
    struct Case {
        QString key;
        int32_t descendants;
        int32_t indent;
        int32_t childCount;
        int16_t state;
    };
    // R0 has five descendants but two direct children, R1 and R2. Its state is 0 although it has
    // children, because they came through addRowData, which sets no mark; R1 and R1-1 got theirs
    // from addChildItem.
    const Case cases[] = {
        {QStringLiteral("R0"), 6 - 1, 0, 2, 0},  {QStringLiteral("R1"), 3, 1, 2, 2},
        {QStringLiteral("R1-1"), 1, 2, 1, 2},    {QStringLiteral("R1-1-1"), 0, 3, 0, 0},
        {QStringLiteral("R1-2"), 0, 2, 0, 0},    {QStringLiteral("R2"), 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        // From 1-based to zero-based; a missing key would give -1 - 1 = -2 and fail the assertion.
        const int32_t position = table.listIndexOf(c.key) - 1;
        ASSERT_GE(position, 0) << c.key.toStdString();
        EXPECT_EQ(table.countDescendants(c.key), c.descendants) << c.key.toStdString();
        EXPECT_EQ(table.indentLevel(position), c.indent) << c.key.toStdString();
        EXPECT_EQ(table.rowAt(position).ChildCount, c.childCount) << c.key.toStdString();
        EXPECT_EQ(table.stateImageAt(position), c.state) << c.key.toStdString();
        // Compares keys and not indexes, because a failed lookup would return 0 and so lead to
        // R0's record.
        EXPECT_EQ(table.record(table.dataIndex(c.key)).Key, c.key);
    }
    EXPECT_EQ(table.dataIndex(QStringLiteral("nope")), 0);
    EXPECT_EQ(table.listIndexOf(QStringLiteral("nope")), -1);
}

TEST(VlMSProjectWizTraceRows, BadPositionsAreRefused) {
    TraceRowTable table;
    // The table is empty, so position 2 would leave a gap.
    EXPECT_THROW(table.addRowData(2, QStringLiteral("R0"), {}, 0, 0, 0), std::out_of_range);
    table.addRowData(1, QStringLiteral("R0"), {}, 0, 0, 0);
    // Position 2 is a valid append here; the parent index 5, beyond the single item, is what gets
    // refused.
    EXPECT_THROW(table.addRowData(2, QStringLiteral("R1"), {}, 0, 0, 5), std::out_of_range);
    // The refused row left no record behind.
    EXPECT_EQ(table.count(), 1);
}

TEST(VlMSProjectWizTraceRows, FlattenLineBreaks) {
    // Replacement is one for one, so a CR LF pair gives two spaces. The last case has 254 + 2 =
    // 256 characters and loses one of its two spaces to the limit of 255.
    const struct {
        QString in;
        QString out;
    } cases[] = {
        {QStringLiteral("a\r\nb\tc"), QStringLiteral("a  b c")},
        {QString(), QString()},
        {QString(300, QLatin1Char('x')), QString(255, QLatin1Char('x'))},
        {QString(254, QLatin1Char('x')) + QStringLiteral("\n\n"), QString(254, QLatin1Char('x')) + QLatin1Char(' ')},
    };
    for (const auto& c : cases)
        EXPECT_EQ(modReqMSPrj::FlattenLineBreaks(c.in), c.out) << c.in.toStdString();
}

}  // namespace
