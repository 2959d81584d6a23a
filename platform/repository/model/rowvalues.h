#pragma once

#include "repository/database/rowview.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>

namespace repository {

// Reads one row of a result column after column. NULL reads as the given fallback.
// The text with every U+001A turned back into "|" (the formatters of SQL literals write "|" so).
QString readableText(QString text);

class RowReader {
public:
    explicit RowReader(const RowView& row) : m_row(row) {}
    RowReader(const ResultSet& rows, qsizetype row) : m_own(std::in_place, rows, row), m_row(*m_own) {}
    RowReader(const RowReader&) = delete;
    RowReader& operator=(const RowReader&) = delete;

    int32_t integer(int32_t fallback = 0) { return m_row.integer(m_column++, fallback); }
    QString text() { return m_row.text(m_column++); }  // NULL reads as a null QString
    // A name or text that the system's SQL literals may have written: U+001A stands for "|".
    QString storedText() { return readableText(text()); }
    QDateTime timestamp() { return m_row.timestamp(m_column++); }
    bool isNull() const { return m_row.isNull(m_column); }
    bool readsAs(const QString& text) const { return m_row.readsAs(m_column, text); }  // the next text() would give `text`
    void skip() { ++m_column; }

private:
    std::optional<ResultSetRow> m_own;
    const RowView& m_row;
    int m_column = 0;
};

// A whole number from a value of any kind the engines return (NULL: fallback).
int32_t toInt32(const QVariant& value, int32_t fallback = 0);

}  // namespace repository
