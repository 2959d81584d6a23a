#pragma once

// Custom document properties: Count, Item (5941 when missing), Add(Name,
// LinkToContent, Type, Value); each property has Name, Value and Delete.

#include "office/documentcontent.h"
#include "office/wordobject.h"

namespace office {

class WordDocument;

// The property of that name (compared without case), or the end.
std::vector<CustomProperty>::iterator findProperty(WordDocument& document, const QString& name);

class WordProperties final : public WordObject<WordProperties> {
public:
    explicit WordProperties(com::Ptr<WordDocument> document);
    com::Ptr<com::Dispatchable> add(const QString& name, bool linkToContent, int32_t type, const com::Variant& value);
    com::Ptr<com::Dispatchable> item(const com::Variant& index) const;
    int32_t count() const;
    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<WordDocument> m_document;
};

}  // namespace office
