/*
 * One implementation serves a document's custom properties and its variables; the template's
 * member pointer picks the list to work on. Nothing is copied out of the document: each call goes
 * to its content again. The definitions stand in this source file, so each collection needs its
 * explicit instantiation at the end.
 */
#include "office/namedvaluecollection.h"

#include "office/nameditems_p.h"
#include "office/worddocument.h"
#include "office/worderrors.h"
#include "office/wordproperties.h"
#include "office/wordproperty.h"
#include "office/wordvariable.h"
#include "office/wordvariables.h"

namespace office {

// The base is initialised before the member, so the session is read before document is moved from.
template <class Derived, class Item, class Value, std::vector<Value> DocumentContent::*Values>
NamedValueCollection<Derived, Item, Value, Values>::NamedValueCollection(com::Ptr<WordDocument> document)
    : WordObject<Derived>(document->session()), m_document(std::move(document)) {}

template <class Derived, class Item, class Value, std::vector<Value> DocumentContent::*Values>
std::vector<Value>& NamedValueCollection<Derived, Item, Value, Values>::values() const {
    return m_document->content().*Values;
}

template <class Derived, class Item, class Value, std::vector<Value> DocumentContent::*Values>
com::Ptr<com::Dispatchable> NamedValueCollection<Derived, Item, Value, Values>::item(const com::Variant& index) const {
    // The pointer leads into the vector and could dangle once that grows, so the item is given the
    // name instead.
    const Value* found = itemAt(values(), index);
    if (!found)
        raiseNoSuchMember();
    return com::makeObject<Item>(m_document, found->name);
}

template <class Derived, class Item, class Value, std::vector<Value> DocumentContent::*Values>
int32_t NamedValueCollection<Derived, Item, Value, Values>::count() const {
    return int32_t(values().size());
}

// Letter case is ignored: "author" clashes with "Author". append does not check this itself.
template <class Derived, class Item, class Value, std::vector<Value> DocumentContent::*Values>
void NamedValueCollection<Derived, Item, Value, Values>::requireNewName(const QString& name, int32_t error,
                                                                        const QString& description) const {
    if (findNamed(values(), name) != values().end())
        raiseWordError(error, description);
}

template <class Derived, class Item, class Value, std::vector<Value> DocumentContent::*Values>
com::Ptr<com::Dispatchable> NamedValueCollection<Derived, Item, Value, Values>::append(Value value) {
    // The name is copied first, because the move below takes it out of value.
    const QString name = value.name;
    values().push_back(std::move(value));
    return com::makeObject<Item>(m_document, name);
}

// The collections built on it.
template class NamedValueCollection<WordProperties, WordProperty, CustomProperty, &DocumentContent::customProperties>;
template class NamedValueCollection<WordVariables, WordVariable, DocumentVariable, &DocumentContent::variables>;

}  // namespace office
