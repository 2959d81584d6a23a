/*
 * Turns the list and key arguments of Automation calls into QVariant items or integer keys. keysOf
 * hands a text straight to keyList and sends any other value through listItems first.
 */
#include "repository/dataservices/variantvalues.h"

#include "repository/database/sqllists.h"

#include "com/error.h"
#include "com/safearray.h"

namespace repository {

std::vector<QVariant> listItems(const com::Variant& v) {
    const com::Variant& value = v.value();
    std::vector<QVariant> items;
    auto add = [&](const com::Variant& item) {
        const com::Variant& e = item.value();
        // An empty element keeps its place: the array {5, Empty} gives two items, the second
        // invalid.
        if (e.isEmpty() || e.isMissing())
            items.emplace_back();
        else if (e.isNull())
            items.push_back(QVariant::fromValue(nullptr));
        else
            items.push_back(toDbValue(e));
    };
    if (value.isArray()) {
        // An array that was never dimensioned gives no items.
        if (value.toArray().isDimensioned())
            for (const com::Variant& element : value.toArray().values())
                add(element);
    } else if (!value.isEmpty() && !value.isMissing()) {
        // A single value becomes a list of one, and so does a single Null; an Empty or missing
        // argument gives an empty list.
        add(value);
    }
    return items;
}

std::vector<int32_t> keysOf(const com::Variant& v) {
    const com::Variant& value = v.value();
    // Checked first because listItems would take "5,7" as one item.
    if (value.isString())
        return keyList(value.toString());
    const std::vector<QVariant> items = listItems(value);
    return keyList(std::span<const QVariant>(items));
}

}  // namespace repository
