/*
 * Loads the template texts of a document type on demand, and reports or drops unsaved edits. The
 * object keeps an edited and a stored copy of its values; isModified compares the two and revert
 * copies the stored one back.
 */
#include "repository/model/doctype.h"

#include "repository/database/database.h"
#include "repository/model/application.h"
#include "repository/model/project.h"
#include "repository/model/rowvalues.h"

namespace repository {

com::Ptr<Application> DocType::application() const { return m_project->application(); }

int32_t DocType::permissions() const { return m_project->rights().docType(m_def.key); }

DocType::Templates& DocType::templates() {
    if (!m_templates) {
        Templates read;
        const ResultSet rows = m_project->database().run(
            QStringLiteral("SELECT TEMPLATENAME, TEMPLATEDESCRIPTION, TEMPLATEHELPFILE FROM VLDOCUMENTTYPES WHERE ID = ?"), {m_def.key});
        // Without a row the texts stay empty but are still kept, so the query is not repeated.
        if (rows.rowCount() > 0) {
            RowReader r(rows, 0);
            read.name = r.text();
            read.description = r.text();
            read.helpFile = r.text();
        }
        m_templates = read;
        // Both copies start equal; otherwise merely reading a template text would count as a
        // change.
        m_storedTemplates = read;
    }
    return *m_templates;
}

QString DocType::templateName() { return templates().name; }
// Reads the row first, so there is a stored copy to compare with and return to.
void DocType::setTemplateName(const QString& name) { templates().name = name; }
QString DocType::templateDesc() { return templates().description; }
void DocType::setTemplateDesc(const QString& description) { templates().description = description; }
QString DocType::templateHelpFile() { return templates().helpFile; }
void DocType::setTemplateHelpFile(const QString& file) { templates().helpFile = file; }

bool DocType::isModified() const {
    const bool defChanged = m_def.name != m_stored.name || m_def.description != m_stored.description ||
                            m_def.extension != m_stored.extension || m_def.defaultReqTypeKey != m_stored.defaultReqTypeKey ||
                            m_def.templateFileName != m_stored.templateFileName;
    // Two empty optionals are equal, so templates not yet read count as unchanged.
    return defChanged || m_templates != m_storedTemplates;
}

void DocType::revert() {
    m_def = m_stored;
    m_templates = m_storedTemplates;
}

}  // namespace repository
