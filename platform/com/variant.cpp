/*
 * Stores, converts and compares Variant values, each a type code beside a union. The code in
 * m_type decides which union member is alive, so the two have to change together. Public
 * conversions first follow a reference with value(), then either read the member directly or go
 * through COM_VARIANT_NUMBER to a double, which a com:: function or a factory such as
 * Currency::fromDouble narrows. An Object is converted by fetching its default member and
 * converting that. Failures leave as an Error carrying the run time's number.
 */
#include "com/variant.h"

#include "com/datetext.h"
#include "com/error.h"
#include "com/numbertext.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <ostream>

namespace com {

namespace {

// Marked noreturn so that switch cases and value-returning functions may end in it without a
// return statement.
[[noreturn]] void raise(int32_t number) { throw Error(number); }

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

// Strips spaces and tabs only; other white space stays. The result is a view into the caller's
// text and must not outlive it.
QStringView trimmedBlanks(QStringView text) {
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.mid(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

}  // namespace

// --- construction -----------------------------------------------------------

Variant Variant::null() noexcept {
    Variant v;
    v.m_type = VarType::Null;
    return v;
}

Variant Variant::missing() noexcept { return error(DISP_E_PARAMNOTFOUND); }

Variant Variant::error(int32_t scode) noexcept {
    Variant v;
    v.m_type = VarType::Error;
    // bitsOf fills the whole word, with the unused bytes zero, because copyBits later reads all of
    // cy whatever the type is.
    v.m_value.cy = bitsOf(scode);
    return v;
}

// Type Object with a null pointer, which is not the same as Empty: isObject() is true and
// conversions raise 91.
Variant Variant::nothing() noexcept { return Variant(Ptr<Dispatchable>()); }

Variant Variant::byRef(Variant& target) noexcept {
    Variant v;
    v.m_type = kByRefVariant;
    // target() resolves a reference first. If b already refers to a, byRef(b) points at a, and the
    // single step in value() reaches it.
    v.m_value.ref = &target.target();
    return v;
}

// The union starts out with cy alive, so the string has to be constructed in place; assigning to
// str would use a QString that does not exist yet.
Variant::Variant(const QString& value) noexcept : m_type(VarType::String) { new (&m_value.str) QString(value); }
Variant::Variant(QString&& value) noexcept : m_type(VarType::String) { new (&m_value.str) QString(std::move(value)); }
Variant::Variant(QStringView value) : Variant(value.toString()) {}
Variant::Variant(const char* utf8) : Variant(QString::fromUtf8(utf8)) {}
Variant::Variant(const char16_t* text) : Variant(QStringView(text)) {}
Variant::Variant(const Ptr<Dispatchable>& object) noexcept : m_type(VarType::Object) {
    new (&m_value.obj) Ptr<Dispatchable>(object);
}
Variant::Variant(Ptr<Dispatchable>&& object) noexcept : m_type(VarType::Object) {
    new (&m_value.obj) Ptr<Dispatchable>(std::move(object));
}
// The element type is read in the initializer, before the body moves array away.
Variant::Variant(SafeArray array) noexcept : m_type(arrayOf(array.elementType())) {
    new (&m_value.arr) SafeArray(std::move(array));
}

// other may live inside this Variant (an element of its array): taken out first.
void Variant::assignFrom(const Variant& other) noexcept {
    if (this != &other) {
        Variant copy(other);
        destroy();
        moveFrom(std::move(copy));
    }
}

void Variant::assignFrom(Variant&& other) noexcept {
    if (this != &other) {
        // The move leaves other alive but emptied, so destroy can still release it along with an
        // array that contains it.
        Variant moved(std::move(other));
        destroy();
        moveFrom(std::move(moved));
    }
}

// Ends the lifetime of whichever member owns something. A reference is left out because it does
// not own its target.
void Variant::destroy() noexcept {
    if (m_type == VarType::String)
        m_value.str.~QString();
    else if (m_type == VarType::Object)
        m_value.obj.~Ptr();
    else if (isArrayType(m_type) && m_type != kByRefVariant)
        m_value.arr.~SafeArray();
    // Back to Empty, so that a later destructor or moveFrom finds nothing left to release.
    m_type = VarType::Empty;
    m_value.cy = 0;
}

// Needs a Variant that owns nothing yet: it overwrites m_type and constructs in place without
// releasing anything. For a reference the pointer is copied, so both Variants refer to the same
// target.
void Variant::copyFrom(const Variant& other) noexcept {
    m_type = other.m_type;
    if (m_type == VarType::String)
        new (&m_value.str) QString(other.m_value.str);
    else if (m_type == VarType::Object)
        new (&m_value.obj) Ptr<Dispatchable>(other.m_value.obj);
    else if (isArrayType(m_type) && m_type != kByRefVariant)
        new (&m_value.arr) SafeArray(other.m_value.arr);
    else
        std::memcpy(static_cast<void*>(&m_value), &other.m_value, sizeof(int64_t));
}

// Has the same precondition as copyFrom, which is why assignFrom calls destroy first. other keeps
// its type code and a moved-from member, so its destructor still has to run.
void Variant::moveFrom(Variant&& other) noexcept {
    m_type = other.m_type;
    if (m_type == VarType::String)
        new (&m_value.str) QString(std::move(other.m_value.str));
    else if (m_type == VarType::Object)
        new (&m_value.obj) Ptr<Dispatchable>(std::move(other.m_value.obj));
    else if (isArrayType(m_type) && m_type != kByRefVariant)
        new (&m_value.arr) SafeArray(std::move(other.m_value.arr));
    else
        std::memcpy(static_cast<void*>(&m_value), &other.m_value, sizeof(int64_t));
}

// --- inspection -------------------------------------------------------------

bool Variant::isNothing() const noexcept {
    const Variant& v = value();
    return v.m_type == VarType::Object && !v.m_value.obj;
}

bool Variant::isNullString() const noexcept {
    const Variant& v = value();
    return v.m_type == VarType::String && v.m_value.str.isNull();
}

int32_t Variant::errorCode() const {
    const Variant& v = value();
    if (v.m_type != VarType::Error)
        raise(kErrTypeMismatch);
    return v.m_value.scode;
}

void Variant::throwTypeMismatch() const { raise(kErrTypeMismatch); }

// The caller must have checked that the type is Object, since obj is read here without a test.
// Nothing raises 91.
Variant Variant::defaultValue() const {
    const Ptr<Dispatchable>& object = value().m_value.obj;
    if (!object)
        raise(kErrObjectNotSet);
    Variant result = object->invoke(kDispIdValue, InvokeKind::PropertyGet, {});
    // A default member that yields another object is refused with 13 rather than followed, so a
    // conversion goes one level deep and cannot loop.
    if (result.isObject())
        raise(kErrTypeMismatch);
    // The member may have returned a reference; the copy of its value no longer depends on the
    // target's lifetime.
    return result.dereferenced();
}

// --- conversions ------------------------------------------------------------

namespace {

// The value of a non-object, non-string Variant as a double for the numeric
// conversions; strings are parsed. Null raises 94, errors and arrays 13.
template <class Self>
double numberOf(const Self& v, VarType type, const auto& raw) {
    switch (type) {
    case VarType::Empty: return 0;
    case VarType::Null: raise(kErrInvalidUseOfNull);
    // True counts as -1 in arithmetic, not 1.
    case VarType::Boolean: return raw.i2 ? -1 : 0;
    case VarType::Byte: return raw.ui1;
    case VarType::Integer: return raw.i2;
    case VarType::Long: return raw.i4;
    case VarType::Single: return raw.r4;
    case VarType::Double:
    case VarType::Date: return raw.r8;
    // cy holds the amount times kScale. A double carries 53 bits, so very large amounts lose their
    // last digits here; toCurrency reads cy directly instead.
    case VarType::Currency: return double(raw.cy) / double(Currency::kScale);
    case VarType::String: {
        std::optional<ParsedNumber> parsed = parseNumber(raw.str);
        if (!parsed)
            raise(kErrTypeMismatch);
        // Text that parses to an infinite or NaN value is reported as overflow, not as a type
        // mismatch.
        if (!std::isfinite(parsed->value))
            raise(kErrOverflow);
        return parsed->value;
    }
    // Reached by errors and arrays. Objects do not get here, because COM_VARIANT_NUMBER sends them
    // to defaultValue first.
    default: raise(kErrTypeMismatch);
    }
}

}  // namespace

// A macro because numberOf is a free function and cannot reach the private members itself;
// expanded inside a member function, the access is allowed. The argument is evaluated several
// times, so pass a plain variable name.
#define COM_VARIANT_NUMBER(v) \
    (v.m_type == VarType::Object ? v.defaultValue().toDouble() : numberOf(v, v.m_type, v.m_value))

bool Variant::toBool() const {
    const Variant& v = value();
    switch (v.m_type) {
    case VarType::Boolean: return v.m_value.i2 != 0;
    case VarType::String: {
        // The words True and False are tried before numbers, in either case and with blanks around
        // them. Other text has to be a number: "0" is False and "2" is True.
        const QStringView text = trimmedBlanks(v.m_value.str);
        if (text.compare(u"True", Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(u"False", Qt::CaseInsensitive) == 0)
            return false;
        std::optional<ParsedNumber> parsed = parseNumber(text);
        if (!parsed)
            raise(kErrTypeMismatch);
        return parsed->value != 0;
    }
    // Asks the default value for a Boolean rather than a number, so that a default member
    // returning the text "True" works as well.
    case VarType::Object: return v.defaultValue().toBool();
    default: return COM_VARIANT_NUMBER(v) != 0;
    }
}

uint8_t Variant::toByte() const {
    const Variant& v = value();
    if (v.m_type == VarType::Byte)
        return v.m_value.ui1;
    return com::toByte(COM_VARIANT_NUMBER(v));
}

int16_t Variant::toInteger() const {
    const Variant& v = value();
    switch (v.m_type) {
    case VarType::Integer:
    case VarType::Boolean: return v.m_value.i2;
    case VarType::Byte: return v.m_value.ui1;
    // Parsed here rather than in numberOf, which returns only the value and drops the radix needed
    // below.
    case VarType::String: {
        std::optional<ParsedNumber> parsed = parseNumber(v.m_value.str);
        if (!parsed)
            raise(kErrTypeMismatch);
        // A hex or octal text of at most 16 bits is an Integer pattern: &HFFFF is -1.
        if (parsed->radix && parsed->value >= 32768 && parsed->value <= 65535)
            return int16_t(int32_t(parsed->value) - 65536);
        return com::toInteger(parsed->value);
    }
    default: return com::toInteger(COM_VARIANT_NUMBER(v));
    }
}

// Out-of-line part of toLong, which has already followed a reference and therefore calls this on
// the value itself. The small integer types are widened directly, without the detour through
// double.
int32_t Variant::convertToLong() const {
    const Variant& v = *this;
    switch (v.m_type) {
    case VarType::Long: return v.m_value.i4;
    case VarType::Integer:
    case VarType::Boolean: return v.m_value.i2;
    case VarType::Byte: return v.m_value.ui1;
    default: return com::toLong(COM_VARIANT_NUMBER(v));
    }
}

float Variant::toSingle() const {
    const Variant& v = value();
    if (v.m_type == VarType::Single)
        return v.m_value.r4;
    return com::toSingle(COM_VARIANT_NUMBER(v));
}

double Variant::convertToDouble() const {
    const Variant& v = *this;
    return COM_VARIANT_NUMBER(v);
}

Currency Variant::toCurrency() const {
    const Variant& v = value();
    switch (v.m_type) {
    case VarType::Currency: return Currency::fromScaled(v.m_value.cy);
    // Widened to 64 bits before the multiplication, since a large Long times kScale does not fit
    // in 32 bits. The integer cases stay exact and need no range check.
    case VarType::Long: return Currency::fromScaled(int64_t(v.m_value.i4) * Currency::kScale);
    case VarType::Integer:
    case VarType::Boolean: return Currency::fromScaled(int64_t(v.m_value.i2) * Currency::kScale);
    case VarType::Byte: return Currency::fromScaled(int64_t(v.m_value.ui1) * Currency::kScale);
    default: return Currency::fromDouble(COM_VARIANT_NUMBER(v));
    }
}

Date Variant::toDate() const {
    const Variant& v = value();
    switch (v.m_type) {
    case VarType::Date: return Date{v.m_value.r8};
    // Text is read as a date and not as a number of days; the other types count as days, so Double
    // 1.5 becomes Date 1.5.
    case VarType::String: {
        std::optional<Date> parsed = parseDate(v.m_value.str);
        if (!parsed)
            raise(kErrTypeMismatch);
        return *parsed;
    }
    default: return Date::fromDays(COM_VARIANT_NUMBER(v));
    }
}

#undef COM_VARIANT_NUMBER

QString Variant::toString() const {
    const Variant& v = value();
    switch (v.m_type) {
    case VarType::Empty: return QStringLiteral("");
    case VarType::Null: raise(kErrInvalidUseOfNull);
    case VarType::Boolean: return v.m_value.i2 ? QStringLiteral("True") : QStringLiteral("False");
    case VarType::Byte: return QString::number(v.m_value.ui1);
    case VarType::Integer: return QString::number(v.m_value.i2);
    case VarType::Long: return QString::number(v.m_value.i4);
    case VarType::Single: return formatSingle(v.m_value.r4);
    case VarType::Double: return formatDouble(v.m_value.r8);
    case VarType::Currency: return formatCurrency(v.m_value.cy);
    case VarType::Date: return formatDate(Date{v.m_value.r8});
    case VarType::String: return v.m_value.str;
    // Shows the run time's error number derived from the scode, not the scode itself.
    case VarType::Error: return QStringLiteral("Error ") + QString::number(errorNumberFromHresult(v.m_value.scode));
    case VarType::Object: return v.defaultValue().toString();
    default: raise(kErrTypeMismatch);
    }
}

Ptr<Dispatchable> Variant::toObject() const {
    const Variant& v = value();
    if (v.m_type != VarType::Object)
        raise(kErrObjectRequired);
    return v.m_value.obj;
}

Ptr<Dispatchable> Variant::takeObject() {
    // Tests the Variant's own type, not the one seen through a reference. A reference falls
    // through to toObject, which copies the pointer, so the target keeps its object.
    if (m_type == VarType::Object)
        return std::move(m_value.obj);
    return toObject();
}

const SafeArray& Variant::toArray() const {
    const Variant& v = value();
    if (!isArrayType(v.m_type))
        raise(kErrTypeMismatch);
    return v.m_value.arr;
}

SafeArray& Variant::arrayRef() {
    // Follows a reference, so writes through the result land in the Variant referred to.
    Variant& v = target();
    if (!isArrayType(v.m_type))
        raise(kErrTypeMismatch);
    return v.m_value.arr;
}

Variant Variant::changeType(VarType t) const {
    const Variant& v = value();
    // Comes before the Null test, because Null may be kept as a Variant while nearly every other
    // target type raises 94.
    if (t == VarType::Variant)
        return v;
    if (v.m_type == VarType::Null) {
        if (t == VarType::Null)
            return v;
        raise(kErrInvalidUseOfNull);
    }
    if (isArrayType(t)) {
        if (!v.isArray())
            raise(kErrTypeMismatch);
        const VarType element = baseType(t);
        const SafeArray& source = v.m_value.arr;
        // Nothing to convert: the copy returned shares its elements with the source until one of
        // them is written.
        if (source.elementType() == element)
            return v;
        SafeArray converted(element);
        // An array without dimensions converts to one of the new element type that has none
        // either.
        if (source.isDimensioned()) {
            // The span below only borrows the bounds, so they are held in a local vector for the
            // length of the call.
            const std::vector<Bounds> dims = source.dimensions();
            converted.redim(std::span<const Bounds>(dims));
            // Both arrays have the same bounds, so a storage position means the same indices in
            // each, and one loop serves any rank. setElementValue converts; if one element fails,
            // the error leaves with converted dropped and the source unchanged.
            for (int64_t i = 0; i < source.elementCount(); ++i)
                converted.setElementValue(i, source.elementValue(i));
        }
        return Variant(std::move(converted));
    }
    switch (t) {
    // Discards the value, whatever it was; only Null has been turned away above.
    case VarType::Empty: return Variant();
    case VarType::Null: raise(kErrTypeMismatch);
    case VarType::Boolean: return Variant(toBool());
    case VarType::Byte: return Variant(toByte());
    case VarType::Integer: return Variant(toInteger());
    case VarType::Long: return Variant(toLong());
    case VarType::Single: return Variant(toSingle());
    case VarType::Double: return Variant(toDouble());
    case VarType::Currency: return Variant(toCurrency());
    case VarType::Date: return Variant(toDate());
    case VarType::String: return Variant(toString());
    // Object and Error accept only their own type. The default member is not called here.
    case VarType::Object:
        if (v.m_type != VarType::Object)
            raise(kErrTypeMismatch);
        return v;
    case VarType::Error:
        if (v.m_type != VarType::Error)
            raise(kErrTypeMismatch);
        return v;
    default: raise(kErrTypeMismatch);
    }
}

bool operator==(const Variant& x, const Variant& y) {
    const Variant& a = x.value();
    const Variant& b = y.value();
    // No conversion takes place: Integer 1 and Long 1 are unequal. References are compared by what
    // they refer to.
    if (a.m_type != b.m_type)
        return false;
    switch (a.m_type) {
    case VarType::Empty:
    case VarType::Null: return true;
    case VarType::Boolean:
    case VarType::Integer: return a.m_value.i2 == b.m_value.i2;
    case VarType::Byte: return a.m_value.ui1 == b.m_value.ui1;
    case VarType::Long: return a.m_value.i4 == b.m_value.i4;
    case VarType::Error: return a.m_value.scode == b.m_value.scode;
    // Floating-point comparison applies, so a NaN is unequal even to itself and 0.0 equals -0.0.
    case VarType::Single: return a.m_value.r4 == b.m_value.r4;
    case VarType::Double:
    case VarType::Date: return a.m_value.r8 == b.m_value.r8;
    case VarType::Currency: return a.m_value.cy == b.m_value.cy;
    case VarType::String: return a.m_value.str == b.m_value.str;
    case VarType::Object: return a.m_value.obj == b.m_value.obj;
    default: return isArrayType(a.m_type) && a.m_value.arr == b.m_value.arr;
    }
}

QString Variant::debugText() const {
    const Variant& v = value();
    QString prefix = isByRef() ? QStringLiteral("ByRef ") : QString();
    switch (v.m_type) {
    case VarType::Empty: return prefix + QStringLiteral("Empty");
    case VarType::Null: return prefix + QStringLiteral("Null");
    case VarType::Boolean: return prefix + QStringLiteral("Boolean ") + (v.m_value.i2 ? QStringLiteral("True") : QStringLiteral("False"));
    case VarType::Byte: return prefix + QStringLiteral("Byte ") + QString::number(v.m_value.ui1);
    case VarType::Integer: return prefix + QStringLiteral("Integer ") + QString::number(v.m_value.i2);
    case VarType::Long: return prefix + QStringLiteral("Long ") + QString::number(v.m_value.i4);
    // Nine digits for a Single and 17 for a Double are enough to tell any two different values
    // apart in a failure message.
    case VarType::Single: return prefix + QStringLiteral("Single ") + QString::number(double(v.m_value.r4), 'g', 9);
    case VarType::Double: return prefix + QStringLiteral("Double ") + QString::number(v.m_value.r8, 'g', 17);
    case VarType::Currency: return prefix + QStringLiteral("Currency ") + formatCurrency(v.m_value.cy, win::LocaleSettings());
    case VarType::Date: return prefix + QStringLiteral("Date ") + QString::number(v.m_value.r8, 'g', 17);
    case VarType::String:
        // Null and empty strings are shown differently although operator== treats them as equal.
        return prefix + (v.m_value.str.isNull() ? QStringLiteral("String (null)")
                                                 : QStringLiteral("String \"") + v.m_value.str + u'"');
    case VarType::Error:
        // The cast to unsigned prints a negative scode as its bit pattern: -1 becomes 0xffffffff.
        return prefix + (v.isMissing() ? QStringLiteral("Missing")
                                       : QStringLiteral("Error 0x") + QString::number(uint32_t(v.m_value.scode), 16));
    case VarType::Object:
        return prefix + QStringLiteral("Object ") + (v.m_value.obj ? v.m_value.obj->typeName() : QStringLiteral("Nothing"));
    default:
        if (isArrayType(v.m_type)) {
            // A Long array from 1 to 3 reads "Array of type 3 (1 To 3)". Dimensions are numbered
            // from 1.
            QString text = prefix + QStringLiteral("Array of type %1").arg(varTypeCode(baseType(v.m_type)));
            for (int d = 1; d <= v.m_value.arr.rank(); ++d)
                text += QStringLiteral(" (%1 To %2)").arg(v.m_value.arr.lowerBound(d)).arg(v.m_value.arr.upperBound(d));
            return text;
        }
        return prefix + QStringLiteral("VarType %1").arg(v.varType());
    }
}

std::ostream& operator<<(std::ostream& out, const Variant& v) { return out << v.debugText().toStdString(); }

}  // namespace com
