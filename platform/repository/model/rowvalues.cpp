#include "repository/model/rowvalues.h"

#include "repository/database/valueconversion.h"

namespace repository {

int32_t toInt32(const QVariant& value, int32_t fallback) {
    if (value.typeId() == QMetaType::Int)  // what the engines give for whole numbers
        return value.value<int>();
    if (!value.isValid() || value.isNull())
        return fallback;
    return toWholeNumber(value).value_or(fallback);
}

int32_t RowReader::integer(int32_t fallback) {
    return toInt32(next(), fallback);
}

double RowReader::real(double fallback) {
    const QVariant& v = next();
    if (!v.isValid() || v.isNull())
        return fallback;
    return toRealNumber(v).value_or(fallback);
}

QString RowReader::text() {
    const QVariant& v = next();
    if (v.typeId() == QMetaType::QString)
        return v.value<QString>();
    if (!v.isValid() || v.isNull())
        return QString();
    return v.toString();
}

QDateTime RowReader::timestamp() {
    const QVariant& v = next();
    if (!v.isValid() || v.isNull())
        return QDateTime();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    QDateTime parsed = QDateTime::fromString(v.toString(), Qt::ISODate);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(v.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    parsed.setTimeSpec(Qt::UTC);
    return parsed;
}

}  // namespace repository
