#include "com/enumerator.h"

#include <algorithm>

namespace com {

VariantEnumerator::VariantEnumerator(std::vector<Variant> values)
    : m_values(std::make_shared<const std::vector<Variant>>(std::move(values))) {}

VariantEnumerator::VariantEnumerator(std::shared_ptr<const std::vector<Variant>> values, size_t position)
    : m_values(std::move(values)), m_position(position) {}

std::optional<Variant> VariantEnumerator::next() {
    if (m_position >= m_values->size())
        return std::nullopt;
    return (*m_values)[m_position++];
}

int32_t VariantEnumerator::next(int32_t count, std::vector<Variant>& out) {
    const size_t wanted = size_t(std::max(count, 0));
    const size_t n = std::min(wanted, m_values->size() - m_position);
    out.insert(out.end(), m_values->begin() + ptrdiff_t(m_position), m_values->begin() + ptrdiff_t(m_position + n));
    m_position += n;
    return int32_t(n);
}

bool VariantEnumerator::skip(int32_t count) {
    const size_t wanted = size_t(std::max(count, 0));
    const size_t left = m_values->size() - m_position;
    m_position += std::min(wanted, left);
    return wanted <= left;
}

void VariantEnumerator::reset() { m_position = 0; }

Ptr<EnumVariant> VariantEnumerator::clone() const {
    return Ptr<EnumVariant>(new VariantEnumerator(m_values, m_position));
}

const DispatchTable& VariantEnumerator::dispatchTable() {
    static const auto table = DispatchTable::of<VariantEnumerator>(QStringLiteral("IEnumVARIANT"));
    return table;
}

Ptr<EnumVariant> enumeratorOf(const Variant& value) {
    if (!value.isObject())
        return {};
    return value.toObject().query<EnumVariant>();
}

}  // namespace com
