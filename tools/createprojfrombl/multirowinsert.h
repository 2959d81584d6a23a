#pragma once

#include "repository/database/database.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <span>
#include <vector>

namespace createprojfrombl {

// Rows of one table held and written together: one INSERT of bound values for up to
// kRowsPerInsert rows, so that a walk's rows do not cost an exchange with the server each.
// The rows held are written when kRowsPerInsert are held and by write(); until then nothing
// reads them (the caller writes them before it reads what they hold).
class MultiRowInsert {
public:
    static constexpr int kRowsPerInsert = 128;

    // `table` as the import names it (modWizard::Table), one column a value of each row.
    MultiRowInsert(const QString& table, QStringList columns);

    // Holds a row of one value a column; writes the rows held when they come to kRowsPerInsert.
    void add(repository::Database& database, std::span<const QVariant> row);
    // Writes the rows held: a statement of kRowsPerInsert rows, the rest in statements of
    // powers of two, so that few texts are ever prepared. Held rows are gone even when it fails.
    void write(repository::Database& database);
    qsizetype heldRows() const { return m_columns.isEmpty() ? 0 : qsizetype(m_values.size()) / m_columns.size(); }

private:
    // The insert of `rows` rows.
    const QString& text(int rows);

    QString m_table;
    QStringList m_columns;
    std::vector<QVariant> m_values;
    QHash<int, QString> m_texts;
};

}  // namespace createprojfrombl
