#include "com/safearray.h"

#include "com/error.h"
#include "com/variant.h"

namespace com {

struct SafeArray::Data {
    std::vector<Bounds> dimensions;
    std::vector<Variant> elements;
};

namespace {

[[noreturn]] void outOfRange() { throw Error(kErrSubscriptOutOfRange); }

// Arrays are limited to this many elements; larger dimensions raise 7.
constexpr int64_t kMaxElements = int64_t(1) << 28;

Variant defaultElement(VarType type) {
    switch (type) {
    case VarType::Boolean: return Variant(false);
    case VarType::Byte: return Variant(uint8_t(0));
    case VarType::Integer: return Variant(int16_t(0));
    case VarType::Long: return Variant(int32_t(0));
    case VarType::Single: return Variant(0.0f);
    case VarType::Double: return Variant(0.0);
    case VarType::Currency: return Variant(Currency{});
    case VarType::Date: return Variant(Date{});
    case VarType::String: return Variant(QString());
    case VarType::Object: return Variant::nothing();
    default: return Variant();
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
    if (array.m_elementType != VarType::Variant)
        for (Variant& v : values)
            v = v.changeType(array.m_elementType);
    else
        for (Variant& v : values)
            if (v.isByRef())
                v = v.dereferenced();
    data->elements = std::move(values);
    array.m_data = std::move(data);
    return array;
}

SafeArray SafeArray::fromList(std::initializer_list<Variant> values, VarType elementType) {
    return fromVector(std::vector<Variant>(values), elementType);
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

int64_t SafeArray::elementCount() const noexcept { return m_data ? int64_t(m_data->elements.size()) : 0; }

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

const Variant& SafeArray::element(std::span<const int32_t> indices) const {
    return m_data->elements[size_t(offsetOf(indices))];
}

Variant& SafeArray::element(std::span<const int32_t> indices) {
    const int64_t offset = offsetOf(indices);
    return writable().elements[size_t(offset)];
}

void SafeArray::put(std::span<const int32_t> indices, const Variant& value) {
    Variant converted = m_elementType == VarType::Variant ? value.dereferenced() : value.changeType(m_elementType);
    element(indices) = std::move(converted);
}

void SafeArray::put(std::initializer_list<int32_t> indices, const Variant& value) {
    put(std::span<const int32_t>(indices.begin(), indices.size()), value);
}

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

std::span<const Variant> SafeArray::elements() const noexcept {
    return m_data ? std::span<const Variant>(m_data->elements) : std::span<const Variant>();
}

std::span<Variant> SafeArray::elements() {
    return m_data ? std::span<Variant>(writable().elements) : std::span<Variant>();
}

void SafeArray::redim(std::span<const Bounds> dimensions) {
    if (dimensions.empty() || dimensions.size() > 60)
        outOfRange();
    const int64_t count = countOf(dimensions);
    auto data = std::make_shared<Data>();
    data->dimensions.assign(dimensions.begin(), dimensions.end());
    data->elements.assign(size_t(count), defaultElement(m_elementType));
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
    data.elements.resize(size_t(count), defaultElement(m_elementType));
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

}  // namespace com
