/*
 * Orders two Variants by first reducing each to a plain value, then choosing text, exact currency
 * or floating-point comparison from the two types. The order of the checks decides the outcome:
 * Null comes before errors and arrays, and text before numbers.
 */
#include "com/variantcompare.h"

#include "com/error.h"

namespace com {

namespace {

bool comparesAsNumber(VarType t) {
    return isNumericType(t) || t == VarType::Boolean || t == VarType::Date;
}

// Qt promises only the sign of its result, so it is reduced to -1, 0 or 1.
int compareTexts(const QString& a, const QString& b, CompareMethod method) {
    const int c = QStringView(a).compare(QStringView(b), method == CompareMethod::Text ? Qt::CaseInsensitive
                                                                                          : Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Follows references and reads an object's default member once; a member that yields another
// object or an array is a type mismatch.
Variant resolved(const Variant& v) {
    const Variant& value = v.value();
    if (value.isObject()) {
        Ptr<Dispatchable> object = value.toObject();
        if (!object)
            throw Error(kErrObjectNotSet);
        Variant result = object->invoke(kDispIdValue, InvokeKind::PropertyGet, {});
        if (result.isObject() || result.isArray())
            throw Error(kErrTypeMismatch);
        return result.dereferenced();
    }
    return value;
}

}  // namespace

std::optional<int> compareVariants(const Variant& left, const Variant& right, CompareMethod method) {
    // Both sides are resolved before the Null test, so an unset object raises even against Null.
    const Variant a = resolved(left);
    const Variant b = resolved(right);
    if (a.isNull() || b.isNull())
        return std::nullopt;
    if (a.isError() || b.isError() || a.isArray() || b.isArray())
        throw Error(kErrTypeMismatch);
    const VarType ta = a.type();
    const VarType tb = b.type();
    if (ta == VarType::Empty && tb == VarType::Empty)
        return 0;
    if (ta == VarType::String || tb == VarType::String) {
        if (ta == VarType::String && tb == VarType::String)
            return compareTexts(a.toString(), b.toString(), method);
        if (ta == VarType::Empty || tb == VarType::Empty)
            return compareTexts(a.toString(), b.toString(), method);
        return ta == VarType::String ? 1 : -1;  // a number is less than a text
    }
    // Scaled integers keep the comparison exact: as doubles, 922337203685477.5806 and
    // 922337203685477.5807 would be equal.
    if (ta == VarType::Currency && tb == VarType::Currency) {
        const int64_t x = a.toCurrency().scaled, y = b.toCurrency().scaled;
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if ((comparesAsNumber(ta) || ta == VarType::Empty) && (comparesAsNumber(tb) || tb == VarType::Empty))
    {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    throw Error(kErrTypeMismatch);
}

bool variantsEqual(const Variant& a, const Variant& b, CompareMethod method) {
    const std::optional<int> c = compareVariants(a, b, method);
    // False can mean different or Null; only compareVariants tells them apart.
    return c && *c == 0;
}

}  // namespace com
