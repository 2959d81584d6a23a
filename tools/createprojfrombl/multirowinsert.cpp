/*
 * Collects rows as one flat list of values and writes them as INSERT statements with a placeholder
 * for each value. add() writes by itself when the limit is reached; the caller must finish with
 * write() for the remainder. Statement texts are kept by row count and used again.
 */
#include "multirowinsert.h"

#include <bit>
#include <stdexcept>

namespace createprojfrombl {

MultiRowInsert::MultiRowInsert(const QString& table, QStringList columns) : m_table(table), m_columns(std::move(columns)) {
    if (m_columns.isEmpty())
        throw std::invalid_argument("a multi-row insert needs columns");
    m_values.reserve(size_t(kRowsPerInsert) * size_t(m_columns.size()));
}

void MultiRowInsert::add(repository::Database& database, std::span<const QVariant> row) {
    if (qsizetype(row.size()) != m_columns.size())
        throw std::invalid_argument("a row of a multi-row insert needs one value a column");
    m_values.insert(m_values.end(), row.begin(), row.end());
    if (heldRows() >= kRowsPerInsert)
        write(database);
}

void MultiRowInsert::write(repository::Database& database) {
    // Emptied however the writes end; the storage stays for the next rows.
    struct Emptied {
        std::vector<QVariant>& values;
        ~Emptied() { values.clear(); }
    } emptied{m_values};
    const std::span<const QVariant> values(m_values);
    const size_t perRow = size_t(m_columns.size());
    size_t done = 0;
    while (done < values.size()) {
        const auto left = unsigned((values.size() - done) / perRow);
        // 100 rows go out as 64, 32 and 4. A remainder is never 0 here, as only whole rows are
        // held.
        const int rows = left >= unsigned(kRowsPerInsert) ? kRowsPerInsert : int(std::bit_floor(left));
        database.run(text(rows), values.subspan(done, size_t(rows) * perRow));
        done += size_t(rows) * perRow;
    }
}

// The reference points into the hash and may not outlive the next insert, so write() uses it at
// once.
const QString& MultiRowInsert::text(int rows) {
    auto found = m_texts.find(rows);
    if (found != m_texts.end())
        return *found;
    // Three columns give "(?, ?, ?)".
    const QString row = u'(' + QStringList(m_columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + u')';
    QString sql = QStringLiteral("INSERT INTO ") + m_table + QStringLiteral(" (") + m_columns.join(QStringLiteral(", ")) +
                  QStringLiteral(") VALUES ") + row;
    for (int r = 1; r < rows; ++r)
        sql += QStringLiteral(", ") + row;
    return *m_texts.insert(rows, sql);
}

}  // namespace createprojfrombl
