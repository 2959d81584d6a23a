/*
 * Turns an automation collection into a vector by asking for its enumerator and accepting two
 * kinds of answer. An array is walked directly, anything else is read through an enumerator, and
 * both paths share one filter for null and non-object values.
 */
#include "notification/shared/collectionitems.h"

#include "com/enumerator.h"
#include "com/safearray.h"

namespace notification {

std::vector<com::Ptr<com::Dispatchable>> collectionItems(com::Dispatchable& collection) {
    std::vector<com::Ptr<com::Dispatchable>> items;
    const auto add = [&items](const com::Variant& value) {
        if (value.isObject() && value.toObject())
            items.push_back(value.toObject());
    };
    const com::Variant result = collection.invoke(com::kDispIdNewEnum, com::InvokeKind::Method, {});
    if (result.isArray()) {  // a collection that hands out its items as an array
        // An array without dimensions has no values to ask for and gives an empty list.
        if (result.toArray().isDimensioned())
            for (const com::Variant& value : result.toArray().values())
                add(value.value());
        return items;
    }
    const com::Ptr<com::EnumVariant> values = com::enumeratorOf(result);
    std::vector<com::Variant> value;
    // One element is requested per round, and any count but 1 ends the walk.
    while (values && values->next(1, value) == 1) {
        add(value.back());
        value.clear();
    }
    return items;
}

}  // namespace notification
