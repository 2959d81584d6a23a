/*
 * Reads and deletes one custom property, which it finds again by name in the document's content on
 * each call, so no value is cached here.
 */
#include "office/wordproperty.h"

#include "office/namedvalues_p.h"

namespace office {

// The session is read from document for the base class before document is moved into m_document.
// The name is not looked up yet.
WordProperty::WordProperty(com::Ptr<WordDocument> document, QString name)
    : WordObject(document->session()), m_document(std::move(document)), m_name(std::move(name)) {}

QString WordProperty::value() const {
    return existingValue(*m_document, &DocumentContent::customProperties, m_name).value;
}

void WordProperty::remove() { removeValue(*m_document, &DocumentContent::customProperties, m_name); }

const com::DispatchTable& WordProperty::dispatchTable() {
    static const auto table = com::DispatchTable::of<WordProperty>(QStringLiteral("DocumentProperty"))
        .get("Value", &WordProperty::value, com::kDispIdValue)
        .get("Name", &WordProperty::name)
        .method("Delete", &WordProperty::remove);
    return table;
}

}  // namespace office
