#pragma once

#include "com/vartype.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

class QString;

namespace com {

class Variant;

// The element types whose arrays keep their elements as themselves (Byte,
// Integer, Long, Double, String), one C++ type each.
template <class T>
concept TypedElement = std::same_as<T, uint8_t> || std::same_as<T, int16_t> || std::same_as<T, int32_t> ||
                       std::same_as<T, double> || std::same_as<T, QString>;

// Whether arrays of the element type keep each element as a Variant: Variant
// arrays and the element types without a storage of their own (Boolean,
// Single, Currency, Date, Object, Error).
constexpr bool keepsVariants(VarType elementType) noexcept {
    switch (elementType) {
    case VarType::Byte: case VarType::Integer: case VarType::Long: case VarType::Double: case VarType::String:
        return false;
    default:
        return true;
    }
}

// One dimension: indices lower..upper (inclusive); upper = lower - 1 is empty.
struct Bounds {
    int32_t lower = 0;
    int32_t upper = -1;
    constexpr int64_t count() const noexcept { return int64_t(upper) - lower + 1; }
    friend constexpr bool operator==(const Bounds&, const Bounds&) = default;
};

// An Automation array: any rank, per-dimension lower bounds, an element type,
// or "undimensioned" (rank 0, as a dynamic array before ReDim). A value type:
// copies share storage until one of them is written (copy on write).
//
// Layout: the first index varies fastest, so a 2-D array (column, row) keeps
// each row's columns together and ReDim Preserve may change the last dimension.
// Bad indices, bounds of a missing dimension and anything asked of an
// undimensioned array raise com::Error 9 "Subscript out of range".
//
// Storage: a typed array (see keepsVariants) keeps its elements as
// themselves, a byte as one byte; get() / put() read and write any array,
// typedElements<T>() reaches a typed array's elements in place. The
// Variant& interface (at, element, cell, elements) is that of the arrays
// that keep Variants; on a typed array it raises 13.
class SafeArray {
public:
    // Undimensioned array of Variants.
    SafeArray() noexcept;
    // Undimensioned array of the element type.
    explicit SafeArray(VarType elementType) noexcept;
    // Dimensioned array; every element is the element type's default (0, a
    // null string, Nothing, Empty). An upper bound below lower - 1 raises 9.
    SafeArray(VarType elementType, std::initializer_list<Bounds> dimensions);
    SafeArray(VarType elementType, std::span<const Bounds> dimensions);
    // One-dimensional 0-based array of the given values (Array(...)).
    static SafeArray fromList(std::initializer_list<Variant> values, VarType elementType = VarType::Variant);
    static SafeArray fromVector(std::vector<Variant> values, VarType elementType = VarType::Variant);
    // One-dimensional 0-based typed array of the values, kept as they are.
    template <TypedElement T>
    static SafeArray fromValues(std::vector<T> values);
    // 2-D table indexed (column, row), both 0-based, as GetRows returns it.
    static SafeArray table(VarType elementType, int32_t columns, int32_t rows);
    // The same of Variant elements given row after row (columns * rows of them; none by reference).
    static SafeArray table(int32_t columns, int32_t rows, std::vector<Variant> elements);

    SafeArray(const SafeArray&) noexcept;
    SafeArray(SafeArray&&) noexcept;
    SafeArray& operator=(const SafeArray&) noexcept;
    SafeArray& operator=(SafeArray&&) noexcept;
    ~SafeArray();

    VarType elementType() const noexcept;
    bool isDimensioned() const noexcept { return rank() > 0; }
    int rank() const noexcept;
    // dimension is 1-based as in LBound(a, 1).
    int32_t lowerBound(int dimension = 1) const;
    int32_t upperBound(int dimension = 1) const;
    Bounds bounds(int dimension = 1) const;
    std::vector<Bounds> dimensions() const;
    // Number of elements over all dimensions (0 when undimensioned).
    int64_t elementCount() const noexcept;
    bool keepsVariants() const noexcept { return com::keepsVariants(m_elementType); }

    // Any array, with bounds checks (error 9): get() reads an element as a
    // Variant; put() converts the value to the element type first, as an
    // assignment to a typed array element does.
    template <std::convertible_to<int32_t>... I>
    Variant get(I... indices) const;  // defined in variant.h, where Variant is complete
    Variant get(std::span<const int32_t> indices) const;
    void put(std::span<const int32_t> indices, const Variant& value);
    void put(std::initializer_list<int32_t> indices, const Variant& value);
    // The same by position in storage order, 0 .. elementCount() - 1.
    Variant elementValue(int64_t offset) const;
    void setElementValue(int64_t offset, const Variant& value);

    // A typed array's elements in place, in storage order; 13 unless T is the
    // element type's (uint8_t Byte, int16_t Integer, int32_t Long, double
    // Double, QString String). Empty while undimensioned.
    template <TypedElement T>
    std::span<const T> typedElements() const;
    template <TypedElement T>
    std::span<T> typedElements();

    // Any array's elements in storage order, each read as a Variant.
    class Values;
    Values values() const noexcept;

    // Arrays that keep Variants only (13 otherwise): element access with
    // bounds checks (error 9). Writing through the reference stores the value
    // as given.
    template <std::convertible_to<int32_t>... I>
    const Variant& at(I... indices) const {
        const std::array<int32_t, sizeof...(I)> idx{static_cast<int32_t>(indices)...};
        return element(std::span<const int32_t>(idx));
    }
    template <std::convertible_to<int32_t>... I>
    Variant& at(I... indices) {
        const std::array<int32_t, sizeof...(I)> idx{static_cast<int32_t>(indices)...};
        return element(std::span<const int32_t>(idx));
    }
    const Variant& element(std::span<const int32_t> indices) const;
    Variant& element(std::span<const int32_t> indices);

    // 2-D helpers over (column, row) with the array's own lower bounds.
    int32_t columnCount() const;  // count of dimension 1; 9 unless rank 2
    int32_t rowCount() const;     // count of dimension 2
    const Variant& cell(int32_t column, int32_t row) const { return at(column, row); }
    Variant& cell(int32_t column, int32_t row) { return at(column, row); }

    // All elements in storage order (first index fastest); arrays that keep
    // Variants only (13 otherwise; empty while undimensioned).
    std::span<const Variant> elements() const;
    std::span<Variant> elements();

    // ReDim: new dimensions, every element reset to its default.
    void redim(std::span<const Bounds> dimensions);
    void redim(std::initializer_list<Bounds> dimensions);
    // ReDim Preserve: only the upper bound of the last dimension may change
    // (an undimensioned array takes any dimensions); kept elements keep their
    // values. Other changes raise 9.
    void redimPreserve(std::span<const Bounds> dimensions);
    void redimPreserve(std::initializer_list<Bounds> dimensions);
    // Erase: back to undimensioned.
    void erase() noexcept;

    // Same element type, dimensions and elements (Variant ==).
    friend bool operator==(const SafeArray& a, const SafeArray& b);

private:
    struct Data;
    Data& writable();
    int64_t offsetOf(std::span<const int32_t> indices) const;
    std::vector<Variant>& variantElements();
    const std::vector<Variant>& variantElements() const;

    VarType m_elementType = VarType::Variant;
    std::shared_ptr<Data> m_data;  // null while undimensioned
};

class SafeArray::Values {
public:
    class iterator {
    public:
        using value_type = Variant;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        iterator(const SafeArray* array, int64_t offset) noexcept : m_array(array), m_offset(offset) {}
        Variant operator*() const;
        iterator& operator++() noexcept {
            ++m_offset;
            return *this;
        }
        iterator operator++(int) noexcept {
            iterator before = *this;
            ++m_offset;
            return before;
        }
        friend bool operator==(const iterator& a, const iterator& b) noexcept { return a.m_offset == b.m_offset; }

    private:
        const SafeArray* m_array = nullptr;
        int64_t m_offset = 0;
    };

    explicit Values(const SafeArray& array) noexcept : m_array(&array) {}
    iterator begin() const noexcept { return iterator(m_array, 0); }
    iterator end() const noexcept { return iterator(m_array, m_array->elementCount()); }
    int64_t size() const noexcept { return m_array->elementCount(); }

private:
    const SafeArray* m_array;
};

inline SafeArray::Values SafeArray::values() const noexcept { return Values(*this); }

}  // namespace com
