#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace ui {
class FlexGrid;
}

namespace ui::testing {

// A user's input on a flex grid, with real mouse and key events. A grid the
// user cannot reach (hidden, disabled) or a cell that opens no editor fails
// the test.

// Clicks the middle of a cell (a click on the current cell starts its edit).
void clickCell(FlexGrid& grid, int row, int col);
// Makes the cell current and starts its edit (F2); the editor, or nullptr.
QWidget* openCellEditor(FlexGrid& grid, int row, int col);
// Types the text over the cell's text and presses Enter.
void typeIntoCell(FlexGrid& grid, int row, int col, const QString& text);
// Chooses an entry of the cell's drop-down list.
void chooseInCell(FlexGrid& grid, int row, int col, const QString& entry);
// The entries the cell's drop-down list offers; the edit is left with Esc.
// Empty when no editor opened (no failure: a refused edit is what some tests look for).
QStringList cellEntries(FlexGrid& grid, int row, int col);
// Clicks the button of a "..." cell.
void clickCellButton(FlexGrid& grid, int row, int col);

}  // namespace ui::testing
