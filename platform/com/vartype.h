#pragma once

#include <cstdint>

namespace com {

// Automation type codes, as VarType reports them.
enum class VarType : uint16_t {
    Empty = 0,
    Null = 1,
    Integer = 2,   // 16-bit
    Long = 3,      // 32-bit
    Single = 4,
    Double = 5,
    Currency = 6,
    Date = 7,
    String = 8,
    Object = 9,
    Error = 10,
    Boolean = 11,
    Variant = 12,  // element type of Variant arrays; the target type of a by-reference Variant
    DataObject = 13,
    Decimal = 14,  // code only: no Decimal values are made
    Byte = 17,
    Array = 8192,   // flag: array of the type in the low bits
    ByRef = 16384,  // flag: a reference to a value of the type in the low bits
};

constexpr VarType operator|(VarType a, VarType b) noexcept {
    return static_cast<VarType>(static_cast<uint16_t>(a) | static_cast<uint16_t>(b));
}
constexpr int varTypeCode(VarType t) noexcept { return static_cast<int>(t); }
constexpr bool isArrayType(VarType t) noexcept { return (static_cast<uint16_t>(t) & 8192) != 0; }
constexpr bool isByRefType(VarType t) noexcept { return (static_cast<uint16_t>(t) & 16384) != 0; }
// The type without the array and by-reference flags.
constexpr VarType baseType(VarType t) noexcept { return static_cast<VarType>(static_cast<uint16_t>(t) & 0x0FFF); }
constexpr VarType arrayOf(VarType element) noexcept { return VarType::Array | element; }
constexpr bool isNumericType(VarType t) noexcept {
    switch (t) {
    case VarType::Integer: case VarType::Long: case VarType::Single: case VarType::Double:
    case VarType::Currency: case VarType::Byte: case VarType::Decimal:
        return true;
    default:
        return false;
    }
}

}  // namespace com
