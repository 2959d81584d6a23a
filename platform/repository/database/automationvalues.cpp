/*
 * Converts single values between the QVariant form of the database layer and the variants of
 * Automation callers. The two directions are not exact inverses: several variant types share one
 * database type, so a value may come back with a wider type than it went in with.
 */
#include "repository/database/automationvalues.h"

#include "repository/database/valueform_p.h"

#include "com/error.h"

#include <QDateTime>

namespace repository {

com::Variant toComVariant(const QVariant& value) {
    using Form = detail::ValueForm<com::Variant>;
    // The values a result holds, read in place (their types are exact).
    switch (value.typeId()) {
    // An invalid QVariant has UnknownType, which is how toDbValue() expresses NULL.
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return Form::null();
    case QMetaType::Int:
        return com::Variant(int32_t(*static_cast<const int*>(value.constData())));
    case QMetaType::Double:
        return Form::real(*static_cast<const double*>(value.constData()));
    case QMetaType::QString:
        return Form::text(*static_cast<const QString*>(value.constData()));
    case QMetaType::QDateTime:
        return Form::timestamp(*static_cast<const QDateTime*>(value.constData()));
    case QMetaType::Bool:
        return Form::truth(value.toBool());
    case QMetaType::QByteArray:
        return Form::bytes(*static_cast<const QByteArray*>(value.constData()));
    default:
        // A type without a case of its own goes out as its text.
        return Form::text(value.toString());
    }
}

QVariant toDbValue(const com::Variant& v) {
    const com::Variant& value = v.value();
    switch (value.type()) {
    case com::VarType::Empty:
    case com::VarType::Null:
    case com::VarType::Error:
        // An Error value is stored as NULL too, without raising an error.
        return QVariant();
    case com::VarType::Boolean:
        return QVariant(value.toBool());
    case com::VarType::Byte:
    case com::VarType::Integer:
    case com::VarType::Long:
        // All three become int, so a Byte that is stored and read back through toComVariant() is a
        // Long.
        return QVariant(int(value.toLong()));
    case com::VarType::Single:
    case com::VarType::Double:
    case com::VarType::Currency:
        // Currency passes through double here and comes back as a Double.
        return QVariant(value.toDouble());
    case com::VarType::Date: {
        const com::Date d = value.toDate();
        // The clock time is labelled UTC without being shifted, so 14:30 stays 14:30 whatever the
        // local time zone.
        return QVariant(QDateTime(d.date(), d.time(), Qt::UTC));
    }
    case com::VarType::String:
        return QVariant(value.toString());
    case com::VarType::Object:
        throw com::Error(com::kErrTypeMismatch);
    default:
        // Only an array with the element type Byte has a database form; arrays of other types
        // raise the type mismatch below.
        if (value.isArray() && value.toArray().elementType() == com::VarType::Byte) {
            QByteArray bytes;
            for (const com::Variant& b : value.toArray().values())
                bytes.append(char(b.toByte()));
            return QVariant(bytes);
        }
        throw com::Error(com::kErrTypeMismatch);
    }
}

}  // namespace repository
