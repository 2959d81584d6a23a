/*
 * Runs a select and keeps its whole result in one array of cells, which a cursor walks and through
 * which rows can be edited. For an updatable recordset, opening works out from the SQL text which
 * single table the rows belong to and how their primary key can be found; without such a table,
 * edits are refused. An edit changes the cells in place and stays pending until the cursor moves,
 * rows are fetched, a row is added or an update is asked for; it is then written as one INSERT or
 * UPDATE. A failed write or a cancel takes the pending edit back out of the cells, so the array
 * and the pending flags must change together.
 */
#include "repository/database/recordset.h"

#include "repository/database/automationvalues.h"
#include "repository/database/database.h"
#include "repository/database/errors.h"
#include "repository/database/schema.h"
#include "repository/database/sqllexer_p.h"
#include "repository/database/valueconversion.h"

#include <QSet>

#include <optional>

namespace repository {
namespace {

using detail::Token;
using detail::TokenKind;

// The base table of a statement whose rows can be written back, and where hidden key columns
// go for a select of columns.
struct WriteTarget {
    const TableDef* table = nullptr;
    bool columnList = false;
    // Character offset of the outer FROM in the very text that was analysed; it is of no use once
    // that text has been edited in front of it.
    qsizetype fromPosition = -1;
};

// Works on tokens alone, without a full parse, and returns nothing whenever a result row cannot be
// tied to one row of one known table. The caller then still gets its rows, but read-only.
std::optional<WriteTarget> findWriteTarget(QStringView sql) {
    struct Sig {
        const Token* token;
        int depth;
    };
    // The entries of sig point into this vector, so it has to stay alive and unchanged for the
    // rest of the function.
    const std::vector<Token> tokens = detail::tokenize(sql);
    std::vector<Sig> sig;
    int depth = 0;
    for (const Token& t : tokens) {
        if (t.kind == TokenKind::Space || t.kind == TokenKind::Comment)
            continue;
        // The depth drops before a closing parenthesis is recorded and rises after an opening one,
        // so both carry the depth outside them. In "SELECT COUNT(*) FROM T" only the inner star
        // has depth 1, and FROM has depth 0.
        const QStringView text = sql.mid(t.begin, t.length);
        if (t.kind == TokenKind::Symbol && text == QLatin1Char(')'))
            --depth;
        sig.push_back({&t, depth});
        if (t.kind == TokenKind::Symbol && text == QLatin1Char('('))
            ++depth;
    }
    auto text = [&](size_t i) { return sql.mid(sig[i].token->begin, sig[i].token->length); };
    // Both helpers check the index, so callers may look at i + 1 or beyond without testing for the
    // end of the statement.
    auto word = [&](size_t i, const char* w) {
        return i < sig.size() && sig[i].token->kind == TokenKind::Word && text(i).compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    };
    auto symbol = [&](size_t i, char c) {
        return i < sig.size() && sig[i].token->kind == TokenKind::Symbol && text(i) == QLatin1Char(c);
    };

    // With DISTINCT one result row can stand for several table rows, so there is no single row to
    // write back to.
    if (!word(0, "SELECT") || word(1, "DISTINCT"))
        return std::nullopt;
    size_t from = 1;
    // The depth test passes over the FROM of a subselect in the column list: in "SELECT (SELECT
    // MAX(X) FROM A) FROM B" the second FROM is the one found.
    while (from < sig.size() && !(sig[from].depth == 0 && word(from, "FROM")))
        ++from;
    if (from >= sig.size())
        return std::nullopt;
    // Grouped rows and combined selects do not map to single table rows. The same words inside
    // parentheses belong to a subselect and do no harm.
    for (size_t i = from; i < sig.size(); ++i)
        if (sig[i].depth == 0 && (word(i, "GROUP") || word(i, "HAVING") || word(i, "UNION") || word(i, "INTERSECT") ||
                                  word(i, "EXCEPT")))
            return std::nullopt;

    enum class Shape { Star, QualifiedStar, Columns } shape = Shape::Columns;
    QString qualifier;
    // The token count before FROM proves that the star stands alone: "SELECT * FROM" puts FROM at
    // index 2, "SELECT u.* FROM" at index 4. Anything longer, such as "SELECT *, 1 FROM", counts
    // as a column list.
    if (from == 2 && symbol(1, '*'))
        shape = Shape::Star;
    else if (from == 4 && sig[1].token->kind == TokenKind::Word && symbol(2, '.') && symbol(3, '*')) {
        shape = Shape::QualifiedStar;
        qualifier = text(1).toString();
    }

    // Words that can follow a table name without being its alias. Without this list, "FROM T
    // WHERE" would give T the alias WHERE.
    static const QSet<QString> keywords = {
        QStringLiteral("JOIN"), QStringLiteral("INNER"), QStringLiteral("LEFT"), QStringLiteral("RIGHT"), QStringLiteral("FULL"),
        QStringLiteral("OUTER"), QStringLiteral("CROSS"), QStringLiteral("ON"), QStringLiteral("AS"), QStringLiteral("AND"),
        QStringLiteral("OR"), QStringLiteral("NOT"), QStringLiteral("NATURAL"), QStringLiteral("USING"), QStringLiteral("WHERE"),
        QStringLiteral("ORDER"), QStringLiteral("LIMIT"), QStringLiteral("FOR"), QStringLiteral("GROUP")};
    auto isName = [&](size_t i) {
        return i < sig.size() && sig[i].token->kind == TokenKind::Word && !keywords.contains(text(i).toString().toUpper());
    };
    struct Item {
        QString table, alias;
    };
    std::vector<Item> items;
    bool several = false;
    for (size_t i = from + 1; i < sig.size(); ++i) {
        if (sig[i].depth == 0 && (word(i, "WHERE") || word(i, "ORDER") || word(i, "LIMIT") || word(i, "FOR")))
            break;
        if ((symbol(i, ',') && sig[i].depth == 0) || word(i, "JOIN"))
            several = true;
        // A table name can only come right after FROM, a comma, JOIN or an opening parenthesis. A
        // name followed by a dot is a column reference: "A x JOIN B y ON (x.ID = y.ID)" yields A
        // with alias x and B with alias y, while the x after the parenthesis is skipped.
        const bool startsItem = i == from + 1 || symbol(i - 1, ',') || word(i - 1, "JOIN") || symbol(i - 1, '(');
        if (!startsItem || !isName(i) || symbol(i + 1, '.'))
            continue;
        Item item{text(i).toString(), QString()};
        size_t a = i + 1;
        if (word(a, "AS"))
            ++a;
        if (isName(a) && !symbol(a + 1, '.'))
            item.alias = text(a).toString();
        items.push_back(item);
    }
    if (items.empty())
        return std::nullopt;

    QString table;
    // A qualified star names its table even in a join, by alias or by table name. The other two
    // shapes are accepted only when a single table is read, since nothing else tells whose columns
    // they are.
    if (shape == Shape::QualifiedStar) {
        for (const Item& item : items)
            if (item.alias.compare(qualifier, Qt::CaseInsensitive) == 0 || item.table.compare(qualifier, Qt::CaseInsensitive) == 0)
                table = item.table;
    } else if (!several) {
        table = items.front().table;
    }
    const TableDef* def = table.isEmpty() ? nullptr : schema::findTable(table);
    if (!def || def->name == QLatin1String("VLSCHEMA"))
        return std::nullopt;
    return WriteTarget{def, shape == Shape::Columns, sig[from].token->begin};
}

// Turns the default text of the schema into a value: empty gives a null, "0" gives the integer 0,
// or 0.0 for a Double column, and text that is not a whole number is returned as it stands.
QVariant defaultValue(const ColumnDef& column) {
    if (column.defaultValue.isEmpty())
        return QVariant();
    bool ok = false;
    const int whole = column.defaultValue.toInt(&ok);
    if (ok)
        return column.type == ColumnType::Double ? QVariant(double(whole)) : QVariant(whole);
    return QVariant(column.defaultValue);
}

}  // namespace

std::unique_ptr<Recordset> Recordset::open(std::shared_ptr<Database> database, const QString& sql, bool updatable,
                                           std::span<const QVariant> parameters) {
    std::unique_ptr<Recordset> rs(new Recordset());
    // No base table is set on this path, so setValue and addNew refuse to work on the result.
    if (!updatable) {
        rs->keepRows(database->runForAutomation(sql, parameters), 0);
        rs->m_database = std::move(database);
        return rs;
    }
    // The translated text is both analysed and run, because the offset of FROM is valid only in
    // the text it was measured in.
    QString translated = database->translate(sql);
    std::optional<WriteTarget> target = findWriteTarget(translated);
    int hidden = 0;
    // A column list may lack the key that is needed to find a row again, so the key columns are
    // appended as hidden ones: "SELECT NAME FROM T" with key ID becomes "SELECT NAME , ID FROM T".
    // If the table has no key, the recordset becomes read-only.
    if (target && target->columnList) {
        if (target->table->primaryKey.isEmpty()) {
            target.reset();
        } else {
            QString extra;
            for (const QString& key : target->table->primaryKey)
                extra += QStringLiteral(", ") + key;
            translated.insert(target->fromPosition, extra + QLatin1Char(' '));
            hidden = int(target->table->primaryKey.size());
        }
    }
    rs->keepRows(database->runTranslatedForAutomation(translated, parameters), hidden);
    rs->m_database = std::move(database);
    if (target) {
        rs->m_base = target->table;
        const int columns = rs->columnCount();
        rs->m_baseColumn.assign(size_t(columns), -1);
        // Result columns are tied to table columns by name; -1 marks one that has no counterpart
        // in the table and therefore cannot be written.
        for (int c = 0; c < columns; ++c)
            rs->m_baseColumn[size_t(c)] = rs->m_base->columnIndex(rs->m_columns[size_t(c)].name);
        // When hidden keys were added, the search starts behind the visible columns, so a visible
        // column that merely bears the key's name is not taken for it. If one part of the key is
        // missing, the whole list is cleared, because a partial key could match several rows;
        // existing rows then cannot be changed, though new ones can be added.
        for (const QString& key : rs->m_base->primaryKey) {
            int found = -1;
            for (int c = hidden ? rs->m_visibleColumns : 0; c < columns && found < 0; ++c)
                if (rs->m_columns[size_t(c)].name.compare(key, Qt::CaseInsensitive) == 0)
                    found = c;
            if (found < 0) {
                rs->m_keyColumns.clear();
                break;
            }
            rs->m_keyColumns.push_back(found);
        }
        for (int c = 0; c < columns; ++c)
            if (rs->m_baseColumn[size_t(c)] >= 0 && rs->m_columns[size_t(c)].type == ColumnType::Unknown)
                rs->m_columns[size_t(c)].type = rs->m_base->columns[size_t(rs->m_baseColumn[size_t(c)])].type;
        // One entry per result column, hidden ones included, so that addNew can copy the list over
        // a row cell by cell.
        rs->m_defaults.reserve(size_t(columns));
        for (int c = 0; c < columns; ++c) {
            const int b = rs->m_baseColumn[size_t(c)];
            rs->m_defaults.push_back(toComVariant(b >= 0 ? defaultValue(rs->m_base->columns[size_t(b)]) : QVariant()));
        }
    }
    return rs;
}

// Converts each cell and hands over to the other overload, which sets neither a database nor a
// base table; the rows can be read but not edited.
std::unique_ptr<Recordset> Recordset::fromResult(ResultSet rows) {
    AutomationResultSet cells;
    cells.columns = std::move(rows.columns);
    cells.values.reserve(rows.values.size());
    for (const QVariant& value : rows.values)
        cells.values.push_back(toComVariant(value));
    return fromResult(std::move(cells));
}

std::unique_ptr<Recordset> Recordset::fromResult(AutomationResultSet rows) {
    std::unique_ptr<Recordset> rs(new Recordset());
    rs->keepRows(std::move(rows), 0);
    return rs;
}

// Takes over the cells of a result. The hidden columns are the last ones of each row, so the
// visible ones are simply those with an index below m_visibleColumns.
void Recordset::keepRows(AutomationResultSet&& rows, int hiddenColumns) {
    // Read before the columns are moved out of the result.
    const qsizetype count = rows.rowCount();
    m_columns = std::move(rows.columns);
    m_visibleColumns = columnCount() - hiddenColumns;
    m_cells = com::SafeArray::table(columnCount(), int32_t(count), std::move(rows.values));
    m_rowCount = m_columns.empty() ? 0 : count;
}

// Changes only the second dimension, the rows, and keeps the cells of those that remain. For 3
// columns and 5 rows the bounds are 0 to 2 and 0 to 4. Pointers into the cells must be fetched
// again afterwards.
void Recordset::resizeRows(qsizetype rows) {
    m_cells.redimPreserve({com::Bounds{0, columnCount() - 1}, com::Bounds{0, int32_t(rows) - 1}});
    m_rowCount = m_columns.empty() ? 0 : rows;
}

Recordset::~Recordset() = default;

QString Recordset::baseTable() const { return m_base ? m_base->name : QString(); }

void Recordset::requireCurrentRow() const {
    if (bof() || eof())
        throw DbError(dberr::NoCurrentRow, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
}

// Like the other moves, stores the pending edit first, while m_position still names the edited
// row. If that fails, the exception leaves before the cursor is moved to its target.
void Recordset::moveFirst() {
    storeIfChanged();
    if (rowCount() == 0)
        throw DbError(dberr::NoCurrentRow, QStringLiteral("The recordset has no rows."));
    m_position = 0;
}

void Recordset::moveLast() {
    storeIfChanged();
    if (rowCount() == 0)
        throw DbError(dberr::NoCurrentRow, QStringLiteral("The recordset has no rows."));
    m_position = rowCount() - 1;
}

void Recordset::moveNext() {
    storeIfChanged();
    if (eof())
        throw DbError(dberr::NoCurrentRow, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    // From the last row this goes one past the end, which is allowed; only a further call throws.
    ++m_position;
}

void Recordset::movePrevious() {
    storeIfChanged();
    if (bof())
        throw DbError(dberr::NoCurrentRow, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    --m_position;
}

namespace {

// Whether two names of the same length are equal without case; ASCII letters are folded here,
// anything else by the full comparison.
bool sameNameWithoutCase(QStringView a, QStringView b) {
    // The bit in which ASCII upper and lower case differ: 'A' is 0x41 and 'a' is 0x61.
    constexpr char16_t kCaseBit = 0x20;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x == y)
            continue;
        if (x >= 0x80 || y >= 0x80)
            return a.compare(b, Qt::CaseInsensitive) == 0;
        // Setting the bit also makes some other pairs equal, '[' (0x5B) and '{' (0x7B) for
        // instance, hence the check that the result is a letter.
        const char16_t lower = x | kCaseBit;
        if (lower != (y | kCaseBit) || lower < u'a' || lower > u'z')
            return false;
    }
    return true;
}

}  // namespace

// Returns -1 when no visible column matches. Hidden key columns are not found by name, and of
// several columns with the same name the first one counts.
int Recordset::fieldIndex(QStringView name) const {
    // Names equal without case have the same length (case is folded unit by unit).
    for (int c = 0; c < m_visibleColumns; ++c) {
        const QString& column = m_columns[size_t(c)].name;
        if (column.size() == name.size() && sameNameWithoutCase(column, name))
            return c;
    }
    return -1;
}

int Recordset::requireField(QStringView name) const {
    const int index = fieldIndex(name);
    if (index < 0)
        throw DbError(dberr::ItemNotFound,
                      QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal: %1.").arg(name));
    return index;
}

void Recordset::requireField(int index) const {
    if (index < 0 || index >= m_visibleColumns)
        throw DbError(dberr::ItemNotFound,
                      QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal: %1.").arg(index));
}

// Returns a reference into the kept cells, so it must not be held across calls that add or drop
// rows.
const com::Variant& Recordset::cell(int field) const {
    requireField(field);
    requireCurrentRow();
    return at(m_position, field);
}

QVariant Recordset::value(int field) const { return toDbValue(cell(field)); }

void Recordset::setValue(int field, const QVariant& value) {
    requireField(field);
    requireCurrentRow();
    if (!m_base)
        throw DbError(dberr::NotUpdatable, QStringLiteral("The recordset cannot be updated."));
    const int baseColumn = m_baseColumn[size_t(field)];
    if (baseColumn < 0)
        throw DbError(dberr::NotUpdatable, QStringLiteral("The field \"%1\" cannot be updated.").arg(m_columns[size_t(field)].name));
    // An UPDATE finds its row by the key, so a stored row needs one; a new row is inserted and
    // does not.
    if (!m_newRow && m_keyColumns.empty())
        throw DbError(dberr::NotUpdatable,
                      QStringLiteral("Rows of %1 cannot be changed once stored: the table has no primary key.").arg(m_base->name));
    // Converted before anything is recorded, so a value that cannot be converted leaves the row
    // and the pending state as they were.
    com::Variant stored = toComVariant(toColumnValue(value, m_base->columns[size_t(baseColumn)].type));
    // Only the first change to a stored row takes the copy. It covers hidden columns too, as it
    // serves both to undo the edit and to supply the old key for the UPDATE. A new row needs no
    // copy, because undoing it removes the row.
    if (!m_dirty && !m_newRow) {
        const int columns = columnCount();
        const com::Variant* row = &at(m_position, 0);
        m_original.assign(row, row + columns);
        m_changed.assign(size_t(columns), false);
        m_dirty = true;
    }
    rowCells(m_position)[field] = std::move(stored);
    m_changed[size_t(field)] = true;
}

void Recordset::addNew() {
    if (!m_base)
        throw DbError(dberr::NotUpdatable, QStringLiteral("The recordset cannot be updated."));
    // Must run before the array grows: it stores the previous row, and if that fails it takes that
    // row's edit back and throws.
    storeIfChanged();
    const int columns = columnCount();
    // Append only: the one row kept is taken for the new one.
    if (!m_appendOnly || rowCount() != 1)
        resizeRows(m_appendOnly ? 1 : rowCount() + 1);
    // The defaults are only shown in the cells. With no column marked as changed they are left out
    // of the INSERT, and the database fills in its own.
    std::copy(m_defaults.begin(), m_defaults.end(), rowCells(rowCount() - 1));
    m_original.clear();
    m_changed.assign(size_t(columns), false);
    m_position = rowCount() - 1;
    m_newRow = true;
    m_dirty = false;
}

void Recordset::update() { storeIfChanged(); }

void Recordset::cancelUpdate() { dropPendingChange(); }

// At most one of the two flags is set, since setValue does not mark a new row as dirty. A new row
// is inserted even if no field was set, so merely moving away after addNew stores it.
void Recordset::storeIfChanged() {
    if (m_newRow)
        storeNewRow();
    else if (m_dirty)
        storeChangedRow();
}

// Gathers the edited cells of the current row as column names and values in matching order. Two
// result columns can map to the same table column, such as a visible and a hidden ID; the first
// changed one is used, so that no column is assigned twice.
void Recordset::collectChangedColumns(QStringList& names, std::vector<QVariant>& values) const {
    std::vector<bool> seen(m_base->columns.size(), false);
    for (int c = 0; c < columnCount(); ++c) {
        const int b = m_baseColumn[size_t(c)];
        if (!m_changed[size_t(c)] || b < 0 || seen[size_t(b)])
            continue;
        seen[size_t(b)] = true;
        names.append(m_base->columns[size_t(b)].name);
        values.push_back(toDbValue(at(m_position, c)));
    }
}

// The same selection as collectChangedColumns, but it yields column indexes, which are cheap to
// compare with those of the previous insert, and it refills the caller's vectors instead of making
// new ones.
void Recordset::collectChangedBaseColumns(std::vector<int>& columns, std::vector<QVariant>& values) {
    columns.clear();
    values.clear();
    m_seen.assign(m_base->columns.size(), false);
    for (int c = 0; c < columnCount(); ++c) {
        const int b = m_baseColumn[size_t(c)];
        if (!m_changed[size_t(c)] || b < 0 || m_seen[size_t(b)])
            continue;
        m_seen[size_t(b)] = true;
        columns.push_back(b);
        values.push_back(toDbValue(at(m_position, c)));
    }
}

void Recordset::storeNewRow() {
    collectChangedBaseColumns(m_newRowColumns, m_newRowValues);
    // Rows added one after another mostly set the same columns: their statement is made once.
    if (m_insert.isEmpty() || m_newRowColumns != m_insertColumns) {
        if (m_newRowColumns.empty()) {
            m_insert = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(m_base->name);
        } else {
            QStringList names;
            for (const int b : m_newRowColumns)
                names.append(m_base->columns[size_t(b)].name);
            m_insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(m_base->name, names.join(QStringLiteral(", ")),
                                QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
        }
        m_insertColumns = m_newRowColumns;
    }
    const QString& sql = m_insert;
    const std::vector<QVariant>& values = m_newRowValues;
    try {
        // Append-only rows are not read back, so values the database generates do not appear in
        // their cells. Otherwise RETURNING * brings the stored row into the array.
        if (m_appendOnly)
            m_database->runTranslated(sql, values);
        else
            applyReturnedRow(m_database->runTranslatedForAutomation(sql + QStringLiteral(" RETURNING *"), values));
    } catch (const DbError&) {
        dropPendingChange();
        throw;
    }
    m_newRow = false;
    m_dirty = false;
}

// Writes the edited columns and finds the row by its key. The values must follow the order of the
// placeholders: first those of SET, then those of WHERE.
void Recordset::storeChangedRow() {
    QStringList assignments;
    std::vector<QVariant> values;
    collectChangedColumns(assignments, values);
    for (QString& assignment : assignments)
        assignment += QStringLiteral(" = ?");
    QStringList conditions;
    for (int k : m_keyColumns) {
        conditions.append(m_base->columns[size_t(m_baseColumn[size_t(k)])].name + QStringLiteral(" = ?"));
        // The old key is used because the key itself may have been edited: changing ID from 1 to 7
        // runs "SET ID = ? WHERE ID = ?" with 7 and 1.
        values.push_back(toDbValue(m_original[size_t(k)]));
    }
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 RETURNING *")
                            .arg(m_base->name, assignments.join(QStringLiteral(", ")), conditions.join(QStringLiteral(" AND ")));
    try {
        const AutomationResultSet returned = m_database->runTranslatedForAutomation(sql, values);
        // Thrown inside the try block so that a row that has vanished is handled like any failed
        // write: the cells get their old values back before the error goes on.
        if (returned.rowCount() == 0)
            throw DbError(dberr::Unspecified, QStringLiteral("The row to update no longer exists in %1.").arg(m_base->name));
        applyReturnedRow(returned);
    } catch (const DbError&) {
        dropPendingChange();
        throw;
    }
    m_dirty = false;
}

// Matches columns by name, because RETURNING * lists the table's columns and not those of the
// select. Result columns without a table column keep their value.
void Recordset::applyReturnedRow(const AutomationResultSet& returned) {
    if (returned.rowCount() == 0)
        return;
    com::Variant* row = rowCells(m_position);
    for (int c = 0; c < columnCount(); ++c) {
        if (m_baseColumn[size_t(c)] < 0)
            continue;
        const QString& name = m_columns[size_t(c)].name;
        for (int r = 0; r < returned.columnCount(); ++r) {
            if (returned.columns[size_t(r)].name.compare(name, Qt::CaseInsensitive) == 0) {
                row[c] = returned.at(0, r);
                break;
            }
        }
    }
}

// Undoes the pending edit in the cells without touching the database, and does nothing when there
// is none. Dropping a new row leaves the cursor one past the last row, not on the row that was
// current before addNew.
void Recordset::dropPendingChange() {
    if (m_newRow) {
        resizeRows(rowCount() - 1);
        m_position = rowCount();
    } else if (m_dirty) {
        std::copy(m_original.begin(), m_original.end(), rowCells(m_position));
    }
    m_newRow = false;
    m_dirty = false;
}

// Claims rows from the cursor onwards and moves the cursor behind them; a negative count means all
// that remain. With 10 rows, position 4 and count 20, the range starts at 4 with 6 rows and the
// position becomes 10. It throws if there is no current row, as in an empty recordset.
Recordset::RowRange Recordset::takeRows(qsizetype count) {
    storeIfChanged();
    requireCurrentRow();
    const qsizetype available = rowCount() - m_position;
    const RowRange range{m_position, count < 0 ? available : std::min(count, available)};
    m_position += range.count;
    return range;
}

// Returns the values row by row, with m_visibleColumns values per row, so the hidden key columns
// do not reach the caller.
Recordset::Rows Recordset::getRows(qsizetype count) {
    const RowRange range = takeRows(count);
    Rows rows;
    rows.columns = m_visibleColumns;
    rows.rows = range.count;
    rows.values.reserve(size_t(rows.rows) * size_t(rows.columns));
    for (qsizetype r = 0; r < range.count; ++r)
        for (int c = 0; c < m_visibleColumns; ++c)
            rows.values.push_back(toDbValue(at(range.first + r, c)));
    return rows;
}

com::SafeArray Recordset::takeCells(qsizetype count) {
    const RowRange range = takeRows(count);
    // The kept array can be returned as it is only if it holds exactly what was asked for: all
    // rows from the first on, and no hidden columns. Otherwise the visible start of each row is
    // copied into a new array.
    if (range.first == 0 && range.count == rowCount() && m_visibleColumns == columnCount())
        return m_cells;
    std::vector<com::Variant> cells;
    cells.reserve(size_t(range.count) * size_t(m_visibleColumns));
    for (qsizetype r = 0; r < range.count; ++r) {
        const com::Variant* row = &at(range.first + r, 0);
        cells.insert(cells.end(), row, row + m_visibleColumns);
    }
    return com::SafeArray::table(m_visibleColumns, int32_t(range.count), std::move(cells));
}

}  // namespace repository
