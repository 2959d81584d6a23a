#pragma once

#include "repository/database/resultset.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>

namespace repository {

// One row of a query's result as the engine holds it, read in place. Each member gives what
// the same field of a ResultSet reads as through the free functions below, without making the
// QVariant first.
class RowView {
public:
    virtual ~RowView() = default;
    virtual int columnCount() const = 0;
    virtual bool isNull(int column) const = 0;
    // A whole number (toWholeNumber); NULL or not a number: fallback.
    virtual int32_t integer(int column, int32_t fallback = 0) const = 0;
    // NULL: a null QString; any other value: its text.
    virtual QString text(int column) const = 0;
    // Whether text(column) would give `text` (a null text for NULL), without making it.
    virtual bool readsAs(int column, const QString& text) const {
        const QString own = this->text(column);
        return own.isNull() == text.isNull() && own == text;
    }
    // NULL or a text that is no date and time: an invalid QDateTime. Qt::UTC.
    virtual QDateTime timestamp(int column) const = 0;
    // The field as the layer's QVariant form (ResultSet::at) holds it.
    virtual QVariant value(int column) const = 0;
};

using RowVisitor = std::function<void(const RowView&)>;

// How a field of the layer's QVariant form reads through RowView's members.
int32_t wholeOf(const QVariant& value, int32_t fallback = 0);
QString textOf(const QVariant& value);
QDateTime timestampOf(const QVariant& value);
inline bool isNullValue(const QVariant& value) { return !value.isValid() || value.isNull(); }

// A row of a ResultSet seen as a RowView.
class ResultSetRow final : public RowView {
public:
    ResultSetRow(const ResultSet& rows, qsizetype row) : m_rows(rows), m_row(row) {}
    int columnCount() const override { return m_rows.columnCount(); }
    bool isNull(int column) const override { return isNullValue(m_rows.at(m_row, column)); }
    int32_t integer(int column, int32_t fallback) const override { return wholeOf(m_rows.at(m_row, column), fallback); }
    QString text(int column) const override { return textOf(m_rows.at(m_row, column)); }
    QDateTime timestamp(int column) const override { return timestampOf(m_rows.at(m_row, column)); }
    QVariant value(int column) const override { return m_rows.at(m_row, column); }

private:
    const ResultSet& m_rows;
    qsizetype m_row;
};

// Hands every row of `rows` to `visit`.
void visitRows(const ResultSet& rows, const RowVisitor& visit);

}  // namespace repository
