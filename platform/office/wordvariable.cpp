/*
 * Reads and writes one document variable, found by name in the document's content on each call.
 */
#include "office/wordvariable.h"

#include "office/namedvalues_p.h"

namespace office {

// The base must take the session before document is moved into m_document.
WordVariable::WordVariable(com::Ptr<WordDocument> document, QString name)
    : WordObject(document->session()), m_document(std::move(document)), m_name(std::move(name)) {}

QString WordVariable::value() const { return existingValue(*m_document, &DocumentContent::variables, m_name).value; }

void WordVariable::setValue(const QString& value) {
    // Assigns to the entry in the document's content; this object keeps no copy, so other objects
    // for the same name see the new value.
    existingValue(*m_document, &DocumentContent::variables, m_name).value = value;
}

const com::DispatchTable& WordVariable::dispatchTable() {
    static const auto table = com::DispatchTable::of<WordVariable>(QStringLiteral("Variable"))
        .get("Value", &WordVariable::value, com::kDispIdValue)
        .let("Value", &WordVariable::setValue)
        .get("Name", &WordVariable::name);
    return table;
}

}  // namespace office
