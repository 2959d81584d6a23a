#pragma once

#include "repository/database/resultset.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <cstdint>

namespace repository {

// Reads one row of a result column after column. NULL reads as the given fallback.
class RowReader {
public:
    RowReader(const ResultSet& result, qsizetype row) : m_result(result), m_row(row) {}

    const QVariant& next() { return m_result.at(m_row, m_column++); }
    int32_t integer(int32_t fallback = 0);
    double real(double fallback = 0);
    QString text();  // NULL reads as a null QString
    QDateTime timestamp();
    bool isNull() const { return !m_result.at(m_row, m_column).isValid() || m_result.at(m_row, m_column).isNull(); }
    void skip() { ++m_column; }

private:
    const ResultSet& m_result;
    qsizetype m_row;
    int m_column = 0;
};

// A whole number from a value of any kind the engines return (NULL: fallback).
int32_t toInt32(const QVariant& value, int32_t fallback = 0);

}  // namespace repository
