/*
 * Converts, parses and inspects com::Variant values. The plain conversions and simple predicates
 * hand over to the Variant, so rounding, range checks and errors are decided there. val does its
 * own reading of text and ignores the locale: it removes blanks, then takes either a radix number
 * or the longest decimal prefix. isNumeric, isDate and typeName look at what value() gives rather
 * than at the argument itself, and the two date functions split a day count into its whole and
 * fractional parts.
 */
#include "vb/conversions.h"

#include "vb/raise_p.h"

#include "com/datetext.h"
#include "com/numbertext.h"
#include "com/variant.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace vb {

int32_t cLng(const com::Variant& value) { return value.toLong(); }
int16_t cInt(const com::Variant& value) { return value.toInteger(); }
uint8_t cByte(const com::Variant& value) { return value.toByte(); }
float cSng(const com::Variant& value) { return value.toSingle(); }
double cDbl(const com::Variant& value) { return value.toDouble(); }
com::Currency cCur(const com::Variant& value) { return value.toCurrency(); }
bool cBool(const com::Variant& value) { return value.toBool(); }
com::Date cDate(const com::Variant& value) { return value.toDate(); }
QString cStr(const com::Variant& value) { return value.toString(); }

namespace {

bool skippedByVal(QChar c) { return c == u' ' || c == u'\t' || c == u'\n'; }

// Gives -1 for a character that is no digit in this radix, which ends the caller's loop: "f" is 15
// in radix 16, but "8" is -1 in radix 8.
int digitValue(QChar c, int radix) {
    int d = -1;
    if (c >= u'0' && c <= u'9')
        d = c.unicode() - u'0';
    else if (c.toLower() >= u'a' && c.toLower() <= u'f')
        d = c.toLower().unicode() - u'a' + 10;
    return d < radix ? d : -1;
}

// Reads the leading digits and gives them the sign of the smallest of the 16-bit and 32-bit types
// that holds them.
double radixValue(const QString& text, int radix) {
    uint64_t value = 0;
    bool any = false;
    for (const QChar c : text) {
        const int d = digitValue(c, radix);
        if (d < 0)
            break;
        value = value * radix + d;
        any = true;
        // Checked after each digit, so the 64-bit value cannot wrap: it is at most 0xFFFFFFFF
        // before the next multiplication.
        if (value > 0xFFFFFFFFULL)
            detail::raiseError(com::kErrOverflow);
    }
    if (!any)
        return 0;
    // The size of the value decides, not the number of digits: FFFF and 0000FFFF both give -1,
    // 8000 gives -32768, and 10000 no longer fits and gives 65536.
    if (value <= 0xFFFF)
        return static_cast<int16_t>(static_cast<uint16_t>(value));
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

}  // namespace

double val(const QString& text) {
    QString compact;
    compact.reserve(text.size());
    for (const QChar c : text)
        if (!skippedByVal(c))
            compact += c;

    // A lone "&" goes on to the decimal reader, which finds no digits and gives 0.
    if (compact.startsWith(u'&') && compact.size() > 1) {
        const QChar kind = compact[1].toUpper();
        if (kind == u'H')
            return radixValue(compact.mid(2), 16);
        if (kind == u'O')
            return radixValue(compact.mid(2), 8);
        return 0;
    }

    std::string number;
    qsizetype pos = 0;
    // Past the end this gives a null character, which matches none of the tests below, so the
    // loops need no length check of their own.
    const auto at = [&](qsizetype i) { return i < compact.size() ? compact[i] : QChar(); };
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    if (at(pos) == u'+' || at(pos) == u'-')
        number += static_cast<char>(compact[pos++].unicode());
    while (isDigit(at(pos)))
        number += static_cast<char>(compact[pos++].unicode());
    // One point at most is taken, so "1.2.3" is read as 1.2.
    if (at(pos) == u'.') {
        number += '.';
        ++pos;
        while (isDigit(at(pos)))
            number += static_cast<char>(compact[pos++].unicode());
    }
    const QChar e = at(pos).toUpper();
    if (e == u'E' || e == u'D') {
        qsizetype p = pos + 1;
        // Both letters are written as "e", because strtod does not know "D" as an exponent: "2D2"
        // becomes "2e2", which is 200.
        std::string exponent = "e";
        if (at(p) == u'+' || at(p) == u'-')
            exponent += static_cast<char>(compact[p++].unicode());
        // The exponent is kept only when a digit follows. "1e" therefore stays "1" instead of
        // spoiling the number.
        if (isDigit(at(p))) {
            while (isDigit(at(p)))
                exponent += static_cast<char>(compact[p++].unicode());
            number += exponent;
        }
    }
    // With no digits collected, as for "abc" or "-", strtod converts nothing and returns 0.
    const double value = std::strtod(number.c_str(), nullptr);  // "C" locale: "." is the point
    // strtod returns infinity for a number that is too large, such as 1e400. One too small comes
    // back as zero or nearly so and is accepted.
    if (!std::isfinite(value))
        detail::raiseError(com::kErrOverflow);
    return value;
}

bool isNumeric(const com::Variant& value) {
    const com::Variant& v = value.value();
    switch (v.type()) {
    case com::VarType::Empty:
    case com::VarType::Boolean:
        return true;
    case com::VarType::String:
        return com::isNumericText(v.toString());
    default:
        return v.isNumeric();
    }
}

bool isDate(const com::Variant& value) {
    const com::Variant& v = value.value();
    if (v.type() == com::VarType::Date)
        return true;
    // A plain number is not a date here, even if its value would be a valid day count.
    return v.isString() && com::isDateText(v.toString());
}

bool isEmpty(const com::Variant& value) { return value.isEmpty(); }
bool isNull(const com::Variant& value) { return value.isNull(); }
bool isObject(const com::Variant& value) { return value.isObject(); }
bool isArray(const com::Variant& value) { return value.isArray(); }
bool isMissing(const com::Variant& value) { return value.isMissing(); }
int varType(const com::Variant& value) { return value.varType(); }

namespace {

QString baseTypeName(com::VarType type) {
    switch (type) {
    case com::VarType::Empty: return QStringLiteral("Empty");
    case com::VarType::Null: return QStringLiteral("Null");
    case com::VarType::Integer: return QStringLiteral("Integer");
    case com::VarType::Long: return QStringLiteral("Long");
    case com::VarType::Single: return QStringLiteral("Single");
    case com::VarType::Double: return QStringLiteral("Double");
    case com::VarType::Currency: return QStringLiteral("Currency");
    case com::VarType::Date: return QStringLiteral("Date");
    case com::VarType::String: return QStringLiteral("String");
    case com::VarType::Object: return QStringLiteral("Object");
    case com::VarType::Error: return QStringLiteral("Error");
    case com::VarType::Boolean: return QStringLiteral("Boolean");
    case com::VarType::Variant: return QStringLiteral("Variant");
    case com::VarType::Decimal: return QStringLiteral("Decimal");
    case com::VarType::Byte: return QStringLiteral("Byte");
    default: return QStringLiteral("Unknown");
    }
}

}  // namespace

// Arrays are named after their element type with "()" added, so an array of Long gives "Long()".
// An object gives its own class name, and a null reference has to be caught before it is asked.
QString typeName(const com::Variant& value) {
    const com::Variant& v = value.value();
    if (v.isArray())
        return baseTypeName(com::baseType(v.type())) + QStringLiteral("()");
    if (v.isObject()) {
        const com::Ptr<com::Dispatchable> object = v.toObject();
        return object ? object->typeName() : QStringLiteral("Nothing");
    }
    return baseTypeName(v.type());
}

com::Date dateValue(const com::Variant& value) {
    // Truncates toward zero, because the fraction of a negative date still counts forward from
    // midnight of the whole day: -1.25 belongs to day -1, where floor would give -2.
    return com::Date{std::trunc(value.toDate().days)};
}

com::Date timeValue(const com::Variant& value) {
    const double days = value.toDate().days;
    // The sign is dropped for the same reason: -1.25 gives 0.25, which is 06:00.
    return com::Date{std::fabs(days - std::trunc(days))};
}

}  // namespace vb
