#pragma once

// The base of the document's collections of named values (custom properties,
// variables): Count, Item(index) by name (letter case ignored) or position
// from 1, 5941 when none matches, and the two steps of Add.

#include "office/documentcontent.h"
#include "office/wordobject.h"

#include <vector>

namespace office {

class WordDocument;

// `Values` is the document's list; `Item` the object Item and Add answer,
// made from the document and the value's name.
template <class Derived, class Item, class Value, std::vector<Value> DocumentContent::*Values>
class NamedValueCollection : public WordObject<Derived> {
public:
    com::Ptr<com::Dispatchable> item(const com::Variant& index) const;
    int32_t count() const;

protected:
    explicit NamedValueCollection(com::Ptr<WordDocument> document);

    // Raises `error` with `description` when a value is named `name`.
    void requireNewName(const QString& name, int32_t error, const QString& description) const;
    // Appends `value` and answers its object.
    com::Ptr<com::Dispatchable> append(Value value);

private:
    std::vector<Value>& values() const;

    com::Ptr<WordDocument> m_document;
};

}  // namespace office
