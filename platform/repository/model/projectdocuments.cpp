// Project: document-based requirements and requirement resources.
#include "repository/model/project.h"

#include "repository/database/database.h"
#include "repository/model/document.h"
#include "repository/model/documentcreator.h"
#include "repository/model/documentrequirements.h"
#include "repository/model/documents.h"
#include "repository/model/modelerrors.h"
#include "repository/model/requirement.h"
#include "repository/model/resource.h"
#include "repository/model/rowvalues.h"

namespace repository {

namespace {
constexpr const char* kClass = "Project";
// Kept apart from 0, which is a possible flags value of a requirement that exists.
constexpr int32_t kNoRequirement = -1;
}  // namespace

// Keeps the requirements of one document at a time. They are loaded again when another document is
// asked for or when the project's write generation has moved on since the load, so a lookup does
// not answer from rows older than the last noted write.
RecordPtr Project::documentRequirement(int32_t docKey, const QString& bookmark) {
    if (!m_documentRequirements || m_documentRequirements->docKey() != docKey ||
        m_documentRequirements->generation() != writeGeneration())
        m_documentRequirements = DocumentRequirements::load(*this, docKey);
    return m_documentRequirements->find(bookmark);
}

// Lets the kept set take over a saved record instead of being loaded again after each save. When
// takeSaved() declines, the set is dropped and the next documentRequirement() call loads it anew.
void Project::noteRequirementSaved(const RecordPtr& saved, uint64_t generation) {
    if (m_documentRequirements && !m_documentRequirements->takeSaved(saved, generation, writeGeneration()))
        m_documentRequirements.reset();
}

// Works like noteRequirementSaved(), but for removed keys: either the set can drop them itself or
// it is thrown away.
void Project::noteRequirementsRemoved(const std::vector<int32_t>& keys, uint64_t generation) {
    if (m_documentRequirements && !m_documentRequirements->dropRemoved(keys, generation, writeGeneration()))
        m_documentRequirements.reset();
}

// The document, bookmark and duplicate checks all come before createRequirement(), so a call
// refused by them has created nothing.
com::Ptr<Requirement> Project::createDocBasedRequirement(const QString& name, const QString& text, const com::Variant& type,
                                                         int32_t docKey, const QString& bookmark, int32_t position,
                                                         int32_t typeKind, std::optional<QString> versionLabel,
                                                         std::optional<QString> versionReason,
                                                         std::optional<com::Variant> packageKey, std::optional<int32_t> flags) {
    requireOpen(kClass, "CreateDocBasedRequirement");
    // A key of 0 or below is not looked up at all and ends in the same error as an unknown
    // document.
    const std::vector<DocumentRow> documentRows = docKey > 0 ? Documents::loadRows(*this, docKey) : std::vector<DocumentRow>();
    if (documentRows.empty())
        raiseModelError(modelerr::NotFound, kClass, "CreateDocBasedRequirement",
                        QStringLiteral("The document %1 is not a document of this project.").arg(docKey));
    if (bookmark.trimmed().isEmpty())
        raiseModelError(modelerr::NotFound, kClass, "CreateDocBasedRequirement",
                        QStringLiteral("A document-based requirement needs a bookmark."));
    if (documentRequirement(docKey, bookmark))
        raiseModelError(modelerr::AlreadyExists, kClass, "CreateDocBasedRequirement",
                        QStringLiteral("The bookmark %1 already holds a requirement of the document.").arg(bookmark));
    // Only a numeric key above 0 counts as given. With none, with text or with 0, the requirement
    // goes into the document's own package.
    const bool packageGiven = packageKey && packageKey->isNumeric() && packageKey->toLong() > 0;
    const com::Variant package = packageGiven ? *packageKey : com::Variant(documentRows.front().packageKey);
    com::Ptr<Requirement> created = createRequirement(name, text, type, typeKind, versionLabel, versionReason, package, flags);
    // The requirement must exist before it can be tied to its place, so this is a second step,
    // skipped when createRequirement() returned null.
    if (created)
        created->placeInDocument(docKey, bookmark.trimmed(), position);
    return created;
}

int32_t Project::getRequirementFlags(int32_t docKey, const QString& bookmark) {
    requireOpen(kClass, "GetRequirementFlags");
    const RecordPtr record = documentRequirement(docKey, bookmark);
    // A bookmark without a requirement gives -1 and no error, so callers can use this call to ask
    // whether one exists.
    return record ? record->row.flags : kNoRequirement;
}

int32_t Project::docSaveFormat() const {
    return toInt32(database().scalar(QStringLiteral("SELECT DOCUMENTWORDFORMAT FROM VLPROJECTS WHERE ID = ?"), {key()}));
}

QString Project::isTrackChangesAllowed() const {
    // The flag records a refusal, so a clear bit means allowed: set gives "0", clear gives "1".
    // The answer is text, not a number.
    return m_setup.flags & kFlagTrackChangesRefused ? QStringLiteral("0") : QStringLiteral("1");
}

com::Variant Project::resourcesList(int32_t requirementKey) {
    requireOpen(kClass, "ResourcesList");
    // The requirement's rich text is kept as a resource too; it is not an embedded resource.
    const ResultSet rows = database().run(QStringLiteral(
        "SELECT S.ID FROM VLRESOURCES S JOIN VLPROJECTREQUIREMENTS PR ON PR.REQUIREMENTID = S.REQUIREMENTID "
        "WHERE S.REQUIREMENTID = ? AND PR.PROJECTID = ? AND COALESCE(S.TYPE, '') <> 'RichText' ORDER BY S.ID"),
        {requirementKey, key()});
    // Without rows the caller still gets an array of Long, only an empty one, and can loop over it
    // without a special case.
    if (rows.rowCount() == 0)
        return com::Variant(com::SafeArray(com::VarType::Long));
    std::vector<com::Variant> keys;
    for (qsizetype i = 0; i < rows.rowCount(); ++i)
        keys.emplace_back(toInt32(rows.at(i, 0)));
    return com::Variant(com::SafeArray::fromVector(std::move(keys), com::VarType::Long));
}

com::Ptr<Resource> Project::getResource(int32_t resourceKey) {
    requireOpen(kClass, "GetResource");
    return Resource::load(*this, resourceKey);
}

com::Ptr<Document> Project::createDocument(const QString& name, const QString& filePath, const QString& docTypeGuid,
                                           const QString& description) {
    requireOpen("Project", "CreateDocument");
    // The creator returns only the new key; the document is then fetched by that key, so the
    // caller gets the object an ordinary lookup gives.
    const int32_t key = DocumentCreator(*this).create({name, filePath, docTypeGuid, description});
    return document(key, 1);
}

}  // namespace repository
