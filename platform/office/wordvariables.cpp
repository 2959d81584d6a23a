#include "office/wordvariables.h"

#include "office/worddocument.h"
#include "office/worderrors.h"
#include "office/nameditems_p.h"
#include "office/wordvariable.h"

namespace office {

std::vector<DocumentVariable>::iterator findVariable(WordDocument& document, const QString& name) {
    return findNamed(document.content().variables, name);
}

WordVariables::WordVariables(com::Ptr<WordDocument> document)
    : WordObject(document->session()), m_document(std::move(document)) {}

com::Ptr<com::Dispatchable> WordVariables::add(const QString& name, const com::Variant& value) {
    if (findVariable(*m_document, name) != m_document->content().variables.end())
        raiseWordError(kErrVariableExists, QStringLiteral("This variable name already exists."));
    m_document->content().variables.push_back({name, value.isMissing() ? QString() : value.toString()});
    return com::makeObject<WordVariable>(m_document, name);
}

com::Ptr<com::Dispatchable> WordVariables::item(const com::Variant& index) const {
    const DocumentVariable* found = itemAt(m_document->content().variables, index);
    if (!found)
        raiseNoSuchMember();
    return com::makeObject<WordVariable>(m_document, found->name);
}

int32_t WordVariables::count() const { return int32_t(m_document->content().variables.size()); }

const com::DispatchTable& WordVariables::dispatchTable() {
    static const auto table = com::DispatchTable::of<WordVariables>(QStringLiteral("Variables"))
        .method("Item", &WordVariables::item, com::kDispIdValue)
        .method("Add", &WordVariables::add)
        .get("Count", &WordVariables::count);
    return table;
}

}  // namespace office
