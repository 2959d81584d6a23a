#pragma once

#include "repository/database/resultset.h"

#include "com/safearray.h"
#include "com/variant.h"

#include <QStringList>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <memory>
#include <span>
#include <vector>

namespace repository {

class Database;
struct TableDef;

// The rows of one statement, fetched whole at open (no cursor stays open between calls), with a
// current row. An updatable recordset writes back to its base table, the table of
// "SELECT * FROM T ...", of "SELECT T.* FROM T, U ..." or of a select of columns from one table
// (whose primary-key columns are fetched as well, hidden from the fields): AddNew and Update
// store a new row with INSERT, a changed row with UPDATE of the changed columns by primary key;
// moving off a changed row stores it. A failed store raises and drops the pending change.
//
// Errors: NoCurrentRow (3021) for a move past the end or a field read or write at BOF/EOF,
// ItemNotFound (3265) for an unknown field, NotUpdatable (3251) for a write to a read-only
// recordset or field, ValueNotStorable for a value the column cannot hold, and the engine's
// numbers for a store the database refuses.
//
// The rows are kept as the Automation values callers read (automationvalues.h), in a (column,
// row) array that GetRows of all rows hands out shared.
class Recordset {
public:
    // Runs `sql` (translated here) and fetches its rows. `updatable` asks for write-back; a
    // statement of another shape gives a read-only recordset.
    static std::unique_ptr<Recordset> open(std::shared_ptr<Database> database, const QString& sql, bool updatable,
                                           std::span<const QVariant> parameters = {});
    // A read-only recordset over rows fetched already.
    static std::unique_ptr<Recordset> fromResult(ResultSet rows);
    static std::unique_ptr<Recordset> fromResult(AutomationResultSet rows);

    ~Recordset();

    bool isUpdatable() const { return m_base != nullptr; }
    QString baseTable() const;

    bool bof() const { return rowCount() == 0 || m_position < 0; }
    bool eof() const { return rowCount() == 0 || m_position >= rowCount(); }
    qsizetype recordCount() const { return rowCount(); }
    qsizetype position() const { return m_position; }

    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();

    int fieldCount() const { return m_visibleColumns; }
    const ResultColumn& column(int index) const { return m_columns[size_t(index)]; }
    int fieldIndex(QStringView name) const;     // without case; -1 when absent
    int requireField(QStringView name) const;   // ItemNotFound when absent
    void requireField(int index) const;          // ItemNotFound when out of range

    // The current row's value of a field, as kept (cell) and in the layer's form (value).
    const com::Variant& cell(int field) const;
    QVariant value(int field) const;
    QVariant value(QStringView field) const { return value(requireField(field)); }
    void setValue(int field, const QVariant& value);
    void setValue(QStringView field, const QVariant& value) { setValue(requireField(field), value); }

    void addNew();
    void update();
    void cancelUpdate();
    bool editPending() const { return m_dirty || m_newRow; }
    // Append only: a new row is stored without being read back (it keeps the values set and the
    // defaults AddNew gave), and a stored row is forgotten when the next one is added, so that a
    // writer of many rows that never comes back to them holds one row.
    void setAppendOnly(bool appendOnly) { m_appendOnly = appendOnly; }

    // The rows from the current one to the end (at most `count`, all when negative), read as
    // (column, row): at(c, r). The recordset is left after the last row read.
    struct Rows {
        int columns = 0;
        qsizetype rows = 0;
        std::vector<QVariant> values;  // row after row
        const QVariant& at(int column, qsizetype row) const { return values[size_t(row) * size_t(columns) + size_t(column)]; }
    };
    Rows getRows(qsizetype count = -1);
    // The same as the (column, row) array GetRows answers; all rows and fields from the first
    // row share the recordset's storage (copy on write), a part is copied.
    com::SafeArray takeCells(qsizetype count = -1);

private:
    struct RowRange {
        qsizetype first = 0;
        qsizetype count = 0;
    };

    Recordset() = default;
    void keepRows(AutomationResultSet&& rows, int hiddenColumns);
    int columnCount() const { return int(m_columns.size()); }
    qsizetype rowCount() const { return m_rowCount; }
    const com::Variant& at(qsizetype row, int column) const { return m_cells.elements()[size_t(row) * m_columns.size() + size_t(column)]; }
    com::Variant* rowCells(qsizetype row) { return m_cells.elements().data() + size_t(row) * m_columns.size(); }
    void resizeRows(qsizetype rows);
    RowRange takeRows(qsizetype count);
    void requireCurrentRow() const;
    void storeIfChanged();
    // The base-table names and current values of the changed columns, each once.
    void collectChangedColumns(QStringList& names, std::vector<QVariant>& values) const;
    // The base-table columns of the changed columns of the current row, each once, and their values.
    void collectChangedBaseColumns(std::vector<int>& columns, std::vector<QVariant>& values);
    void storeNewRow();
    void storeChangedRow();
    void dropPendingChange();
    void applyReturnedRow(const AutomationResultSet& returned);

    std::shared_ptr<Database> m_database;
    std::vector<ResultColumn> m_columns;  // hidden key columns last
    com::SafeArray m_cells;               // (column, row) over all columns
    qsizetype m_rowCount = 0;
    int m_visibleColumns = 0;
    qsizetype m_position = 0;

    const TableDef* m_base = nullptr;       // null: read-only
    std::vector<int> m_baseColumn;          // result column -> base table column, -1 when none
    std::vector<int> m_keyColumns;          // result columns of the primary key
    std::vector<com::Variant> m_original;   // values of the current row before the change
    std::vector<bool> m_changed;
    std::vector<com::Variant> m_defaults;   // of a new row, per result column
    bool m_dirty = false;
    bool m_newRow = false;
    bool m_appendOnly = false;
    std::vector<int> m_insertColumns;  // base columns of the last new row stored, and its statement
    QString m_insert;
    // Kept between new rows, so that storing one allocates nothing.
    std::vector<int> m_newRowColumns;
    std::vector<QVariant> m_newRowValues;
    std::vector<bool> m_seen;
};

}  // namespace repository
