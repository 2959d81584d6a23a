#pragma once

#include "com/dispatchable.h"
#include "com/error.h"
#include "com/variant.h"

#include <array>
#include <utility>

namespace calderaddin {

// A modeller object called by dispatch id (the ids in calderdispids.h). Calls on Nothing
// raise 91, as the run time does.
class CalderObject {
public:
    CalderObject() = default;
    CalderObject(com::Ptr<com::Dispatchable> object) : m_object(std::move(object)) {}
    // The object a value holds; Nothing for Empty, Nothing or a non-object.
    static CalderObject of(const com::Variant& value);

    bool isNothing() const { return !m_object; }
    explicit operator bool() const { return bool(m_object); }
    const com::Ptr<com::Dispatchable>& ptr() const { return m_object; }
    com::Variant variant() const { return com::Variant(m_object); }

    template <class... A>
    com::Variant get(com::DispId id, A&&... args) const {
        return invoke(id, com::InvokeKind::PropertyGet, std::forward<A>(args)...);
    }
    template <class... A>
    CalderObject object(com::DispId id, A&&... args) const {
        return of(get(id, std::forward<A>(args)...));
    }
    template <class... A>
    com::Variant call(com::DispId id, A&&... args) const {
        return invoke(id, com::InvokeKind::Method, std::forward<A>(args)...);
    }
    void put(com::DispId id, com::Variant value) const;

    // Collections: Count and Item (from 1). The modeller takes a 16-bit index: a larger one
    // raises 6 (Overflow) rather than reach another item.
    static constexpr int32_t kMaxItemIndex = 32767;
    int32_t count() const;
    CalderObject item(int32_t index) const;

private:
    template <class... A>
    com::Variant invoke(com::DispId id, com::InvokeKind kind, A&&... args) const {
        std::array<com::Variant, sizeof...(A) + 1> values{com::Variant(std::forward<A>(args))...};
        return require().invoke(id, kind, std::span<com::Variant>(values.data(), sizeof...(A)));
    }
    com::Dispatchable& require() const;

    com::Ptr<com::Dispatchable> m_object;
};

}  // namespace calderaddin
