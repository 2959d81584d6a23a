/*
 * Creates a document in a project from a name, a file path and a type GUID. All checks on the
 * input, the rights and the existing names come before the transaction opens, so a refused request
 * writes nothing. The transaction then inserts the document row, its links and its first history
 * row, and the project is told of the write only after the commit.
 */
#include "repository/model/documentcreator.h"

#include "com/guid.h"
#include "repository/database/database.h"
#include "repository/model/documents.h"
#include "repository/model/historyrow.h"
#include "repository/model/modelerrors.h"
#include "repository/model/package.h"
#include "repository/model/project.h"
#include "repository/model/rights.h"
#include "repository/model/typecatalog.h"
#include "repository/model/versionnumber.h"

namespace repository {

namespace {

// Errors are reported under the project member that callers know, not under this class.
constexpr const char* kClass = "Project";
constexpr const char* kMember = "CreateDocument";

struct FileParts {
    QString folder;
    QString name;
    QString extension;
};

// Splits at the last separator and the last dot: "C:\Specs\Plan.v2.doc" gives folder "C:/Specs/",
// name "Plan.v2" and extension "doc".
FileParts splitPath(QString path) {
    path.replace(u'\\', u'/');
    const qsizetype slash = path.lastIndexOf(u'/');
    FileParts parts;
    // The folder keeps its closing slash, which Document::fullPath() accepts without adding
    // another. Without a slash the index is -1, so the mid() below starts at 0 and takes the whole
    // text.
    parts.folder = slash < 0 ? QString() : path.left(slash + 1);
    QString file = path.mid(slash + 1);
    const qsizetype dot = file.lastIndexOf(u'.');
    // A dot in first place does not start an extension: ".profile" stays whole as the name.
    parts.name = dot <= 0 ? file : file.left(dot);
    parts.extension = dot <= 0 ? QString() : file.mid(dot + 1);
    return parts;
}

}  // namespace

int32_t DocumentCreator::create(const NewDocument& d) {
    m_project.requireWritable(kClass, kMember);
    const QString name = d.name.trimmed();
    const FileParts file = splitPath(d.filePath.trimmed());
    // Tested after trimming and splitting, so a name of blanks is refused, and so is a path that
    // ends in a separator.
    if (name.isEmpty() || file.name.isEmpty())
        raiseModelError(modelerr::NotFound, kClass, kMember, QStringLiteral("A new document needs a name and a file."));
    const DocTypeDef* type = nullptr;
    for (const DocTypeDef& t : m_project.catalog()->docTypes())
        if (t.guid.compare(d.docTypeGuid.trimmed(), Qt::CaseInsensitive) == 0)
            type = &t;
    if (!type)
        raiseModelError(modelerr::NotFound, kClass, kMember,
                        QStringLiteral("The project has no document type %1.").arg(d.docTypeGuid));
    if (!right::grants(m_project.rights().docType(type->key), right::Create))
        raiseModelError(modelerr::WriteRefused, kClass, kMember,
                        QStringLiteral("You may not create documents of the type %1.").arg(type->name));
    // Reads all documents of the project, since the name must be unique among them without regard
    // to case.
    for (const DocumentRow& row : Documents::loadRows(m_project))
        if (row.name.compare(name, Qt::CaseInsensitive) == 0)
            raiseModelError(modelerr::AlreadyExists, kClass, kMember,
                            QStringLiteral("The project already has a document named %1.").arg(row.name));
    const com::Ptr<Package> root = m_project.getRootPackage();

    Database& db = m_project.database();
    Transaction transaction(db);
    const int32_t key = db.nextKey(QStringLiteral("Document"));
    // Built before the insert so that the document row and its history row share one version
    // number, user, time and reason. The clock is read only once.
    const HistoryRow history{HistoryRow::Owner::Document, key, firstVersionNumber(), QStringLiteral(""),
                             m_project.sessionUser().key, wallClockNow(), QStringLiteral("Created"), 0};
    // The twelve values fill the question marks in column order, between columns given as
    // literals. Turning a literal into a parameter means adding its value at the same place in the
    // list. A path without an extension takes that of the document type.
    db.run(QStringLiteral(
        "INSERT INTO VLDOCUMENTS (ID, VLGUID, NAME, DESCRIPTION, DOCUMENTTYPEID, ITEMLABEL, FILENAME, FILEEXTENSION, FILEDIRECTORY, "
        "FILEVERSION, OFFLINESTATUS, FLAGS, VERSIONNUMBER, VERSIONLABEL, VERSIONUSERID, VERSIONDATETIME, VERSIONREASON, OVERFLOWIND) "
        "VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?, 1, 0, 0, ?, '', ?, ?, ?, 0)"),
        {key, com::Guid::create().toString(), name, d.description, type->key, file.name,
         file.extension.isEmpty() ? type->extension : file.extension, file.folder, history.versionNumber, history.userKey,
         history.dateTime, history.reason});
    // Documents::loadRows() joins through this table, so without this row the document would not
    // appear in the project.
    db.run(QStringLiteral("INSERT INTO VLPROJECTDOCUMENTS (PROJECTID, DOCUMENTID) VALUES (?, ?)"), {m_project.key(), key});
    // A project without a root package still gets its document, just without a package link.
    if (root)
        db.run(QStringLiteral("INSERT INTO VLPACKAGEELEMENTS (PACKAGEID, DOCUMENTID) VALUES (?, ?)"), {root->key(), key});
    history.write(db, m_project.limits().versionReason);
    transaction.commit();
    // Comes after the commit, so a creation that fails is not noted as a write.
    m_project.noteWrite();
    return key;
}

}  // namespace repository
