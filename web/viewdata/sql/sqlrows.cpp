/*
 * Copies a recordset into memory and answers lookups from the copy. read first indexes the field
 * names, then takes the cells and, if there is an "ID" column, indexes the rows by it. Callers
 * turn a name into an index with column and pass that to at, with row numbers from rowsOf or from
 * counting.
 */
#include "sql/sqlrows.h"

#include "com/error.h"

namespace vlipos {

namespace {
constexpr int32_t kErrItemNotFound = 3265;
}  // namespace

SqlRows SqlRows::read(const Outside& recordset) {
    SqlRows rows;
    const Outside fields = recordset.object("Fields");
    const int32_t count = fields.get("Count").toLong();
    for (int32_t i = 0; i < count; ++i)
        rows.m_columns.insert(fields.object("Item", i).get("Name").toString().toUpper(), int(i));
    // The columns are indexed by now, so an empty result still resolves its names.
    if (recordset.get("EOF").toBool())
        return rows;
    rows.m_cells = recordset.call("GetRows", com::Variant::missing()).toArray();
    rows.m_rowCount = rows.m_cells.isDimensioned() ? int(rows.m_cells.upperBound(2) - rows.m_cells.lowerBound(2) + 1) : 0;
    const auto id = rows.m_columns.constFind(QStringLiteral("ID"));
    if (id == rows.m_columns.constEnd())
        return rows;
    for (int r = 0; r < rows.m_rowCount; ++r) {
        const com::Variant& value = rows.at(r, *id);
        // Such a row is missing from the id index but still counts as a row and can be read
        // through at.
        if (value.isNull() || value.isEmpty())
            continue;
        std::vector<int>& of = rows.m_rowsById[value.toLong()];
        // An empty list means the id is new, so this comes before the push. Ids 7, 9, 7 give the
        // order 7, 9 and rows 0 and 2 for id 7.
        if (of.empty())
            rows.m_ids.push_back(value.toLong());
        of.push_back(r);
    }
    return rows;
}

int SqlRows::column(const char16_t* name) const {
    // Compares addresses, not characters: a buffer refilled with another name would get the
    // earlier name's index.
    for (const auto& [literal, index] : m_found)
        if (literal == name)
            return index;
    const QString text = QString::fromUtf16(name);
    const auto found = m_columns.constFind(text.toUpper());
    if (found == m_columns.constEnd())
        throw com::Error(kErrItemNotFound, QStringLiteral("DataFields"),
                         QStringLiteral("Item cannot be found in the collection corresponding to the requested name: %1.").arg(text));
    m_found.emplace_back(name, *found);
    return *found;
}

const com::Variant& SqlRows::at(int row, int column) const {
    // The array's first dimension is the column, so the arguments swap places.
    return m_cells.at(int32_t(column), int32_t(row));
}

const std::vector<int>& SqlRows::rowsOf(int32_t id) const {
    // Static, so the returned reference outlives the call.
    static const std::vector<int> none;
    const auto found = m_rowsById.constFind(id);
    return found == m_rowsById.constEnd() ? none : *found;
}

}  // namespace vlipos
