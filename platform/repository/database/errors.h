#pragma once

#include "com/error.h"

#include <QString>

#include <cstdint>

namespace repository {

// Error numbers the data services raise, as signed 32-bit values (callers compare them so).
namespace dberr {
inline constexpr int32_t NoCurrentRow = 3021;                     // BOF or EOF, or the row was deleted
inline constexpr int32_t NotUpdatable = 3251;                     // the recordset does not support the write
inline constexpr int32_t ItemNotFound = 3265;                     // no field of that name or index
inline constexpr int32_t Conversion = int32_t(0x80040E07);        // a value cannot be converted while a statement runs
inline constexpr int32_t CommandText = int32_t(0x80040E14);       // the command text is in error
inline constexpr int32_t ValueNotStorable = int32_t(0x80040E21);  // multiple-step operation generated errors
inline constexpr int32_t Integrity = int32_t(0x80040E2F);         // integrity violation
inline constexpr int32_t TableMissing = int32_t(0x80040E37);      // table or view does not exist
inline constexpr int32_t Unspecified = int32_t(0x80004005);       // unspecified failure
}  // namespace dberr

// A failure of the project database layer: the number callers branch on, the engine's or our
// own description (never a connection text or password) and the source "VlDataServices". It is
// a com::Error, so it reaches late-bound callers unchanged.
class DbError : public com::Error {
public:
    DbError(int32_t number, QString description, QString source = defaultSource())
        : com::Error(number, std::move(source), std::move(description)) {}

    static QString defaultSource() { return QStringLiteral("VlDataServices"); }
};

}  // namespace repository
