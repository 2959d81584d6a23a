// Requirement: the rich text (the HTML form of a text holding tables, fields or pictures), read
// for the requirement's whole key-list fetch and written like the text: held on the object
// until Save stores it.
#include "repository/model/requirement.h"

#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/requirementbatch.h"

namespace repository {

QString Requirement::richText(com::Variant& text) {
    if (!m_pending.richText && !isNew() &&
        (!m_record->richText || m_record->richTextGeneration != m_project->writeGeneration()))
        loadRichTexts(*m_project, recordsNeeding(m_record, RecordGroup::RichText, m_project->writeGeneration()));
    const QString result = m_pending.richText ? *m_pending.richText : m_record->richText.value_or(QString());
    if (!text.isMissing())
        text.assign(com::Variant(result));
    return result;
}

// The project's switch for editing document texts in the repository does not apply: the rich
// text is the document's own content, as TextWithNonText is.
void Requirement::setRichText(const QString& value) {
    requireNotDeleted("RichText");
    m_project->requireWritable("Requirement", "RichText");
    if (!isPermittedFor(3, textRightItem()))
        raiseModelError(modelerr::WriteRefused, "Requirement", "RichText",
                        QStringLiteral("You may not change the text of this requirement."));
    m_pending.richText = value;
}

}  // namespace repository
