/*
 * Turns the QVariant fields of a ResultSet into integers, text and timestamps, with NULL mapped to
 * a fallback or null result, and walks the rows through a RowView adapter.
 */
#include "repository/database/rowview.h"

#include "repository/database/valueconversion.h"

namespace repository {

int32_t wholeOf(const QVariant& value, int32_t fallback) {
    if (value.typeId() == QMetaType::Int)  // what the engines give for whole numbers
        return value.value<int>();
    if (isNullValue(value))
        return fallback;
    return toWholeNumber(value).value_or(fallback);
}

QString textOf(const QVariant& value) {
    if (value.typeId() == QMetaType::QString)
        return value.value<QString>();
    if (isNullValue(value))
        return QString();
    return value.toString();
}

QDateTime timestampOf(const QVariant& value) {
    if (isNullValue(value))
        return QDateTime();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    QDateTime parsed = QDateTime::fromString(value.toString(), Qt::ISODate);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(value.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // This keeps the digits and only changes their zone: text without an offset, "2024-03-05
    // 10:20:30", becomes 10:20:30 UTC.
    parsed.setTimeSpec(Qt::UTC);
    return parsed;
}

void visitRows(const ResultSet& rows, const RowVisitor& visit) {
    // The row object lives for one call, so a visitor must not keep its address.
    for (qsizetype i = 0; i < rows.rowCount(); ++i)
        visit(ResultSetRow(rows, i));
}

}  // namespace repository
