#pragma once

// Custom document properties: Count, Item (5941 when missing), Add(Name,
// LinkToContent, Type, Value); each property has Name, Value and Delete.

#include "office/namedvaluecollection.h"

namespace office {

class WordProperty;

class WordProperties final
    : public NamedValueCollection<WordProperties, WordProperty, CustomProperty, &DocumentContent::customProperties> {
public:
    explicit WordProperties(com::Ptr<WordDocument> document);
    com::Ptr<com::Dispatchable> add(const QString& name, bool linkToContent, int32_t type, const com::Variant& value);
    static const com::DispatchTable& dispatchTable();
};

}  // namespace office
