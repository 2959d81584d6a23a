#pragma once

#include <QPersistentModelIndex>
#include <QSet>
#include <QTableView>
#include <QVariant>

namespace ui {

class FlexGridDelegate;
class FlexGridModel;

// A flex grid: rows and columns of cell texts, the first rows and columns
// fixed (heading cells, never current, never edited), one data item per row
// that follows its row through sorting and removal, per-column editors (a
// drop-down list given as "a|b|c", a button cell given as "...", a text edit
// mask "####"), per-column number formats ("##"), hidden columns and heading
// rows whose equal neighbouring cells merge.
//
// The fixed rows stay in view while the other rows scroll under them.
//
// Rows and columns are numbered from 0, fixed ones included. A cell outside
// the grid raises 381.
//
// Events: beforeRowColChange may cancel a move of the current cell (by the
// user or by code); afterRowColChange follows a move. startEdit may cancel an
// edit; validateEdit sees the new text and may cancel it (the cell keeps its
// old text); afterEdit follows every edit that started, kept, cancelled or
// refused. cellButtonClick is a click on the button of a "..." cell.
class FlexGrid : public QTableView {
    Q_OBJECT
    Q_CLASSINFO("VbType", "VSFlexGrid")
public:
    enum class SortOrder { Ascending, Descending };

    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    // Size. Fewer rows drop the last rows with their data; new rows are empty.
    int rows() const;
    void setRows(int rows);
    int cols() const;
    void setCols(int cols);
    int fixedRows() const { return m_fixedRows; }
    void setFixedRows(int rows);
    int fixedCols() const { return m_fixedCols; }
    void setFixedCols(int cols);

    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    // The text as the cell shows it (its column's number format applied).
    QString displayText(int row, int col) const;
    // A cell's text in bold (fixed cells included); the mark follows its row.
    bool cellFontBold(int row, int col) const;
    void setCellFontBold(int row, int col, bool bold);
    QVariant rowData(int row) const;
    void setRowData(int row, const QVariant& data);

    // A row at `index` (-1: at the end) with the tab-separated texts of its cells.
    int addItem(const QString& tabbedTexts = QString(), int index = -1);
    void removeItem(int row);
    // Stable sort of the rows below the fixed ones by a column's text, letter case aside.
    void sort(int col, SortOrder order);

    // The column's editor: "" free text, "..." a cell button, else the entries of a
    // drop-down list joined by "|".
    QString colComboList(int col) const;
    void setColComboList(int col, const QString& list);
    // '#' takes one digit (or none); any other character stands for itself.
    QString colEditMask(int col) const;
    void setColEditMask(int col, const QString& mask);
    // Number format of '#' and '0' places for the non-fixed cells of a column: a
    // numeric text shows rounded to a whole number, padded to the count of '0'
    // places, a zero without '0' places as nothing; other texts as they are.
    QString colFormat(int col) const;
    void setColFormat(int col, const QString& format);
    bool colHidden(int col) const;
    void setColHidden(int col, bool hidden);
    // Widths in twips.
    double colWidth(int col) const;
    void setColWidth(int col, double twips);
    // Fits the columns from..to to their contents.
    void autoSize(int fromCol, int toCol);

    // The cells of a merged row with equal texts side by side show as one.
    bool mergeRow(int row) const;
    void setMergeRow(int row, bool merge);

    // Whether the user may edit the non-fixed cells.
    bool isEditable() const { return m_editable; }
    void setEditable(bool editable);

    // The current cell; -1 when there is none. select moves it as a user would
    // (beforeRowColChange may refuse).
    int row() const;
    int col() const;
    void select(int row, int col);
    // Starts an edit of the current cell as a user would (startEdit may refuse);
    // false when no editor opened.
    bool editCell();
    bool isEditing() const { return m_editing.isValid(); }
    // Where the button of a "..." cell lies (in viewport pixels); empty for other cells.
    QRect cellButtonRect(int row, int col) const;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

Q_SIGNALS:
    void beforeRowColChange(int oldRow, int oldCol, int newRow, int newCol, bool& cancel);
    void afterRowColChange(int oldRow, int oldCol, int newRow, int newCol);
    void startEdit(int row, int col, bool& cancel);
    void validateEdit(int row, int col, QString& text, bool& cancel);
    void afterEdit(int row, int col);
    void cellButtonClick(int row, int col);

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    friend class FlexGridSelection;
    bool mayBecomeCurrent(const QModelIndex& index);
    void commitEdit(const QModelIndex& index, const QString& text);
    void checkCell(int row, int col) const;
    void checkCol(int col) const;
    void checkRow(int row) const;
    void updateSpans();
    void applyColumnLayout();
    // The fixed rows drawn again over the top of the viewport, so that they stay in view.
    void syncHeadings();
    // The heading rows scrolled to the rows' horizontal pixel offset.
    void alignHeadings();
    int headingsHeight() const;

    FlexGridModel* m_model;
    FlexGridDelegate* m_delegate;
    QTableView* m_headings = nullptr;
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    bool m_editable = true;
    QPersistentModelIndex m_editing;
    QSet<int> m_mergedRows;
};

}  // namespace ui
