#pragma once

#include "repository/database/schema.h"

#include "com/variant.h"

#include <QString>
#include <QVariant>

#include <iterator>
#include <vector>

namespace repository {

// Values in the layer are QVariants with these meanings: invalid = SQL NULL; int = a whole
// number within 32 bits (Long); double = a real number or a whole number beyond 32 bits;
// QString = text; QDateTime (Qt::UTC, standing for a wall-clock time without zone) = date and
// time; QByteArray = bytes; bool only where an engine computes a truth value. Recordsets keep
// their rows as the com::Variants Automation callers get (automationvalues.h), read so from the
// engine, so each value is made once.

struct ResultColumn {
    QString name;  // the label the engine reports (PostgreSQL folds unquoted labels to lower case)
    ColumnType type = ColumnType::Unknown;
};

// All rows of one statement, fetched at once, row by row.
template <class Value>
class BasicResultSet {
public:
    std::vector<ResultColumn> columns;
    std::vector<Value> values;  // rowCount() * columnCount(), row-major
    qint64 rowsAffected = -1;   // for INSERT, UPDATE and DELETE; -1 otherwise

    int columnCount() const { return int(columns.size()); }
    qsizetype rowCount() const { return columns.empty() ? 0 : qsizetype(values.size()) / qsizetype(columns.size()); }
    const Value& at(qsizetype row, int column) const { return values[size_t(row) * columns.size() + size_t(column)]; }
    Value& at(qsizetype row, int column) { return values[size_t(row) * columns.size() + size_t(column)]; }
    bool hasColumns() const { return !columns.empty(); }

    // Appends the rows of a result of the same statement (key-list runs).
    void append(BasicResultSet&& more) {
        if (columns.empty()) {
            *this = std::move(more);
            return;
        }
        if (more.columns.size() != columns.size())
            return;
        values.insert(values.end(), std::make_move_iterator(more.values.begin()), std::make_move_iterator(more.values.end()));
        if (more.rowsAffected >= 0)
            rowsAffected = (rowsAffected < 0 ? 0 : rowsAffected) + more.rowsAffected;
    }
};

using ResultSet = BasicResultSet<QVariant>;
// The same rows in the form recordsets keep them.
using AutomationResultSet = BasicResultSet<com::Variant>;

}  // namespace repository
