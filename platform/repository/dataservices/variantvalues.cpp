#include "repository/dataservices/variantvalues.h"

#include "repository/database/sqllists.h"

#include "com/error.h"
#include "com/oledate.h"
#include "com/safearray.h"

#include <QDateTime>

namespace repository {

com::Variant toComVariant(const QVariant& value) {
    // The values a result holds, read in place (their types are exact).
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return com::Variant::null();
    case QMetaType::Int:
        return com::Variant(int32_t(*static_cast<const int*>(value.constData())));
    case QMetaType::Double:
        return com::Variant(*static_cast<const double*>(value.constData()));
    case QMetaType::QString:
        return com::Variant(*static_cast<const QString*>(value.constData()));
    case QMetaType::QDateTime: {
        const QDateTime v = value.toDateTime();
        return com::Variant(com::Date::fromParts(v.date(), v.time()));
    }
    case QMetaType::Bool:
        return com::Variant(value.toBool());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        std::vector<com::Variant> elements;
        elements.reserve(size_t(bytes.size()));
        for (char b : bytes)
            elements.emplace_back(uint8_t(b));
        return com::Variant(com::SafeArray::fromVector(std::move(elements), com::VarType::Byte));
    }
    default:
        return com::Variant(value.toString());
    }
}

QVariant toDbValue(const com::Variant& v) {
    const com::Variant& value = v.value();
    switch (value.type()) {
    case com::VarType::Empty:
    case com::VarType::Null:
    case com::VarType::Error:
        return QVariant();
    case com::VarType::Boolean:
        return QVariant(value.toBool());
    case com::VarType::Byte:
    case com::VarType::Integer:
    case com::VarType::Long:
        return QVariant(int(value.toLong()));
    case com::VarType::Single:
    case com::VarType::Double:
    case com::VarType::Currency:
        return QVariant(value.toDouble());
    case com::VarType::Date: {
        const com::Date d = value.toDate();
        return QVariant(QDateTime(d.date(), d.time(), Qt::UTC));
    }
    case com::VarType::String:
        return QVariant(value.toString());
    case com::VarType::Object:
        throw com::Error(com::kErrTypeMismatch);
    default:
        if (value.isArray() && value.toArray().elementType() == com::VarType::Byte) {
            QByteArray bytes;
            for (const com::Variant& b : value.toArray().elements())
                bytes.append(char(b.toByte()));
            return QVariant(bytes);
        }
        throw com::Error(com::kErrTypeMismatch);
    }
}

std::vector<QVariant> listItems(const com::Variant& v) {
    const com::Variant& value = v.value();
    std::vector<QVariant> items;
    auto add = [&](const com::Variant& item) {
        const com::Variant& e = item.value();
        if (e.isEmpty() || e.isMissing())
            items.emplace_back();
        else if (e.isNull())
            items.push_back(QVariant::fromValue(nullptr));
        else
            items.push_back(toDbValue(e));
    };
    if (value.isArray()) {
        if (value.toArray().isDimensioned())
            for (const com::Variant& element : value.toArray().elements())
                add(element);
    } else if (!value.isEmpty() && !value.isMissing()) {
        add(value);
    }
    return items;
}

std::vector<int32_t> keysOf(const com::Variant& v) {
    const com::Variant& value = v.value();
    if (value.isString())
        return keyList(value.toString());
    const std::vector<QVariant> items = listItems(value);
    return keyList(std::span<const QVariant>(items));
}

}  // namespace repository
