#pragma once

#include "dovrel/dovrelstore.h"

#include "com/dispatch.h"

#include <memory>

namespace dovrel {

// The rows of a query, in dbid order, read by Execute; MoveNext answers 1 while it reached a
// row (0 after the last); columns are numbered from 1.
class DovrelResultSet final : public com::AutomationObject<DovrelResultSet> {
public:
    DovrelResultSet(std::shared_ptr<DovrelStore> store, QuerySpec spec)
        : m_store(std::move(store)), m_spec(std::move(spec)) {}

    void execute();
    int32_t moveNext();
    int32_t getNumberOfColumns() const { return int32_t(m_spec.columns.size()); }
    QString getColumnLabel(int32_t column) const;
    QString getColumnValue(int32_t column) const;

    static const com::DispatchTable& dispatchTable();

private:
    int column(int32_t number) const;

    std::shared_ptr<DovrelStore> m_store;
    QuerySpec m_spec;
    QueryRows m_rows;
    qsizetype m_current = -1;
    bool m_executed = false;
};

}  // namespace dovrel
