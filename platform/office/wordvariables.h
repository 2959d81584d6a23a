#pragma once

// Document variables: Add raises 5903 for an existing name, Item 5941 for a
// missing one; names compare without case.

#include "office/namedvaluecollection.h"

namespace office {

class WordVariable;

class WordVariables final
    : public NamedValueCollection<WordVariables, WordVariable, DocumentVariable, &DocumentContent::variables> {
public:
    explicit WordVariables(com::Ptr<WordDocument> document);
    com::Ptr<com::Dispatchable> add(const QString& name, const com::Variant& value);
    static const com::DispatchTable& dispatchTable();
};

}  // namespace office
