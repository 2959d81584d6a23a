/*
 * Reads and writes columns of the current row by name and converts their values. Access goes
 * through requireField, which raises an error for a missing column; hasField asks fieldIndex
 * instead, so it can test for a column without one.
 */
#include "recordfields.h"

#include "vb/conversions.h"

namespace datatransport {

com::Variant fieldValue(repository::DataRecordset& row, const QString& column) {
    return row.value(row.rows().requireField(column));
}

void setFieldValue(repository::DataRecordset& row, const QString& column, const com::Variant& value) {
    row.setFieldValue(com::Variant(row.rows().requireField(column)), value);
}

bool hasField(repository::DataRecordset& row, const QString& column) { return row.rows().fieldIndex(column) >= 0; }

QString textOf(const com::Variant& value) { return vb::cStr(value); }

int32_t wholeOf(const com::Variant& value) { return vb::cLng(value); }

QString textOrEmpty(const com::Variant& value) { return value.isNull() ? QString() : textOf(value); }

// A value that was never set counts too; 0 and a single space do not.
bool isNullOrEmpty(const com::Variant& value) {
    const com::Variant& v = value.value();
    return v.isNull() || v.isEmpty() || (v.isString() && v.toString().isEmpty());
}

}  // namespace datatransport
