#pragma once

#include "repository/database/recordset.h"

#include "com/dispatch.h"
#include "com/variant.h"

#include <memory>

namespace repository {

class DataFields;
class DataField;

// VlDataServices.DataRecordset: the rows a data-services call returns (recordset.h), as
// callers reach them: EOF, BOF, moves, RecordCount, Fields, FieldValue, AddNew, Update,
// GetRows with the (column, row) layout, and Recordset, the ADO-like view of the same rows.
class DataRecordset final : public com::AutomationObject<DataRecordset> {
public:
    explicit DataRecordset(std::unique_ptr<Recordset> rows);

    bool eof() const { return m_rows->eof(); }
    bool bof() const { return m_rows->bof(); }
    void moveFirst() { m_rows->moveFirst(); }
    void moveLast() { m_rows->moveLast(); }
    void moveNext() { m_rows->moveNext(); }
    void movePrevious() { m_rows->movePrevious(); }
    int32_t recordCount() const { return int32_t(m_rows->recordCount()); }

    com::Ptr<DataFields> fields();
    // The field's value in the current row; `field` is a name (without case) or a 0-based index.
    com::Variant fieldValue(const com::Variant& field, com::Variant& status);
    void setFieldValue(const com::Variant& field, const com::Variant& value);
    void addNew() { m_rows->addNew(); }
    // Stores a pending change (faultswitches.h can make it fail as a refused store does).
    void update();
    void cancelUpdate() { m_rows->cancelUpdate(); }
    // All rows from the current one (at most `rows` when given) as a 2-D array (column, row).
    com::Variant getRows(const com::Variant& rows);
    com::Ptr<DataRecordset> recordset();
    void close() {}

    // Typed access for the system's own code.
    Recordset& rows() { return *m_rows; }
    int fieldIndex(const com::Variant& field) const;  // 3265 when unknown
    com::Variant value(int field) const;

    static const com::DispatchTable& dispatchTable();

private:
    std::unique_ptr<Recordset> m_rows;
};

}  // namespace repository
