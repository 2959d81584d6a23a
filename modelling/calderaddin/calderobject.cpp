#include "calderobject.h"

#include "calderdispids.h"

#include <limits>

namespace calderaddin {

namespace {
constexpr int32_t kObjectNotSet = 91;
}

CalderObject CalderObject::of(const com::Variant& value) {
    const com::Variant& inner = value.value();
    if (inner.type() != com::VarType::Object)
        return {};
    return CalderObject(inner.toObject());
}

com::Dispatchable& CalderObject::require() const {
    if (!m_object)
        throw com::Error(kObjectNotSet);
    return *m_object;
}

void CalderObject::put(com::DispId id, com::Variant value) const {
    std::array<com::Variant, 1> values{std::move(value)};
    require().invoke(id, com::InvokeKind::PropertyLet, std::span<com::Variant>(values));
}

int32_t CalderObject::count() const { return get(dispid::kCollectionCount).toLong(); }

CalderObject CalderObject::item(int32_t index) const {
    if (index > kMaxItemIndex || index < std::numeric_limits<int16_t>::min())
        throw com::Error(com::kErrOverflow);
    return object(dispid::kCollectionItem, static_cast<int16_t>(index));
}

}  // namespace calderaddin
