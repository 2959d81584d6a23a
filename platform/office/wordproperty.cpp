#include "office/wordproperty.h"

#include "office/worddocument.h"
#include "office/worderrors.h"
#include "office/wordproperties.h"

namespace office {

WordProperty::WordProperty(com::Ptr<WordDocument> document, QString name)
    : WordObject(document->session()), m_document(std::move(document)), m_name(std::move(name)) {}

QString WordProperty::value() const {
    const auto found = findProperty(*m_document, m_name);
    if (found == m_document->content().customProperties.end())
        raiseObjectDeleted();
    return found->value;
}

void WordProperty::remove() {
    auto& list = m_document->content().customProperties;
    const auto found = findProperty(*m_document, m_name);
    if (found != list.end())
        list.erase(found);
}

const com::DispatchTable& WordProperty::dispatchTable() {
    static const auto table = com::DispatchTable::of<WordProperty>(QStringLiteral("DocumentProperty"))
        .get("Value", &WordProperty::value, com::kDispIdValue)
        .get("Name", &WordProperty::name)
        .method("Delete", &WordProperty::remove);
    return table;
}

}  // namespace office
