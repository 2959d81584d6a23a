#include "repository/model/documentrequirements.h"

#include "repository/model/keyfilter.h"
#include "repository/model/project.h"
#include "repository/model/requirementstore.h"

namespace repository {

std::shared_ptr<const DocumentRequirements> DocumentRequirements::load(Project& project, int32_t docKey) {
    auto loaded = std::make_shared<DocumentRequirements>();
    loaded->m_docKey = docKey;
    loaded->m_generation = project.writeGeneration();
    loaded->m_records = RequirementStore(project).load(
        KeyFilter::projectRequirements(project.key(), QStringLiteral("R.BOOKMARKDOCUMENTID = ?"), {docKey}),
        weight::Core | weight::VersionData);
    for (size_t i = 0; i < loaded->m_records.size(); ++i)
        loaded->m_byBookmark.insert(loaded->m_records[i]->row.bookmark.toUpper(), i);
    return loaded;
}

RecordPtr DocumentRequirements::find(const QString& bookmark) const {
    const auto it = m_byBookmark.constFind(bookmark.trimmed().toUpper());
    return it == m_byBookmark.constEnd() ? RecordPtr() : m_records[*it];
}

}  // namespace repository
