#pragma once

#include "repository/dataservices/datarecordset.h"
#include "repository/dataservices/dataservices.h"

#include "com/variant.h"

#include <QString>
#include <QVariant>

#include <initializer_list>
#include <span>

// The calls of the import on the new project's data services (VlDataServices.Data), with the
// arguments the steps pass. SQL texts carry the table marker in front of every table name.
namespace createprojfrombl::importdata {

// Open options of OpenRecordset: (0, 1) read-only lookups, (2, 3) a row changed and written
// back, (0, 4) the package rows, (0, 0) group and document type lookups.
struct OpenOptions {
    int32_t cursor;
    int32_t lock;
};
inline constexpr OpenOptions kLookup{0, 1};
inline constexpr OpenOptions kUpdatable{2, 3};
inline constexpr OpenOptions kPackageRows{0, 4};
inline constexpr OpenOptions kPlain{0, 0};

com::Ptr<repository::DataRecordset> openRecordset(repository::DataServices& data, const QString& sql, OpenOptions options);
com::Ptr<repository::DataRecordset> getRecordset(repository::DataServices& data, const QString& sql);
// The one statement member: INSERT, UPDATE, DELETE or CREATE VIEW; the result is released.
void execute(repository::DataServices& data, const QString& sql);
// A statement with "?" markers and their values, bound, on the data services' database: the
// same text runs again as one prepared statement.
void execute(repository::DataServices& data, const QString& sql, std::span<const QVariant> values);
// The next key of a key class ("User", "Package", ...).
int32_t nextKey(repository::DataServices& data, const QString& keyClass);

// A column of the current row (Fields.Item(name).Value), read and set.
com::Variant field(repository::DataRecordset& rows, const QString& column);
com::Variant field(repository::DataRecordset& rows, int32_t index);
void setField(repository::DataRecordset& rows, const QString& column, const com::Variant& value);

// A Variant array of the items, as prepared statements take their descriptors and values.
com::Variant variantArray(std::initializer_list<com::Variant> items);

}  // namespace createprojfrombl::importdata
