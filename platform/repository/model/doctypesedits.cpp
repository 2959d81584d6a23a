/*
 * Adds and deletes the document types of a project directly in the database. Both operations make
 * their checks before the transaction opens, write the type and its project link together, and
 * after the commit have the project drop objects and note the write. Lookups go through item, both
 * to find a type and to return the one just added.
 */
#include "repository/model/doctypes.h"

#include "repository/database/database.h"
#include "repository/model/application.h"
#include "repository/model/doctype.h"
#include "repository/model/documents.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/savedobjectedits.h"
#include "repository/model/typecatalog.h"

#include "com/enumerator.h"
#include "com/guid.h"

namespace repository {

namespace {
// Has to run after the commit, so that whatever is read anew finds the stored rows.
void dropTypes(Project& project) {
    com::Variant types(int32_t(2));
    project.dropObjects(types);
    project.noteWrite();
}
}  // namespace

com::Ptr<Application> DocTypes::application() const { return m_project->application(); }

int32_t DocTypes::permissions() const { return m_project->rights().project(); }

com::Variant DocTypes::enumerator() { return com::Variant(com::makeObject<com::VariantEnumerator>(entries())); }

com::Ptr<DocType> DocTypes::add(const QString& name, const QString& description, int32_t defReqTypeKey, const QString& extension,
                                const QString& templateName, const QString& templateDesc, const QString& templateFile,
                                const QString& templateHelpFile) {
    requireProjectWrite(*m_project, "DocTypes", "Add");
    if (name.trimmed().isEmpty())
        raiseModelError(modelerr::NotFound, "DocTypes", "Add", QStringLiteral("A document type needs a name."));
    // Kind 2 ignores case, so if the project has a type Plan, both "plan" and " PLAN " are
    // refused. The insert below trims the name in the same way.
    if (item(com::Variant(name.trimmed()), 2))
        raiseModelError(modelerr::AlreadyExists, "DocTypes", "Add",
                        QStringLiteral("The project has a document type %1 already.").arg(name.trimmed()));
    Database& db = m_project->database();
    Transaction transaction(db);
    const int32_t key = db.nextKey(QStringLiteral("DocumentType"));
    db.run(QStringLiteral(
        "INSERT INTO VLDOCUMENTTYPES (ID, VLGUID, NAME, DESCRIPTION, FILEEXTENSION, DEFAULTREQUIREMENTTYPE, TEMPLATENAME, "
        "TEMPLATEDESCRIPTION, TEMPLATEFILENAME, TEMPLATEHELPFILE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {key, com::Guid::create().toString(), name.trimmed(), description, extension, defReqTypeKey, templateName, templateDesc,
         templateFile, templateHelpFile});
    db.run(QStringLiteral("INSERT INTO VLPROJECTDOCUMENTTYPES (PROJECTID, DOCUMENTTYPEID) VALUES (?, ?)"), {m_project->key(), key});
    transaction.commit();
    dropTypes(*m_project);
    // Relies on dropTypes having run, since item searches the catalog and the new type has to be
    // in it by now.
    return item(com::Variant(key), 1);
}

void DocTypes::remove(const com::Variant& value, int32_t kind) {
    // The lookup comes before the write check, so an unknown type is reported as not found even in
    // a project that cannot be written.
    const com::Ptr<DocType> found = item(value, kind);
    if (!found)
        raiseModelError(modelerr::NotFound, "DocTypes", "Delete", QStringLiteral("The project has no such document type."));
    requireProjectWrite(*m_project, "DocTypes", "Delete");
    // One document of the type is enough to stop here, before a row is deleted; otherwise it would
    // keep the key of a type that is gone.
    for (const DocumentRow& row : Documents::loadRows(*m_project))
        if (row.docTypeKey == found->key())
            raiseModelError(modelerr::WriteRefused, "DocTypes", "Delete",
                            QStringLiteral("Documents of the type %1 exist.").arg(found->name()));
    Database& db = m_project->database();
    Transaction transaction(db);
    // Rows that refer to the type go first and the type itself last, so none of them points at a
    // missing type in between.
    db.run(QStringLiteral("DELETE FROM VLDOCUMENTTYPEUSERS WHERE DOCUMENTTYPEID = ?"), {found->key()});
    db.run(QStringLiteral("DELETE FROM VLPROJECTDOCUMENTTYPES WHERE DOCUMENTTYPEID = ?"), {found->key()});
    db.run(QStringLiteral("DELETE FROM VLDOCUMENTTYPES WHERE ID = ?"), {found->key()});
    transaction.commit();
    dropTypes(*m_project);
}

}  // namespace repository
