#include "office/wordvariable.h"

#include "office/worddocument.h"
#include "office/worderrors.h"
#include "office/wordvariables.h"

namespace office {

WordVariable::WordVariable(com::Ptr<WordDocument> document, QString name)
    : WordObject(document->session()), m_document(std::move(document)), m_name(std::move(name)) {}

QString WordVariable::value() const {
    const auto found = findVariable(*m_document, m_name);
    if (found == m_document->content().variables.end())
        raiseObjectDeleted();
    return found->value;
}

void WordVariable::setValue(const QString& value) {
    const auto found = findVariable(*m_document, m_name);
    if (found == m_document->content().variables.end())
        raiseObjectDeleted();
    found->value = value;
}

const com::DispatchTable& WordVariable::dispatchTable() {
    static const auto table = com::DispatchTable::of<WordVariable>(QStringLiteral("Variable"))
        .get("Value", &WordVariable::value, com::kDispIdValue)
        .let("Value", &WordVariable::setValue)
        .get("Name", &WordVariable::name);
    return table;
}

}  // namespace office
