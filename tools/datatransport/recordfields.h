#pragma once

#include "repository/dataservices/datarecordset.h"

#include "com/variant.h"

#include <QString>

namespace datatransport {

// The current row's value of a column (3265 when the recordset has none).
com::Variant fieldValue(repository::DataRecordset& row, const QString& column);
void setFieldValue(repository::DataRecordset& row, const QString& column, const com::Variant& value);
bool hasField(repository::DataRecordset& row, const QString& column);

// A value as text or as a 32-bit whole number, as the run time converts it: Null raises 94,
// a text that is not a number 13.
QString textOf(const com::Variant& value);
int32_t wholeOf(const com::Variant& value);
// The text of a value, "" for Null.
QString textOrEmpty(const com::Variant& value);
// Null or the empty text.
bool isNullOrEmpty(const com::Variant& value);

}  // namespace datatransport
