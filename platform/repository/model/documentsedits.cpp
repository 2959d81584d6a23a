#include "repository/model/documents.h"

#include "repository/model/application.h"
#include "repository/model/document.h"
#include "repository/model/documentcreator.h"
#include "repository/model/doctype.h"
#include "repository/model/doctypes.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"

#include "com/enumerator.h"

#include <algorithm>

namespace repository {

com::Ptr<Application> Documents::application() const { return m_project->application(); }

bool Documents::isInKeyset(int32_t key) const {
    return std::any_of(m_rows.begin(), m_rows.end(), [key](const DocumentRow& r) { return r.key == key; });
}

com::Ptr<Document> Documents::itemCurrent() {
    const std::optional<int32_t> at = currentIndex();
    return at ? com::makeObject<Document>(m_project, m_rows[size_t(*at)]) : com::Ptr<Document>();
}

int32_t Documents::currentKey() const {
    const std::optional<int32_t> at = currentIndex();
    return at ? m_rows[size_t(*at)].key : 0;
}

void Documents::revert(bool) { m_rows = loadRows(*m_project); }

com::Variant Documents::enumerator() { return com::Variant(com::makeObject<com::VariantEnumerator>(entries())); }

com::Ptr<Document> Documents::add(const QString& name, const QString& filePath, const com::Variant& docType, int32_t kind,
                                  const QString& description) {
    const com::Ptr<DocType> type = com::makeObject<DocTypes>(m_project)->item(docType.value(), kind);
    if (!type)
        raiseModelError(modelerr::NotFound, "Documents", "Add", QStringLiteral("The project has no such document type."));
    const int32_t key = DocumentCreator(*m_project).create({name, filePath, type->guid(), description});
    revert(true);
    return item(com::Variant(key), 1);
}

bool Documents::docNameExists(const QString& name) const {
    return std::any_of(m_rows.begin(), m_rows.end(),
                       [&](const DocumentRow& r) { return r.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0; });
}

void Documents::remove(const com::Variant& value, int32_t kind) {
    const com::Ptr<Document> found = item(value, kind);
    if (!found)
        raiseModelError(modelerr::NotFound, "Documents", "Delete", QStringLiteral("The project has no such document."));
    found->remove();
    revert(true);
}

}  // namespace repository
