#pragma once

#include "com/dispatch.h"
#include "com/variant.h"

namespace repository {

class DataRecordset;

// One column of a recordset; its Value is that of the recordset's current row.
class DataField final : public com::AutomationObject<DataField> {
public:
    DataField(com::Ptr<DataRecordset> recordset, int index);

    com::Variant value() const;
    void setValue(const com::Variant& value);
    QString name() const;
    int32_t type() const;  // the ADO data type code: 3 integer, 5 double, 202 text, 135 date, 205 bytes
    int index() const { return m_index; }

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<DataRecordset> m_recordset;
    int m_index;
};

// The fields of a recordset, in column order: Item by 0-based index or by name without case.
class DataFields final : public com::AutomationObject<DataFields> {
public:
    explicit DataFields(com::Ptr<DataRecordset> recordset);

    int32_t count() const;
    com::Ptr<DataField> item(const com::Variant& index);

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<DataRecordset> m_recordset;
};

}  // namespace repository
