/*
 * Serves length, item and enumeration to late-bound callers. Each call asks nodes() again, so a
 * live list shows the parent's children as they are now.
 */
#include "xml/nodelist.h"

#include "com/enumerator.h"

namespace xml {

int32_t NodeList::length() const { return int32_t(nodes().size()); }

com::Ptr<Node> NodeList::item(int32_t index) const {
    const auto all = nodes();
    return index < 0 || size_t(index) >= all.size() ? nullptr : all[size_t(index)];
}

com::Ptr<com::Dispatchable> NodeList::newEnum() const {
    const auto all = nodes();
    // A copy of the pointers: changing the children during an enumeration does not disturb it.
    std::vector<com::Variant> values(all.begin(), all.end());
    return com::makeObject<com::VariantEnumerator>(std::move(values));
}

const com::DispatchTable& NodeList::dispatchTable() {
    static const auto table = com::DispatchTable::of<NodeList>(QStringLiteral("IXMLDOMNodeList"))
        .get("item", &NodeList::item, com::kDispIdValue)
        .get("length", &NodeList::length)
        .method("_NewEnum", &NodeList::newEnum, com::kDispIdNewEnum);
    return table;
}

}  // namespace xml
