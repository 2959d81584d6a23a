#pragma once

// Document variables: Add raises 5903 for an existing name, Item 5941 for a
// missing one; names compare without case.

#include "office/documentcontent.h"
#include "office/wordobject.h"

namespace office {

class WordDocument;

// The variable of that name (compared without case), or the end.
std::vector<DocumentVariable>::iterator findVariable(WordDocument& document, const QString& name);

class WordVariables final : public WordObject<WordVariables> {
public:
    explicit WordVariables(com::Ptr<WordDocument> document);
    com::Ptr<com::Dispatchable> add(const QString& name, const com::Variant& value);
    com::Ptr<com::Dispatchable> item(const com::Variant& index) const;
    int32_t count() const;
    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<WordDocument> m_document;
};

}  // namespace office
