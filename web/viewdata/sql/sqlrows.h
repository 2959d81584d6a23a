#pragma once

#include "outside/outside.h"

#include "com/variant.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <utility>
#include <vector>

namespace vlipos {

// The rows of one data-services recordset, read whole (one GetRows), with its columns found by
// name without regard to letter case and its rows indexed once by their requirement's "ID".
class SqlRows {
public:
    SqlRows() = default;
    static SqlRows read(const Outside& recordset);

    int rowCount() const { return m_rowCount; }
    // The column's index; 3265 (item not found) for a name the statement does not give. Names
    // are literals: each one is looked up once and then found again by its address.
    int column(const char16_t* name) const;
    const com::Variant& at(int row, int column) const;
    // The rows of a requirement in statement order (none when it has no row or the rows have no "ID").
    const std::vector<int>& rowsOf(int32_t id) const;
    // The requirement ids in the order of their first rows.
    const std::vector<int32_t>& ids() const { return m_ids; }

private:
    QHash<QString, int> m_columns;  // upper-case name -> index
    com::SafeArray m_cells;         // (column, row)
    int m_rowCount = 0;
    QHash<int32_t, std::vector<int>> m_rowsById;
    mutable std::vector<std::pair<const char16_t*, int>> m_found;
    std::vector<int32_t> m_ids;
};

}  // namespace vlipos
