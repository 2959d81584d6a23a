#pragma once

#include <QAbstractTableModel>
#include <QFont>
#include <QSet>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace ui {

// The cells (texts and bold marks), row data and column settings of a flex grid. Cells of the
// fixed rows and columns are enabled only; the others are selectable and,
// while the grid is editable, editable.
class FlexGridModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int FixedRole = Qt::UserRole + 1;

    struct Column {
        QString comboList;
        QString editMask;
        QString format;
        bool hidden = false;
    };

    explicit FlexGridModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void resize(int rows, int cols);
    void setFixed(int rows, int cols);
    void setEditable(bool editable) { m_editable = editable; }
    bool isFixed(int row, int col) const { return row < m_fixedRows || col < m_fixedCols; }

    QString text(int row, int col) const;
    void setText(int row, int col, const QString& text);
    QString displayText(int row, int col) const;
    bool isBold(int row, int col) const { return m_rows[size_t(row)].boldColumns.contains(col); }
    void setBold(int row, int col, bool bold);
    const QVariant& rowData(int row) const { return m_rows[size_t(row)].data; }
    void setRowData(int row, const QVariant& data) { m_rows[size_t(row)].data = data; }
    const Column& column(int col) const { return m_columns[size_t(col)]; }
    Column& mutableColumn(int col) { return m_columns[size_t(col)]; }

    void insertRowAt(int index, const QStringList& texts);
    void removeRowAt(int index);
    // Stable, letter case aside; the rows from `first` on.
    void sortRows(int first, int col, bool descending);

private:
    struct Row {
        QStringList cells;
        QVariant data;
        QSet<int> boldColumns;
    };

    std::vector<Row> m_rows;
    std::vector<Column> m_columns;
    int m_fixedRows = 0;
    int m_fixedCols = 0;
    bool m_editable = true;
};

// A font that only sets the weight: bold over whatever font the grid has.
QFont boldFont();

// A numeric text in a format of '#' and '0' places (see FlexGrid::setColFormat);
// any other text as it is.
QString formatWholeNumber(const QString& text, const QString& format);

}  // namespace ui
