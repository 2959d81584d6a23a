#pragma once

#include "com/currency.h"
#include "com/dispatchable.h"
#include "com/hresult.h"
#include "com/object.h"
#include "com/oledate.h"
#include "com/safearray.h"
#include "com/vartype.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <optional>
#include <type_traits>

namespace com {

// An Automation value. Types and codes are those of VarType (vartype.h).
//
// - Empty (the initial value), Null, Boolean (True is -1 where it crosses an
//   interface), Byte, Integer (16-bit), Long (32-bit), Single, Double,
//   Currency, Date, String (a null QString differs from an empty one and is
//   kept as such), Object (a Ptr<Dispatchable>, possibly Nothing), Error (an
//   scode; missing() is the marker of an omitted optional argument), arrays
//   (SafeArray, element type in the type code) and by-reference.
// - A by-reference Variant (byRef) refers to another Variant, which must
//   outlive it. Reading sees the target; assign() writes through to it;
//   operator= replaces the reference itself, like any value.
// - Conversions follow the run time: integers round half to even, overflow
//   raises 6, text that does not convert 13, Null to anything but a Variant 94,
//   an object converts through its default member (Nothing: 91). Number and
//   date texts use win::currentLocale(). Numeric conversions do not allocate.
class Variant {
public:
    Variant() noexcept : m_type(VarType::Empty) { m_value.cy = 0; }
    static Variant empty() noexcept { return Variant(); }
    static Variant null() noexcept;
    // The marker of an omitted optional argument: Error DISP_E_PARAMNOTFOUND.
    static Variant missing() noexcept;
    static Variant error(int32_t scode) noexcept;
    // An Object Variant holding Nothing.
    static Variant nothing() noexcept;
    // A reference to target, which must outlive the returned Variant. A
    // reference to a reference refers to the final target.
    static Variant byRef(Variant& target) noexcept;

    Variant(bool value) noexcept : m_type(VarType::Boolean) { m_value.cy = bitsOf(int16_t(value ? -1 : 0)); }
    Variant(uint8_t value) noexcept : m_type(VarType::Byte) { m_value.cy = bitsOf(value); }
    Variant(int16_t value) noexcept : m_type(VarType::Integer) { m_value.cy = bitsOf(value); }
    Variant(int32_t value) noexcept : m_type(VarType::Long) { m_value.cy = bitsOf(value); }
    Variant(float value) noexcept : m_type(VarType::Single) { m_value.cy = bitsOf(value); }
    Variant(double value) noexcept : m_type(VarType::Double) { m_value.r8 = value; }
    Variant(Currency value) noexcept : m_type(VarType::Currency) { m_value.cy = value.scaled; }
    Variant(Date value) noexcept : m_type(VarType::Date) { m_value.r8 = value.days; }
    Variant(const QString& value) noexcept;
    Variant(QString&& value) noexcept;
    Variant(QStringView value);
    Variant(const char* utf8);
    Variant(const char16_t* text);
    Variant(const Ptr<Dispatchable>& object) noexcept;
    Variant(Ptr<Dispatchable>&& object) noexcept;
    template <class I>
        requires(std::is_base_of_v<Dispatchable, I> && !std::is_same_v<I, Dispatchable>)
    Variant(const Ptr<I>& object) noexcept : Variant(Ptr<Dispatchable>(object)) {}
    Variant(SafeArray array) noexcept;
    template <class E>
        requires std::is_enum_v<E>
    Variant(E value) noexcept : Variant(static_cast<int32_t>(value)) {}
    // No silent pointer-to-Boolean conversions.
    template <class T>
    Variant(T*) = delete;

    // Values without a resource (numbers, dates, errors, references) copy inline; the rest
    // out of line.
    Variant(const Variant& other) noexcept {
        if (ownsResource(other.m_type))
            copyFrom(other);
        else
            copyBits(other);
    }
    Variant(Variant&& other) noexcept {
        if (ownsResource(other.m_type))
            moveFrom(std::move(other));
        else
            copyBits(other);
    }
    Variant& operator=(const Variant& other) noexcept {
        if (ownsResource(other.m_type))
            assignFrom(other);
        else
            assignBits(other);
        return *this;
    }
    Variant& operator=(Variant&& other) noexcept {
        if (!ownsResource(other.m_type))
            assignBits(other);
        else if (!ownsResource(m_type))
            moveFrom(std::move(other));  // other cannot live inside a Variant without a resource
        else
            assignFrom(std::move(other));
        return *this;
    }
    ~Variant() {
        if (ownsResource(m_type))
            destroy();
    }

    // The type of the value, seen through a reference (as VarType reports it).
    VarType type() const noexcept { return value().m_type; }
    int varType() const noexcept { return varTypeCode(type()); }
    // The Variant's own type code: VarType::ByRef | VarType::Variant for a reference.
    VarType ownType() const noexcept { return m_type; }
    bool isByRef() const noexcept { return m_type == kByRefVariant; }
    // The referenced Variant (or this one when not a reference).
    const Variant& value() const noexcept { return isByRef() ? *m_value.ref : *this; }
    Variant& target() noexcept { return isByRef() ? *m_value.ref : *this; }
    // Stores v in the target of a reference, or in this Variant.
    void assign(const Variant& v) { target() = v.value(); }
    void assign(Variant&& v) { target() = v.isByRef() ? Variant(v.value()) : std::move(v); }
    // A copy of the value that refers to nothing.
    Variant dereferenced() const { return value(); }
    void clear() noexcept { *this = Variant(); }

    bool isEmpty() const noexcept { return type() == VarType::Empty; }
    bool isNull() const noexcept { return type() == VarType::Null; }
    bool isError() const noexcept { return type() == VarType::Error; }
    bool isMissing() const noexcept {
        const Variant& v = value();
        return v.m_type == VarType::Error && v.m_value.scode == DISP_E_PARAMNOTFOUND;
    }
    bool isObject() const noexcept { return type() == VarType::Object; }
    // An Object Variant holding Nothing.
    bool isNothing() const noexcept;
    bool isString() const noexcept { return type() == VarType::String; }
    // A String Variant holding a null string (vbNullString).
    bool isNullString() const noexcept;
    bool isArray() const noexcept { return isArrayType(type()); }
    // Of a numeric type (Byte, Integer, Long, Single, Double, Currency); not Boolean or Date.
    bool isNumeric() const noexcept { return isNumericType(type()); }
    // The scode of an Error Variant; 13 otherwise.
    int32_t errorCode() const;

    // Conversions (see the class comment).
    bool toBool() const;
    uint8_t toByte() const;
    int16_t toInteger() const;
    int32_t toLong() const {
        const Variant& v = value();
        return v.m_type == VarType::Long ? v.m_value.i4 : v.convertToLong();
    }
    float toSingle() const;
    double toDouble() const {
        const Variant& v = value();
        return v.m_type == VarType::Double ? v.m_value.r8 : v.convertToDouble();
    }
    Currency toCurrency() const;
    Date toDate() const;
    QString toString() const;
    // The value of a Variant whose own type is T's (Boolean as bool, Byte, Integer, Long,
    // Single, Double, String as const QString&), read in place: for callers that checked
    // ownType() first.
    template <class T>
    decltype(auto) ownValue() const noexcept {
        if constexpr (std::is_same_v<T, bool>)
            return m_value.i2 != 0;
        else if constexpr (std::is_same_v<T, uint8_t>)
            return m_value.ui1;
        else if constexpr (std::is_same_v<T, int16_t>)
            return m_value.i2;
        else if constexpr (std::is_same_v<T, int32_t>)
            return m_value.i4;
        else if constexpr (std::is_same_v<T, float>)
            return m_value.r4;
        else if constexpr (std::is_same_v<T, double>)
            return m_value.r8;
        else if constexpr (std::is_same_v<T, QString>)
            return static_cast<const QString&>(m_value.str);
        else
            static_assert(sizeof(T) == 0, "no own value of this type");
    }
    // The text of a String Variant (seen through a reference) without a copy; nullptr for
    // other types.
    const QString* stringIfText() const noexcept {
        const Variant& v = value();
        return v.m_type == VarType::String ? &v.m_value.str : nullptr;
    }
    // Nothing for an Object Variant holding Nothing; other types raise 424
    // ("Object required"). Never converts through a default member.
    Ptr<Dispatchable> toObject() const;
    // toObject for a Variant that is about to go: an Object Variant's own object is moved
    // out (the Variant keeps Nothing), so no reference is counted for it.
    Ptr<Dispatchable> takeObject();
    // The array of an array Variant; other types raise 13.
    const SafeArray& toArray() const;
    SafeArray& arrayRef();  // for writing into the array in place; 13 unless an array

    // The value converted to type t (VariantChangeType with the run time's
    // rules). Variant keeps the value; Empty gives Empty; Null gives Null
    // (for t Null or Variant), else raises 94; arrays convert only to an array
    // of the same or Variant type.
    Variant changeType(VarType t) const;

    // Same type and same value (strings compare by content, so a null string
    // equals an empty one here; objects by identity). Not the run time's "=":
    // see compareVariants (variantcompare.h).
    friend bool operator==(const Variant& a, const Variant& b);

    // "Long 5", "String \"x\"", for test output and logs.
    QString debugText() const;

private:
    static constexpr VarType kByRefVariant = VarType::ByRef | VarType::Variant;
    // A value narrower than the union as the union's whole word (the rest zero): stored in one
    // write, so that a copy's read of the word that follows is not stalled on a partial store.
    template <class T>
    static int64_t bitsOf(T value) noexcept {
        static_assert(sizeof(T) <= sizeof(int64_t) && std::is_trivially_copyable_v<T>);
        int64_t bits = 0;
        std::memcpy(&bits, &value, sizeof value);
        return bits;
    }
    [[noreturn]] void throwTypeMismatch() const;
    Variant defaultValue() const;  // the default member of an object
    static constexpr bool ownsResource(VarType t) noexcept {
        return t == VarType::String || t == VarType::Object || (isArrayType(t) && t != kByRefVariant);
    }
    int32_t convertToLong() const;
    double convertToDouble() const;
    void copyBits(const Variant& other) noexcept {
        m_type = other.m_type;
        m_value.cy = other.m_value.cy;
    }
    // other holds no resource; it may live inside this Variant (an element of its array).
    void assignBits(const Variant& other) noexcept {
        const VarType type = other.m_type;
        const int64_t bits = other.m_value.cy;
        if (ownsResource(m_type))
            destroy();
        m_type = type;
        m_value.cy = bits;
    }
    void assignFrom(const Variant& other) noexcept;
    void assignFrom(Variant&& other) noexcept;
    void destroy() noexcept;
    void copyFrom(const Variant& other) noexcept;
    void moveFrom(Variant&& other) noexcept;

    VarType m_type;
    union Value {
        Value() noexcept : cy(0) {}
        ~Value() {}
        uint8_t ui1;
        int16_t i2;
        int32_t i4;
        float r4;
        double r8;
        int64_t cy;
        int32_t scode;
        Variant* ref;
        QString str;
        Ptr<Dispatchable> obj;
        SafeArray arr;
    } m_value;
};

std::ostream& operator<<(std::ostream& out, const Variant& v);  // debugText, for test output

template <std::convertible_to<int32_t>... I>
Variant SafeArray::get(I... indices) const {
    const std::array<int32_t, sizeof...(I)> idx{static_cast<int32_t>(indices)...};
    return get(std::span<const int32_t>(idx));
}

// An optional argument of a late-bound member: empty when the caller omitted
// it (left it off or passed the missing marker).
template <class T>
using Optional = std::optional<T>;

// The object of this process a value holds, as class T; null for anything else.
template <class T>
Ptr<T> objectAs(const Variant& value) {
    return value.isObject() ? value.toObject().template query<T>() : Ptr<T>();
}

}  // namespace com
