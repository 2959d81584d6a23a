/*
 * Sends mouse and key events to a flex grid and reports what a user could not do as a test
 * failure. The editing helpers share openQuietly, which makes a cell current and starts its edit;
 * they then work on the editor widget it returns, a line edit or a combo box.
 */
#include "ui/testing/gridinput.h"

#include "ui/flexgrid.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace ui::testing {
namespace {

// The failure is recorded here, so callers just return. The window is activated because key events
// and focus depend on it.
bool reachable(FlexGrid& grid) {
    if (!grid.isVisible() || !grid.isEnabled()) {
        ADD_FAILURE() << "The grid \"" << grid.objectName().toStdString() << "\" is hidden or disabled";
        return false;
    }
    if (!grid.window()->isActiveWindow())
        grid.window()->activateWindow();
    return true;
}

QWidget* editorAt(FlexGrid& grid, int row, int col) { return grid.indexWidget(grid.model()->index(row, col)); }

// Quiet only about a cell that opens no editor; a hidden or disabled grid still fails the test.
QWidget* openQuietly(FlexGrid& grid, int row, int col) {
    if (!reachable(grid))
        return nullptr;
    // A cell that is already current is not clicked, since that click would itself start the edit.
    if (grid.row() != row || grid.col() != col)
        clickCell(grid, row, col);
    // The position is tested again because the click may not have moved the current cell. F2 is
    // sent only if no edit is open yet.
    if (grid.row() == row && grid.col() == col && !grid.isEditing()) {
        grid.setFocus(Qt::OtherFocusReason);
        QTest::keyClick(&grid, Qt::Key_F2);
    }
    return grid.isEditing() ? editorAt(grid, row, col) : nullptr;
}

}  // namespace

void clickCell(FlexGrid& grid, int row, int col) {
    if (!reachable(grid))
        return;
    const QModelIndex index = grid.model()->index(row, col);
    // Scrolling comes first because visualRect is in viewport coordinates, and a cell out of view
    // has no point there to click.
    grid.scrollTo(index);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, grid.visualRect(index).center());
}

QWidget* openCellEditor(FlexGrid& grid, int row, int col) {
    QWidget* editor = openQuietly(grid, row, col);
    if (!editor)
        ADD_FAILURE() << "The cell (" << row << ", " << col << ") opened no editor";
    return editor;
}

void typeIntoCell(FlexGrid& grid, int row, int col, const QString& text) {
    auto* line = qobject_cast<QLineEdit*>(openCellEditor(grid, row, col));
    if (!line) {
        ADD_FAILURE() << "The cell (" << row << ", " << col << ") has no text editor";
        return;
    }
    // Selecting and deleting first means that an empty text also clears the cell.
    QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(line, Qt::Key_Delete);
    QTest::keyClicks(line, text);
    QTest::keyClick(line, Qt::Key_Return);
    // The item view commits an Enter from the event loop.
    QDeadlineTimer deadline(5000);
    // Returning before the edit has ended would let the test read the cell's old value.
    while (grid.isEditing() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (grid.isEditing())
        ADD_FAILURE() << "The edit of the cell (" << row << ", " << col << ") did not end with Enter";
}

void chooseInCell(FlexGrid& grid, int row, int col, const QString& entry) {
    auto* combo = qobject_cast<QComboBox*>(openCellEditor(grid, row, col));
    if (!combo) {
        ADD_FAILURE() << "The cell (" << row << ", " << col << ") has no list";
        return;
    }
    const int index = combo->findText(entry, Qt::MatchExactly);
    if (index < 0) {
        ADD_FAILURE() << "The list of the cell (" << row << ", " << col << ") has no entry \"" << entry.toStdString() << "\"";
        // Leaves the edit, so the failed choice does not keep an editor open for the steps that
        // follow.
        QTest::keyClick(combo, Qt::Key_Escape);
        return;
    }
    // What choosing in the drop-down list does.
    combo->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt reserves for a user's choice, so it is
    // emitted by hand.
    Q_EMIT combo->activated(index);
}

QStringList cellEntries(FlexGrid& grid, int row, int col) {
    QStringList entries;
    QWidget* editor = openQuietly(grid, row, col);
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        for (int i = 0; i < combo->count(); ++i)
            entries << combo->itemText(i);
    // Any editor is closed, also a text editor, for which the list stays empty.
    if (editor)
        QTest::keyClick(editor, Qt::Key_Escape);
    return entries;
}

void clickCellButton(FlexGrid& grid, int row, int col) {
    if (!reachable(grid))
        return;
    if (grid.row() != row || grid.col() != col)
        clickCell(grid, row, col);
    const QRect button = grid.cellButtonRect(row, col);
    // The current cell is checked as well, because the click above may not have moved to it.
    if (button.isEmpty() || grid.row() != row || grid.col() != col) {
        ADD_FAILURE() << "The cell (" << row << ", " << col << ") shows no button";
        return;
    }
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, button.center());
}

}  // namespace ui::testing
