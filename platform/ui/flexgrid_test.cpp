/*
 * Drives a grid on a shown form with clicks, keys and calls, and checks the texts, the current
 * cell, the spans and the drawn picture that result. Each test gets a fresh grid of five rows and
 * five columns, two rows and one column of them fixed. The fixture's handlers write the editing
 * signals to events in the order they come, so that a test can compare the whole sequence, and
 * they cancel an edit or refuse a text when refuseStart or refusedText says so. Events add up
 * within a test until it clears them.
 */
#include "ui/controlerror.h"
#include "ui/flexgrid.h"
#include "ui/form.h"
#include "ui/testing/gridinput.h"
#include "ui/testing/harness.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using ui::FlexGrid;
using ui::testing::Harness;
namespace input = ui::testing;

// One signal with the cell it named; the defaulted comparison lets tests compare whole lists. One
// test also stores moves here, with the old cell in name.
struct Event {
    QString name;
    int row;
    int col;
    friend bool operator==(const Event&, const Event&) = default;
};

// Lets GoogleTest print the differing events instead of raw bytes when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Event& e) { return out << e.name.toStdString() << "(" << e.row << ", " << e.col << ")"; }

// Two fixed heading rows, one fixed column and three data rows.
class FlexGridTest : public ::testing::Test {
protected:
    FlexGridTest() : form(QStringLiteral("frmGrid"), harness.services()) {
        form.setDesignSize(9000, 4000);
        grid = form.add<FlexGrid>(QStringLiteral("fgCells"), {120, 120, 8700, 3600});
        // The size comes first: setFixedRows and setFixedCols raise an error for more than the
        // grid has.
        grid->setCols(5);
        grid->setRows(5);
        grid->setFixedRows(2);
        grid->setFixedCols(1);
        // Only the data rows get texts, such as "r3c2" for row 3, column 2; the heading rows start
        // empty.
        for (int r = 2; r < 5; ++r)
            for (int c = 0; c < 5; ++c)
                grid->setTextMatrix(r, c, QStringLiteral("r%1c%2").arg(r).arg(c));
        QObject::connect(grid, &FlexGrid::startEdit, [this](int r, int c, bool& cancel) {
            events.push_back({QStringLiteral("start"), r, c});
            cancel = refuseStart;
        });
        QObject::connect(grid, &FlexGrid::validateEdit, [this](int r, int c, QString& text, bool& cancel) {
            events.push_back({QStringLiteral("validate"), r, c});
            cancel = text == refusedText;
        });
        QObject::connect(grid, &FlexGrid::afterEdit, [this](int r, int c) { events.push_back({QStringLiteral("after"), r, c}); });
        QObject::connect(grid, &FlexGrid::cellButtonClick, [this](int r, int c) { events.push_back({QStringLiteral("button"), r, c}); });
        form.showModeless();
    }

    // Declared before form, which takes the harness's services in its constructor and is destroyed
    // first.
    Harness harness;
    ui::Form form;
    FlexGrid* grid;
    std::vector<Event> events;
    bool refuseStart = false;
    QString refusedText = QStringLiteral("refused");
};

// Gives 0 when f raises no ControlError; other exceptions pass on to the test.
int errorNumber(const std::function<void()>& f) {
    try {
        f();
    } catch (const ui::ControlError& e) {
        return e.number();
    }
    return 0;
}

TEST_F(FlexGridTest, EqualNeighboursOfAMergedHeadingRowShowAsOneCell) {
    const QStringList headings{QStringLiteral("State"), QStringLiteral("Side"), QStringLiteral("Side"), QStringLiteral("Help"),
                               QStringLiteral("Help")};
    for (int c = 0; c < 5; ++c) {
        grid->setTextMatrix(0, c, headings[c]);
        grid->setTextMatrix(1, c, QStringLiteral("Same"));
    }
    // The equal texts in row 0 stand in columns 1 and 2 and in columns 3 and 4, which gives two
    // spans of 2. Row 1 has five equal texts but no merge mark.
    grid->setMergeRow(0, true);
    EXPECT_EQ(grid->columnSpan(0, 1), 2);
    EXPECT_EQ(grid->columnSpan(0, 3), 2);
    EXPECT_EQ(grid->columnSpan(0, 0), 1);
    EXPECT_EQ(grid->columnSpan(1, 1), 1);  // row 1 is not merged
    // A hidden column inside the heading leaves the visible part merged.
    grid->setColHidden(2, true);
    EXPECT_TRUE(grid->isColumnHidden(2));
    EXPECT_TRUE(grid->colHidden(2));
    EXPECT_EQ(grid->columnSpan(0, 1), 2);
    grid->setColHidden(2, false);
    // Writing to a merged row works the spans out again without another setMergeRow.
    grid->setTextMatrix(0, 2, QStringLiteral("Other"));
    EXPECT_EQ(grid->columnSpan(0, 1), 1);
    // Fixed cells never become current.
    input::clickCell(*grid, 0, 3);
    EXPECT_EQ(grid->row(), -1);
    input::clickCell(*grid, 3, 0);
    EXPECT_EQ(grid->row(), -1);
    input::clickCell(*grid, 3, 2);
    EXPECT_EQ(std::pair(grid->row(), grid->col()), std::pair(3, 2));
    // From row 3 the first key goes to row 2; the second would enter heading row 1 and is refused.
    QTest::keyClick(grid, Qt::Key_Up);
    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(grid->row(), 2);
}

TEST_F(FlexGridTest, AListColumnOffersItsEntriesAndTakesTheChosenOne) {
    grid->setColComboList(2, QStringLiteral("Keep|Modify|Remove"));
    EXPECT_EQ(input::cellEntries(*grid, 3, 2), (QStringList{QStringLiteral("Keep"), QStringLiteral("Modify"), QStringLiteral("Remove")}));
    EXPECT_EQ(grid->textMatrix(3, 2), QStringLiteral("r3c2"));  // left with Esc
    events.clear();
    input::chooseInCell(*grid, 3, 2, QStringLiteral("Remove"));
    EXPECT_EQ(grid->textMatrix(3, 2), QStringLiteral("Remove"));
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(events, (std::vector<Event>{{QStringLiteral("start"), 3, 2}, {QStringLiteral("validate"), 3, 2}, {QStringLiteral("after"), 3, 2}}));
    // Another column keeps a free text editor.
    input::typeIntoCell(*grid, 3, 3, QStringLiteral("typed"));
    EXPECT_EQ(grid->textMatrix(3, 3), QStringLiteral("typed"));
}

TEST_F(FlexGridTest, AnEditMaskTakesDigitsOnlyUpToItsPlaces) {
    // Characters that aren't digits are dropped without using a place: "4x2" gives "42". After
    // four digits the rest is ignored, so "123456" gives "1234".
    grid->setColEditMask(4, QStringLiteral("####"));
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {{"12", "12"}, {"123456", "1234"}, {"4x2", "42"}, {"abc", ""}, {"-7", "7"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        input::typeIntoCell(*grid, 2, 4, QString::fromLatin1(c.typed));
        EXPECT_EQ(grid->textMatrix(2, 4), QString::fromLatin1(c.stored));
    }
    // Code is not held to the mask.
    grid->setTextMatrix(2, 4, QStringLiteral("abc"));
    EXPECT_EQ(grid->textMatrix(2, 4), QStringLiteral("abc"));
}

TEST_F(FlexGridTest, ANumberFormatChangesOnlyWhatTheCellShows) {
    // Without '0' places a zero shows as nothing, and the two '#' set no limit: "1234" is shown
    // whole.
    grid->setColFormat(3, QStringLiteral("##"));
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {{"0", ""}, {"7", "7"}, {"12.5", "12"}, {"1234", "1234"}, {"-3", "-3"}, {"n/a", "n/a"}, {"", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        grid->setTextMatrix(2, 3, QString::fromLatin1(c.text));
        EXPECT_EQ(grid->displayText(2, 3), QString::fromLatin1(c.shown));
        EXPECT_EQ(grid->textMatrix(2, 3), QString::fromLatin1(c.text));
    }
    grid->setTextMatrix(1, 3, QStringLiteral("0"));
    EXPECT_EQ(grid->displayText(1, 3), QStringLiteral("0"));  // headings are never formatted
    grid->setColFormat(3, QStringLiteral("000"));
    grid->setTextMatrix(2, 3, QStringLiteral("7"));
    EXPECT_EQ(grid->displayText(2, 3), QStringLiteral("007"));
}

TEST_F(FlexGridTest, AButtonCellReportsItsButtonAndOpensNoEditor) {
    grid->setColComboList(4, QStringLiteral("..."));
    // The button reacts on the current cell only, so the cell is clicked first.
    input::clickCell(*grid, 3, 4);
    EXPECT_FALSE(grid->cellButtonRect(3, 4).isEmpty());
    EXPECT_TRUE(grid->cellButtonRect(3, 3).isEmpty());
    EXPECT_FALSE(grid->editCell());
    QTest::keyClick(grid, Qt::Key_F2);
    EXPECT_FALSE(grid->isEditing());
    input::clickCellButton(*grid, 3, 4);
    EXPECT_EQ(events, (std::vector<Event>{{QStringLiteral("button"), 3, 4}}));
    // cellButtonRect doesn't look at the editable state, so there is still a place to click; the
    // press is then reported by no signal and starts no edit.
    grid->setEditable(false);
    events.clear();
    input::clickCell(*grid, 3, 4);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->cellButtonRect(3, 4).center());
    EXPECT_TRUE(events.empty());
}

TEST_F(FlexGridTest, CancelledMovesAndEditsKeepWhatWasThere) {
    int refuseRow = -1;
    // The handler writes cancel on each move, so refuseRow can change during the test; -1 refuses
    // none.
    QObject::connect(grid, &FlexGrid::beforeRowColChange, [&](int, int, int newRow, int, bool& cancel) { cancel = newRow == refuseRow; });
    std::vector<Event> moves;
    // The old cell is packed into the name as row * 10 + column. With no current cell that is -1 *
    // 10 - 1, the "-11" expected below.
    QObject::connect(grid, &FlexGrid::afterRowColChange,
                     [&](int oldRow, int oldCol, int newRow, int newCol) { moves.push_back({QString::number(oldRow * 10 + oldCol), newRow, newCol}); });
    input::clickCell(*grid, 2, 1);
    refuseRow = 4;
    input::clickCell(*grid, 4, 1);
    grid->select(4, 3);
    EXPECT_EQ(std::pair(grid->row(), grid->col()), std::pair(2, 1));
    EXPECT_EQ(moves, (std::vector<Event>{{QStringLiteral("-11"), 2, 1}}));

    // A refused start opens nothing and ends nothing.
    refuseStart = true;
    EXPECT_EQ(input::cellEntries(*grid, 2, 1), QStringList());
    EXPECT_FALSE(grid->isEditing());
    refuseStart = false;
    // startEdit was emitted, but without an editor no afterEdit follows.
    EXPECT_EQ(events, (std::vector<Event>{{QStringLiteral("start"), 2, 1}}));

    // A refused text and an edit left with Esc keep the old text; both end the edit.
    events.clear();
    input::typeIntoCell(*grid, 2, 1, QStringLiteral("refused"));
    EXPECT_EQ(grid->textMatrix(2, 1), QStringLiteral("r2c1"));
    auto* editor = input::openCellEditor(*grid, 2, 1);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("dropped"));
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(grid->textMatrix(2, 1), QStringLiteral("r2c1"));
    // The refused text gives start, validate and after; Esc gives start and after, since the text
    // is never committed.
    EXPECT_EQ(events, (std::vector<Event>{{QStringLiteral("start"), 2, 1},
                                          {QStringLiteral("validate"), 2, 1},
                                          {QStringLiteral("after"), 2, 1},
                                          {QStringLiteral("start"), 2, 1},
                                          {QStringLiteral("after"), 2, 1}}));
}

TEST_F(FlexGridTest, FixedRowsStayInViewWhileTheOthersScroll) {
    grid->setTextMatrix(0, 1, QStringLiteral("Heading"));
    // Forty rows don't fit the form, so that selecting the last one scrolls.
    grid->setRows(40);
    grid->select(39, 1);
    ASSERT_GT(grid->verticalScrollBar()->value(), 0);
    // The headings are drawn over the top of the scrolled rows.
    const QPoint top = grid->viewport()->geometry().topLeft() + QPoint(grid->columnWidth(0) + 5, 5);
    // childAt gives the innermost widget, here the viewport of the second table, whose parent is
    // the table itself.
    QWidget* atTop = grid->childAt(top);
    ASSERT_NE(atTop, nullptr);
    auto* headings = qobject_cast<QTableView*>(atTop->parentWidget());
    ASSERT_NE(headings, nullptr);
    EXPECT_NE(headings, grid);
    EXPECT_EQ(headings->indexAt(QPoint(grid->columnWidth(0) + 5, 5)).row(), 0);
    EXPECT_EQ(headings->height(), grid->rowHeight(0) + grid->rowHeight(1));
    // Moving up to a row under them scrolls it out below them.
    for (int r = 0; r < 37; ++r)
        QTest::keyClick(grid, Qt::Key_Up);
    // 39 less 37 key presses is row 2, the first row below the headings.
    EXPECT_EQ(grid->row(), 2);
    // Row 2 must start right where the two heading rows end, not behind them.
    EXPECT_EQ(grid->rowViewportPosition(2), grid->rowHeight(0) + grid->rowHeight(1));
}

TEST_F(FlexGridTest, RowDataFollowsItsRowThroughSortingAndRemoval) {
    const QStringList names{QStringLiteral("beta"), QStringLiteral("Alpha"), QStringLiteral("alpha")};
    // Weak pointers show when the grid lets go of a row's data: the shared pointer made in the
    // loop dies with each pass, so the grid's copy alone keeps the object alive.
    std::vector<std::weak_ptr<QString>> watched;
    for (int r = 2; r < 5; ++r) {
        auto data = std::make_shared<QString>(names[r - 2]);
        watched.push_back(data);
        grid->setTextMatrix(r, 1, names[r - 2]);
        grid->setRowData(r, QVariant::fromValue(data));
    }
    grid->setTextMatrix(1, 1, QStringLiteral("zzz heading"));
    const auto dataText = [&](int r) { return *grid->rowData(r).value<std::shared_ptr<QString>>(); };

    grid->sort(1, FlexGrid::SortOrder::Ascending);
    EXPECT_EQ(grid->textMatrix(1, 1), QStringLiteral("zzz heading"));  // fixed rows stay
    for (int r = 2; r < 5; ++r)
        EXPECT_EQ(dataText(r), grid->textMatrix(r, 1));
    // "Alpha" and "alpha" compare equal and keep the order they were filled in; "beta" comes last.
    EXPECT_EQ(grid->textMatrix(2, 1), QStringLiteral("Alpha"));  // stable, letter case aside
    EXPECT_EQ(grid->textMatrix(3, 1), QStringLiteral("alpha"));
    grid->sort(1, FlexGrid::SortOrder::Descending);
    EXPECT_EQ(dataText(2), QStringLiteral("beta"));

    grid->removeItem(2);
    EXPECT_TRUE(watched[0].expired());
    EXPECT_EQ(grid->rows(), 4);
    EXPECT_EQ(dataText(2), grid->textMatrix(2, 1));
    // Four rows are left, so the new one gets number 4; the leading tab leaves its column 0 empty.
    const int added = grid->addItem(QStringLiteral("\tgamma\tx"));
    EXPECT_EQ(added, 4);
    EXPECT_EQ(grid->textMatrix(4, 2), QStringLiteral("x"));
    EXPECT_FALSE(grid->rowData(4).isValid());
    // Only the two heading rows stay, which makes row 2 and three fixed rows invalid below.
    grid->setRows(2);
    EXPECT_TRUE(watched[1].expired() && watched[2].expired());

    EXPECT_EQ(errorNumber([&] { grid->textMatrix(2, 0); }), ui::ControlError::InvalidPropertyIndex);
    EXPECT_EQ(errorNumber([&] { grid->setTextMatrix(0, 5, QString()); }), ui::ControlError::InvalidPropertyIndex);
    EXPECT_EQ(errorNumber([&] { grid->setFixedRows(3); }), ui::ControlError::InvalidPropertyValue);
}

TEST_F(FlexGridTest, BoldCellsKeepTheirMarkWithTheirRowAndDrawInBold) {
    grid->setCellFontBold(0, 1, true);  // a heading cell
    grid->setCellFontBold(3, 2, true);
    EXPECT_TRUE(grid->cellFontBold(0, 1));
    EXPECT_FALSE(grid->cellFontBold(0, 2));
    const QString boldText = grid->textMatrix(3, 2);
    grid->sort(2, FlexGrid::SortOrder::Descending);  // r4c2, r3c2, r2c2
    EXPECT_EQ(grid->textMatrix(3, 2), boldText);
    EXPECT_TRUE(grid->cellFontBold(3, 2));
    EXPECT_FALSE(grid->cellFontBold(2, 2));
    // The model's font sets the bold mark, and the rest, such as the family, comes from the grid's
    // font by resolve.
    const QFont font = grid->model()->index(3, 2).data(Qt::FontRole).value<QFont>().resolve(grid->font());
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(font.family(), grid->font().family());
    grid->setCellFontBold(3, 2, false);
    EXPECT_FALSE(grid->model()->index(3, 2).data(Qt::FontRole).isValid());
    EXPECT_EQ(errorNumber([&] { grid->setCellFontBold(5, 0, true); }), ui::ControlError::InvalidPropertyIndex);

    // The bold heading is drawn with more ink than the same text in the plain one beside it.
    grid->setTextMatrix(0, 1, QStringLiteral("Heading"));
    grid->setTextMatrix(0, 2, QStringLiteral("Heading"));
    QApplication::processEvents();
    const QImage picture = grid->grab().toImage();
    // Counts the pixels more than 64 grey levels darker than the background, which is read near
    // the cell's corner. The margins keep grid lines out. visualRect is in viewport coordinates,
    // and the picture covers the whole grid, hence the shift.
    const auto inkIn = [&](int col) {
        const QRect cell = grid->visualRect(grid->model()->index(0, col)).translated(grid->viewport()->pos());
        const QRgb background = picture.pixel(cell.left() + 2, cell.top() + 2);
        int ink = 0;
        for (int y = cell.top() + 2; y < cell.bottom() - 1; ++y)
            for (int x = cell.left() + 2; x < cell.right() - 1; ++x)
                ink += qGray(picture.pixel(x, y)) < qGray(background) - 64 ? 1 : 0;
        return ink;
    };
    EXPECT_GT(inkIn(1), inkIn(2));
}

}  // namespace
