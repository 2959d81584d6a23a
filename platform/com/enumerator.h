#pragma once

#include "com/dispatch.h"
#include "com/variant.h"

#include <memory>
#include <optional>
#include <vector>

namespace com {

// The enumerator a collection's _NewEnum (dispatch id -4) hands out
// (IEnumVARIANT): values one after another from a position that Next, Skip
// and Reset move.
class EnumVariant : public virtual Unknown {
public:
    static constexpr Guid kIid = Guid::literal("{00020404-0000-0000-C000-000000000046}");

    // Appends up to count values to out and answers how many it appended.
    virtual int32_t next(int32_t count, std::vector<Variant>& out) = 0;
    // Passes over count values; false when fewer were left (S_FALSE).
    virtual bool skip(int32_t count) = 0;
    virtual void reset() = 0;
    // A second enumerator at the same position over the same values.
    virtual Ptr<EnumVariant> clone() const = 0;

protected:
    ~EnumVariant() override = default;
};

// An enumerator over a snapshot of values taken when the collection made it,
// so changes to the collection do not disturb a running enumeration. It
// travels in a Variant as an object; late-bound it answers nothing but
// TypeName.
class VariantEnumerator final : public AutomationObject<VariantEnumerator, EnumVariant> {
public:
    explicit VariantEnumerator(std::vector<Variant> values);

    // The next value, or nothing at the end.
    std::optional<Variant> next();
    int32_t next(int32_t count, std::vector<Variant>& out) override;
    bool skip(int32_t count) override;
    void reset() override;
    Ptr<EnumVariant> clone() const override;

    static const DispatchTable& dispatchTable();

private:
    VariantEnumerator(std::shared_ptr<const std::vector<Variant>> values, size_t position);

    std::shared_ptr<const std::vector<Variant>> m_values;
    size_t m_position = 0;
};

// The enumerator of a Variant that holds one (what _NewEnum returned), or
// Nothing when it holds none.
Ptr<EnumVariant> enumeratorOf(const Variant& value);

}  // namespace com
