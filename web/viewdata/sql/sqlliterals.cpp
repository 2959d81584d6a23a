/*
 * Turns variants into SQL literals and converts field values to a wanted type. formatSQLValue
 * chooses the form by Automation type code and leaves dates and texts to two helpers.
 * getFieldValue reads a field's Value and passes it to fieldValueAs, which also serves callers
 * that hold the value already. The remaining functions map a database kind to its length function
 * and a visibility to its stored boolean.
 */
#include "sql/sqlliterals.h"

#include "xml/enumtexts.h"

#include "com/error.h"
#include "com/vartype.h"

namespace vlipos {

namespace {

QString textLiteral(const com::Variant& value, bool nullForEmpty) {
    QString text = value.isNull() ? QString() : value.toString();
    // This test sees the untrimmed text, so with nullForEmpty a zero-length text gives NULL while
    // three blanks go on and give ''.
    if (nullForEmpty && text.isEmpty())
        return QStringLiteral("NULL");
    text.replace(QLatin1Char('|'), QChar(26));
    // Quotes are doubled before the enclosing ones are added, so those stay single: O'Brien
    // becomes 'O''Brien'.
    text.replace(QLatin1Char('\''), QStringLiteral("''"));
    if (text.trimmed().isEmpty())
        return QStringLiteral("''");
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

QString dateLiteral(const com::Variant& value) {
    const com::Date date = value.toDate();
    return QStringLiteral("{ ts '") + date.date().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') +
           date.time().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("'}");
}

}  // namespace

QString formatSQLValue(const com::Variant& value, bool nullForEmpty, int32_t type) {
    // A given type overrides the value's own: the text "12" with type 3 is written as the number
    // 12.
    const int32_t t = type == kTypeOwn ? value.varType() : type;
    switch (t) {
        case 2: case 3: case 4: case 5: case 6:
            // An explicit number type can meet a value that has no number, so these are sorted out
            // before any conversion.
            if (value.isNull() || value.isEmpty() || value.isObject() || value.isArray())
                return QStringLiteral("NULL");
            if (nullForEmpty && toLongOrZero(value) == 0)
                return QStringLiteral("NULL");
            return value.changeType(com::VarType(t)).toString();
        case 7:
            return dateLiteral(value);
        case 8:
            return textLiteral(value, nullForEmpty);
        case 11:
            // Null is tested before toBool, so it is written as 0 and not as NULL.
            return !value.isNull() && value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        default:
            return QStringLiteral("NULL");
    }
}

com::Variant fieldValueAs(const com::Variant& value, int32_t type) {
    // Starts as Empty and stays so when a conversion raises a com::Error, which is swallowed
    // below.
    com::Variant result;
    try {
        switch (type) {
            case 2:
            case 3:
                // Null gives a 16-bit 0; other values become 32-bit, with 0 for text that is no
                // number.
                result = value.isNull() ? com::Variant(int16_t(0)) : com::Variant(toLongOrZero(value));
                break;
            case 8: {
                if (value.isNull()) {
                    result = QString();
                    break;
                }
                const QString text = value.toString();
                // A text ending in character 0 loses just that character and keeps its blanks;
                // other texts are trimmed at both ends.
                result = text.endsWith(QChar(0)) ? text.chopped(1) : text.trimmed();
                break;
            }
            case 11:
                // The value goes through text first, so "True" becomes true. Null leaves the
                // result Empty, not false.
                if (!value.isNull())
                    result = com::Variant(value.toString()).toBool();
                break;
            default:
                result = value;
        }
    } catch (const com::Error&) {
    }
    return result;
}

com::Variant getFieldValue(const Outside& field, int32_t type) {
    if (!field)
        return com::Variant();
    try {
        return fieldValueAs(field.get("Value"), type);
    } catch (const com::Error&) {
        return com::Variant();
    }
}

QString lengthFunctionFor(int32_t databaseKind) {
    switch (databaseKind) {
        case 1:
        case 5:
            return QStringLiteral("LEN");
        case 3:
        case 7:
            return QStringLiteral("LENGTH");
        default:
            throw com::Error(com::kErrInvalidProcedureCall, QStringLiteral("VlIPOS.modDBDefs.getLengthFunction"),
                             QStringLiteral("The database kind %1 is not known.").arg(databaseKind));
    }
}

QString getLengthFunction(const Outside& dataServices) {
    if (!dataServices)
        return QString();
    return lengthFunctionFor(dataServices.get("DatabaseKind").toLong());
}

int32_t getBooleanSQLValue(int32_t visibility) {
    return visibility == 2 ? 1 : 0;
}

}  // namespace vlipos
