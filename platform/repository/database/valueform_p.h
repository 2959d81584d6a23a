#pragma once

#include "repository/database/backend_p.h"

#include "com/oledate.h"
#include "com/safearray.h"
#include "com/variant.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <limits>
#include <vector>

namespace repository::detail {

// How a value an engine reads becomes a value of the layer (QVariant) or of a recordset
// (com::Variant), so that each engine decodes its values once for both forms.
template <class Value>
struct ValueForm;

template <>
struct ValueForm<QVariant> {
    static QVariant null() { return {}; }
    // Long when within 32 bits, else Double.
    static QVariant whole(int64_t v) {
        if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
            return QVariant(int(v));
        return QVariant(double(v));
    }
    static QVariant real(double v) { return QVariant(v); }
    static QVariant truth(bool v) { return QVariant(v); }
    static QVariant text(QString v) { return QVariant(std::move(v)); }
    static QVariant timestamp(const QDateTime& v) { return QVariant(v); }
    static QVariant bytes(const QByteArray& v) { return QVariant(v); }
};

template <>
struct ValueForm<com::Variant> {
    static com::Variant null() { return com::Variant::null(); }
    static com::Variant whole(int64_t v) {
        if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
            return com::Variant(int32_t(v));
        return com::Variant(double(v));
    }
    static com::Variant real(double v) { return com::Variant(v); }
    static com::Variant truth(bool v) { return com::Variant(v); }
    static com::Variant text(QString v) { return com::Variant(std::move(v)); }
    // A date outside the years Date holds (100 to 9999) reads as its text.
    static com::Variant timestamp(const QDateTime& v) {
        const QDate date = v.date();
        if (date < QDate(100, 1, 1) || date > QDate(9999, 12, 31))
            return com::Variant(formatTimestamp(v));
        return com::Variant(com::Date::fromParts(date, v.time()));
    }
    // An array of Byte.
    static com::Variant bytes(const QByteArray& v) {
        std::vector<com::Variant> elements;
        elements.reserve(size_t(v.size()));
        for (char b : v)
            elements.emplace_back(uint8_t(b));
        return com::Variant(com::SafeArray::fromVector(std::move(elements), com::VarType::Byte));
    }
};

}  // namespace repository::detail
