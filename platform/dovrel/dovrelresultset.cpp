/*
 * Runs a stored QuerySpec and walks its rows with a cursor. Callers run Execute, then MoveNext
 * before reading the first row, since the cursor starts in front of it. The column count and
 * labels come from the spec, so they are available before Execute.
 */
#include "dovrel/dovrelresultset.h"

#include "dovrel/dovrelerrors.h"
#include "dovrel/dovrelfaults.h"

namespace dovrel {

void DovrelResultSet::execute() {
    DovrelFaults::instance().enter(QStringLiteral("Execute"));
    // Assigned first: if the query raises, the earlier rows and cursor stay as they were.
    m_rows = m_store->query(m_spec);
    m_current = -1;
    m_executed = true;
}

int32_t DovrelResultSet::moveNext() {
    DovrelFaults::instance().enter(QStringLiteral("MoveNext"));
    if (!m_executed)
        raise(dverr::Failure, QStringLiteral("The result set has not been executed."));
    // The cast keeps the comparison signed; against an unsigned size, -1 would count as past the
    // end. With two rows the cursor goes -1, 0, 1, 2 and the answers are 1, 1, 0; further calls
    // stay at 2 and answer 0.
    if (m_current < qsizetype(m_rows.rows.size()))
        ++m_current;
    return m_current < qsizetype(m_rows.rows.size()) ? 1 : 0;
}

// Turns a caller's number into an index: with three columns, 1 to 3 give 0 to 2, and 0 or 4
// raises.
int DovrelResultSet::column(int32_t number) const {
    if (number < 1 || number > getNumberOfColumns())
        raise(dverr::Failure, QStringLiteral("There is no column %1.").arg(number));
    return number - 1;
}

QString DovrelResultSet::getColumnLabel(int32_t number) const { return m_spec.columns.at(column(number)); }

QString DovrelResultSet::getColumnValue(int32_t number) const {
    const int c = column(number);
    // Raises both before the first MoveNext and after the last row.
    if (m_current < 0 || m_current >= qsizetype(m_rows.rows.size()))
        raise(dverr::Failure, QStringLiteral("There is no current row."));
    return m_rows.rows[size_t(m_current)].at(c);
}

const com::DispatchTable& DovrelResultSet::dispatchTable() {
    static const auto table = com::DispatchTable::of<DovrelResultSet>(QStringLiteral("DovrelResultSet"))
        .method("GetColumnLabel", &DovrelResultSet::getColumnLabel, 2)
        .method("GetNumberOfColumns", &DovrelResultSet::getNumberOfColumns, 3)
        .method("GetColumnValue", &DovrelResultSet::getColumnValue, 4)
        .method("MoveNext", &DovrelResultSet::moveNext, 5)
        .method("Execute", &DovrelResultSet::execute, 6);
    return table;
}

}  // namespace dovrel
