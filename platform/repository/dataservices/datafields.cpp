/*
 * Offers the columns of a DataRecordset as Field objects. A field stores just a column index and a
 * counted pointer to the recordset, so it keeps the rows alive and its value changes as the
 * recordset moves. Item resolves a name or number once through DataRecordset::fieldIndex, which
 * raises for an unknown one, so no field is made for it.
 */
#include "repository/dataservices/datafields.h"

#include "repository/dataservices/datarecordset.h"
#include "repository/dataservices/variantvalues.h"

namespace repository {

DataField::DataField(com::Ptr<DataRecordset> recordset, int index) : m_recordset(std::move(recordset)), m_index(index) {}

com::Variant DataField::value() const { return m_recordset->value(m_index); }

// Converts to a layer value first, as DataRecordset::setFieldValue does; the change goes to the
// recordset, whose update stores it.
void DataField::setValue(const com::Variant& value) { m_recordset->rows().setValue(m_index, toDbValue(value)); }

QString DataField::name() const { return m_recordset->rows().column(m_index).name; }

int32_t DataField::type() const {
    switch (m_recordset->rows().column(m_index).type) {
    case ColumnType::Integer: return 3;
    case ColumnType::Double: return 5;
    case ColumnType::Timestamp: return 135;
    case ColumnType::Bytes: return 205;
    // Text lands here, as does any column type without a case above.
    default: return 202;
    }
}

const com::DispatchTable& DataField::dispatchTable() {
    static const auto table = com::DispatchTable::of<DataField>(QStringLiteral("Field"))
        .get("Value", &DataField::value, com::kDispIdValue)
        .let("Value", &DataField::setValue)
        .get("Name", &DataField::name)
        .get("Type", &DataField::type);
    return table;
}

DataFields::DataFields(com::Ptr<DataRecordset> recordset) : m_recordset(std::move(recordset)) {}

int32_t DataFields::count() const { return m_recordset->rows().fieldCount(); }

com::Ptr<DataField> DataFields::item(const com::Variant& index) {
    return com::makeObject<DataField>(m_recordset, m_recordset->fieldIndex(index));
}

const com::DispatchTable& DataFields::dispatchTable() {
    static const auto table = com::DispatchTable::of<DataFields>(QStringLiteral("Fields"))
        .get("Item", &DataFields::item, com::kDispIdValue)
        .get("Count", &DataFields::count);
    return table;
}

}  // namespace repository
