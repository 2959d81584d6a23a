#include "com/safearray.h"

#include "com/error.h"
#include "com/variant.h"

#include <QString>

#include <variant>

namespace com {

// The elements: Variants, or a typed array's values as themselves (the
// alternative follows the element type, see storageFor).
using Storage = std::variant<std::vector<Variant>, std::vector<uint8_t>, std::vector<int16_t>, std::vector<int32_t>,
                             std::vector<double>, std::vector<QString>>;

struct SafeArray::Data {
    std::vector<Bounds> dimensions;
    Storage elements;
};

namespace {

[[noreturn]] void outOfRange() { throw Error(kErrSubscriptOutOfRange); }
[[noreturn]] void typeMismatch() { throw Error(kErrTypeMismatch); }

// Arrays are limited to this many elements; larger dimensions raise 7.
constexpr int64_t kMaxElements = int64_t(1) << 28;
// As many dimensions as an array may have.
constexpr size_t kMaxRank = 60;

Variant defaultElement(VarType type) {
    switch (type) {
    case VarType::Boolean: return Variant(false);
    case VarType::Single: return Variant(0.0f);
    case VarType::Currency: return Variant(Currency{});
    case VarType::Date: return Variant(Date{});
    case VarType::Object: return Variant::nothing();
    default: return Variant();
    }
}

// count elements of the type at their defaults (0, a null string, Nothing, Empty).
Storage storageFor(VarType type, size_t count) {
    switch (type) {
    case VarType::Byte: return std::vector<uint8_t>(count);
    case VarType::Integer: return std::vector<int16_t>(count);
    case VarType::Long: return std::vector<int32_t>(count);
    case VarType::Double: return std::vector<double>(count);
    case VarType::String: return std::vector<QString>(count);
    default: return std::vector<Variant>(count, defaultElement(type));
    }
}

int64_t countOf(std::span<const Bounds> dimensions) {
    int64_t total = 1;
    for (const Bounds& b : dimensions) {
        if (b.count() < 0)
            outOfRange();
        total *= b.count();
        if (total > kMaxElements)
            throw Error(kErrOutOfMemory);
    }
    return total;
}

template <TypedElement T>
constexpr VarType elementTypeOf() noexcept {
    if constexpr (std::same_as<T, uint8_t>)
        return VarType::Byte;
    else if constexpr (std::same_as<T, int16_t>)
        return VarType::Integer;
    else if constexpr (std::same_as<T, int32_t>)
        return VarType::Long;
    else if constexpr (std::same_as<T, double>)
        return VarType::Double;
    else
        return VarType::String;
}

// The typed value of a Variant, converted as an assignment to a typed element.
template <TypedElement T>
T typedValue(const Variant& v) {
    if constexpr (std::same_as<T, uint8_t>)
        return v.toByte();
    else if constexpr (std::same_as<T, int16_t>)
        return v.toInteger();
    else if constexpr (std::same_as<T, int32_t>)
        return v.toLong();
    else if constexpr (std::same_as<T, double>)
        return v.toDouble();
    else
        return v.toString();
}

// The vector of a typed storage; 13 when the array keeps another type.
template <TypedElement T>
std::vector<T>& typedVector(Storage& elements) {
    auto* values = std::get_if<std::vector<T>>(&elements);
    if (!values)
        typeMismatch();
    return *values;
}

size_t sizeOf(const Storage& elements) noexcept {
    return std::visit([](const auto& values) { return values.size(); }, elements);
}

}  // namespace

SafeArray::SafeArray() noexcept = default;
SafeArray::SafeArray(VarType elementType) noexcept : m_elementType(baseType(elementType)) {}
SafeArray::SafeArray(VarType elementType, std::initializer_list<Bounds> dimensions)
    : SafeArray(elementType, std::span<const Bounds>(dimensions.begin(), dimensions.size())) {}
SafeArray::SafeArray(VarType elementType, std::span<const Bounds> dimensions) : m_elementType(baseType(elementType)) {
    redim(dimensions);
}

SafeArray SafeArray::fromVector(std::vector<Variant> values, VarType elementType) {
    SafeArray array(elementType);
    auto data = std::make_shared<Data>();
    data->dimensions = {Bounds{0, int32_t(values.size()) - 1}};
    if (array.keepsVariants()) {
        for (Variant& v : values)
            v = array.m_elementType == VarType::Variant ? v.dereferenced() : v.changeType(array.m_elementType);
        data->elements = std::move(values);
    } else {
        data->elements = storageFor(array.m_elementType, values.size());
        std::visit(
            [&values](auto& typed) {
                using T = typename std::decay_t<decltype(typed)>::value_type;
                if constexpr (TypedElement<T>)
                    for (size_t i = 0; i < values.size(); ++i)
                        typed[i] = typedValue<T>(values[i]);
            },
            data->elements);
    }
    array.m_data = std::move(data);
    return array;
}

SafeArray SafeArray::fromList(std::initializer_list<Variant> values, VarType elementType) {
    return fromVector(std::vector<Variant>(values), elementType);
}

template <TypedElement T>
SafeArray SafeArray::fromValues(std::vector<T> values) {
    SafeArray array(elementTypeOf<T>());
    auto data = std::make_shared<Data>();
    data->dimensions = {Bounds{0, int32_t(values.size()) - 1}};
    data->elements = std::move(values);
    array.m_data = std::move(data);
    return array;
}

SafeArray SafeArray::table(VarType elementType, int32_t columns, int32_t rows) {
    return SafeArray(elementType, {Bounds{0, columns - 1}, Bounds{0, rows - 1}});
}

SafeArray SafeArray::table(int32_t columns, int32_t rows, std::vector<Variant> elements) {
    if (int64_t(elements.size()) != int64_t(columns) * int64_t(rows))
        outOfRange();
    SafeArray array(VarType::Variant);
    auto data = std::make_shared<Data>();
    data->dimensions = {Bounds{0, columns - 1}, Bounds{0, rows - 1}};
    data->elements = std::move(elements);
    array.m_data = std::move(data);
    return array;
}

SafeArray::SafeArray(const SafeArray&) noexcept = default;
SafeArray::SafeArray(SafeArray&&) noexcept = default;
SafeArray& SafeArray::operator=(const SafeArray&) noexcept = default;
SafeArray& SafeArray::operator=(SafeArray&&) noexcept = default;
SafeArray::~SafeArray() = default;

VarType SafeArray::elementType() const noexcept { return m_elementType; }
int SafeArray::rank() const noexcept { return m_data ? int(m_data->dimensions.size()) : 0; }

Bounds SafeArray::bounds(int dimension) const {
    if (dimension < 1 || dimension > rank())
        outOfRange();
    return m_data->dimensions[size_t(dimension - 1)];
}
int32_t SafeArray::lowerBound(int dimension) const { return bounds(dimension).lower; }
int32_t SafeArray::upperBound(int dimension) const { return bounds(dimension).upper; }

std::vector<Bounds> SafeArray::dimensions() const { return m_data ? m_data->dimensions : std::vector<Bounds>(); }

int64_t SafeArray::elementCount() const noexcept { return m_data ? int64_t(sizeOf(m_data->elements)) : 0; }

int64_t SafeArray::offsetOf(std::span<const int32_t> indices) const {
    if (!m_data || indices.size() != m_data->dimensions.size())
        outOfRange();
    int64_t offset = 0;
    int64_t stride = 1;
    for (size_t d = 0; d < indices.size(); ++d) {
        const Bounds& b = m_data->dimensions[d];
        if (indices[d] < b.lower || indices[d] > b.upper)
            outOfRange();
        offset += (int64_t(indices[d]) - b.lower) * stride;
        stride *= b.count();
    }
    return offset;
}

SafeArray::Data& SafeArray::writable() {
    if (!m_data)
        outOfRange();
    if (m_data.use_count() > 1)
        m_data = std::make_shared<Data>(*m_data);
    return *m_data;
}

// ---- any array ----

Variant SafeArray::get(std::span<const int32_t> indices) const { return elementValue(offsetOf(indices)); }

void SafeArray::put(std::span<const int32_t> indices, const Variant& value) { setElementValue(offsetOf(indices), value); }

void SafeArray::put(std::initializer_list<int32_t> indices, const Variant& value) {
    put(std::span<const int32_t>(indices.begin(), indices.size()), value);
}

Variant SafeArray::elementValue(int64_t offset) const {
    if (offset < 0 || offset >= elementCount())
        outOfRange();
    return std::visit([offset](const auto& values) { return Variant(values[size_t(offset)]); }, m_data->elements);
}

void SafeArray::setElementValue(int64_t offset, const Variant& value) {
    if (offset < 0 || offset >= elementCount())
        outOfRange();
    if (keepsVariants()) {
        // Converted before the array is touched: a failed conversion leaves it as it was.
        Variant converted = m_elementType == VarType::Variant ? value.dereferenced() : value.changeType(m_elementType);
        std::get<std::vector<Variant>>(writable().elements)[size_t(offset)] = std::move(converted);
        return;
    }
    std::visit(
        [offset, &value](auto& values) {
            using T = typename std::decay_t<decltype(values)>::value_type;
            if constexpr (TypedElement<T>)
                values[size_t(offset)] = typedValue<T>(value);
        },
        writable().elements);
}

Variant SafeArray::Values::iterator::operator*() const { return m_array->elementValue(m_offset); }

template <TypedElement T>
std::span<const T> SafeArray::typedElements() const {
    if (m_elementType != elementTypeOf<T>())
        typeMismatch();
    return m_data ? std::span<const T>(typedVector<T>(m_data->elements)) : std::span<const T>();
}

template <TypedElement T>
std::span<T> SafeArray::typedElements() {
    if (m_elementType != elementTypeOf<T>())
        typeMismatch();
    return m_data ? std::span<T>(typedVector<T>(writable().elements)) : std::span<T>();
}

// ---- arrays that keep Variants ----

const std::vector<Variant>& SafeArray::variantElements() const {
    static const std::vector<Variant> kNone;
    if (!keepsVariants())
        typeMismatch();
    return m_data ? std::get<std::vector<Variant>>(m_data->elements) : kNone;
}

// Checked before the copy on write: a typed array is not copied to fail.
std::vector<Variant>& SafeArray::variantElements() {
    if (!keepsVariants())
        typeMismatch();
    return std::get<std::vector<Variant>>(writable().elements);
}

const Variant& SafeArray::element(std::span<const int32_t> indices) const {
    const int64_t offset = offsetOf(indices);
    return variantElements()[size_t(offset)];
}

Variant& SafeArray::element(std::span<const int32_t> indices) {
    const int64_t offset = offsetOf(indices);
    return variantElements()[size_t(offset)];
}

std::span<const Variant> SafeArray::elements() const { return variantElements(); }

std::span<Variant> SafeArray::elements() {
    if (!keepsVariants())
        typeMismatch();
    return m_data ? std::span<Variant>(variantElements()) : std::span<Variant>();
}

// ---- shape ----

int32_t SafeArray::columnCount() const {
    if (rank() != 2)
        outOfRange();
    return int32_t(m_data->dimensions[0].count());
}

int32_t SafeArray::rowCount() const {
    if (rank() != 2)
        outOfRange();
    return int32_t(m_data->dimensions[1].count());
}

void SafeArray::redim(std::span<const Bounds> dimensions) {
    if (dimensions.empty() || dimensions.size() > kMaxRank)
        outOfRange();
    const int64_t count = countOf(dimensions);
    auto data = std::make_shared<Data>();
    data->dimensions.assign(dimensions.begin(), dimensions.end());
    data->elements = storageFor(m_elementType, size_t(count));
    m_data = std::move(data);
}

void SafeArray::redim(std::initializer_list<Bounds> dimensions) {
    redim(std::span<const Bounds>(dimensions.begin(), dimensions.size()));
}

void SafeArray::redimPreserve(std::span<const Bounds> dimensions) {
    if (!m_data)
        return redim(dimensions);
    const std::vector<Bounds>& current = m_data->dimensions;
    if (dimensions.size() != current.size())
        outOfRange();
    for (size_t d = 0; d + 1 < dimensions.size(); ++d)
        if (!(dimensions[d] == current[d]))
            outOfRange();
    if (dimensions.back().lower != current.back().lower)
        outOfRange();
    const int64_t count = countOf(dimensions);
    Data& data = writable();
    data.dimensions.back() = dimensions.back();
    const Variant fill = defaultElement(m_elementType);
    std::visit(
        [count, &fill](auto& values) {
            using T = typename std::decay_t<decltype(values)>::value_type;
            if constexpr (std::same_as<T, Variant>)
                values.resize(size_t(count), fill);
            else
                values.resize(size_t(count));
        },
        data.elements);
}

void SafeArray::redimPreserve(std::initializer_list<Bounds> dimensions) {
    redimPreserve(std::span<const Bounds>(dimensions.begin(), dimensions.size()));
}

void SafeArray::erase() noexcept { m_data.reset(); }

bool operator==(const SafeArray& a, const SafeArray& b) {
    if (a.m_elementType != b.m_elementType || a.rank() != b.rank())
        return false;
    if (a.m_data == b.m_data)
        return true;
    if (a.m_data->dimensions != b.m_data->dimensions)
        return false;
    return a.m_data->elements == b.m_data->elements;
}

#define COM_SAFEARRAY_TYPED(T)                                                                                   \
    template SafeArray SafeArray::fromValues<T>(std::vector<T>);                                                 \
    template std::span<const T> SafeArray::typedElements<T>() const;                                             \
    template std::span<T> SafeArray::typedElements<T>();
COM_SAFEARRAY_TYPED(uint8_t)
COM_SAFEARRAY_TYPED(int16_t)
COM_SAFEARRAY_TYPED(int32_t)
COM_SAFEARRAY_TYPED(double)
COM_SAFEARRAY_TYPED(QString)
#undef COM_SAFEARRAY_TYPED

}  // namespace com
