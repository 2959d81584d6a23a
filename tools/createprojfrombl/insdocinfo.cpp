/*
 * Brings the documents of one package into the new project: the file on disk, the document row,
 * its links and its history. CopyXMLPkgDocInfo takes each Doc element in turn, reads it into a
 * Document, translates the GUIDs, has copyFile place the file, and then writes the rows. Document
 * types must already be imported and mapped, since a document refers to its type by the id in the
 * new database. The first document that fails ends the package with False, and the rows and files
 * of the documents before it are not taken back here.
 */
#include "insdocinfo.h"

#include "baselinefiles.h"
#include "importdata.h"
#include "insgenhistoryinfo.h"
#include "modwizard.h"
#include "projectcalls.h"
#include "xmlvalues.h"

#include "xml/nodelist.h"

#include "vb/conversions.h"
#include "win/fileattributes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace createprojfrombl {
namespace {

constexpr int32_t kImportingDocument = 20051;
constexpr int32_t kOutsideTheFolders = 20102;
constexpr int32_t kObjectNotSet = 91;
constexpr int32_t kFileError = 75;
const QString kLineBreak = QStringLiteral("\r\n");

using modWizard::FormatSQLValue;

// Compares the folder that holds the path with the given folder, both with links and ".."
// resolved. The file itself need not exist, which matters for a target not yet written, but its
// folder must. Only direct children pass: for the folder C:/P, C:/P/a.doc is inside and
// C:/P/sub/a.doc is not. A folder that does not exist resolves to an empty text and gives False.
bool isInside(const QString& folder, const QString& path) {
    const QString root = QDir(folder).canonicalPath();
    const QString parent = QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
    return !root.isEmpty() && parent == root;
}

}  // namespace

// A Doc element's values; each missing or unconvertible one keeps its default.
struct InsDocInfo::Document {
    QString guid, name, description, docTypeGuid, protectState, deferredRenumber, deferredRestyle, fileName, fileExtension,
        fileFlags;
    int16_t itemLabel = 0;
    int16_t unlockToRevise = 0;
    // Starts as Null and not as a zero date, so a document without a readable date can be told
    // from one with a date.
    com::Variant fileDateTime = com::Variant::null();
    int32_t fileSize = 0;
    int32_t fileVersion = 0;

    explicit Document(xml::Node& e) {
        using xmlvalues::childTextOr;
        // Missing or non-numeric text gives 0, the same as a stored 0; the two cannot be told
        // apart afterwards.
        const auto whole = [&](const char* n) { return xmlvalues::wholeNumberOf(childTextOr(e, QString::fromLatin1(n))).value_or(0); };
        guid = childTextOr(e, QStringLiteral("GUID"));
        name = childTextOr(e, QStringLiteral("DocName"));
        description = childTextOr(e, QStringLiteral("DocDescription"));
        docTypeGuid = childTextOr(e, QStringLiteral("DocTypeGUID"));
        itemLabel = int16_t(whole("ItemLabel"));
        protectState = childTextOr(e, QStringLiteral("ProtectState"));
        unlockToRevise = int16_t(whole("UnlockToRevise"));
        deferredRenumber = childTextOr(e, QStringLiteral("DeferredRenumber"));
        deferredRestyle = childTextOr(e, QStringLiteral("DeferredRestyle"));
        fileName = childTextOr(e, QStringLiteral("FileName"));
        fileExtension = childTextOr(e, QStringLiteral("FileExtension"));
        if (const std::optional<com::Date> d = xmlvalues::dateOf(childTextOr(e, QStringLiteral("FileDateTime"))))
            fileDateTime = com::Variant(*d);
        fileSize = whole("FileSize");
        fileFlags = childTextOr(e, QStringLiteral("FileFlags"));
        fileVersion = whole("FileVersion");
    }
};

// Has two ways to fail. Names that lead out of the folders return False, which the caller turns
// into a message, while a file operation that fails raises error 75, which ends in the caller's
// handler.
bool InsDocInfo::copyFile(const Document& doc) {
    const ImportSettings& settings = m_context.settings;
    // The source is built from the name alone and the target from name and extension, so both
    // forms have to be a single path component.
    if (!baselinefiles::isOneComponent(doc.fileName) ||
        !baselinefiles::isOneComponent(doc.fileName + u'.' + doc.fileExtension) ||
        doc.fileExtension.contains(u'/') || doc.fileExtension.contains(u'\\'))
        return false;
    // In the baseline folder the file has the extension .DOC whatever the document's own extension
    // is. A document "Spec" with the extension "rtf" is read from Spec.DOC and written as
    // Spec.rtf.
    const QString source = baselinefiles::path(settings.baselineFolder, doc.fileName + QStringLiteral(".DOC"));
    const QString target = QDir(settings.projectFolder).filePath(doc.fileName + u'.' + doc.fileExtension);
    // The names were tested as text above; this tests the folders they really lead to.
    if (!isInside(settings.baselineFolder, source) || !isInside(settings.projectFolder, target))
        return false;
    // Copied beside the target first, then put in its place: a copy that fails leaves the old file.
    const QString partial = target + QStringLiteral(".partial");
    // QFile::copy does not overwrite, so a partial file left by an earlier run would make the copy
    // fail.
    QFile::remove(partial);
    if (!QFile::copy(source, partial))
        throw com::Error(kFileError, QStringLiteral("CopyXMLPkgDocInfo"),
                         QStringLiteral("%1 cannot be copied to %2.").arg(source, target));
    // QFile::rename does not replace an existing file, so the old one has to go first, and on
    // Windows a read-only file cannot be deleted until that attribute is cleared.
    if (QFileInfo::exists(target)) {
        win::setFileReadOnly(target, false);
        QFile::remove(target);
    }
    // The partial file is removed before raising, so that a failed rename leaves no stray copy in
    // the project folder.
    if (!QFile::rename(partial, target)) {
        QFile::remove(partial);
        throw com::Error(kFileError, QStringLiteral("CopyXMLPkgDocInfo"), QStringLiteral("%1 cannot be written.").arg(target));
    }
    // QFile::copy takes over the source's permissions, so a file from a read-only baseline arrives
    // read-only. The attribute is cleared unless the flags contain a lower-case "r"; with it, the
    // file stays as it was copied and is not made read-only here.
    if (!doc.fileFlags.contains(u'r'))
        win::setFileReadOnly(target, false);
    return true;
}

// A null package is reported as an error, but a package without a Docs element just has no
// documents and succeeds. The package's row id must be known already, as the link rows store it.
bool InsDocInfo::CopyXMLPkgDocInfo(xml::Node* package, int32_t packageId, repository::DataServices& data,
                                   com::Dispatchable& project) {
    try {
        if (!package)
            throw com::Error(kObjectNotSet, QStringLiteral("CopyXMLPkgDocInfo"), QStringLiteral("The package file has no package."));
        const com::Ptr<xml::Node> docs = package->selectSingleNode(QStringLiteral("Docs"));
        if (!docs)
            return true;
        InsGenHistoryInfo history(m_context);
        const com::Ptr<xml::NodeList> list = docs->getElementsByTagName(QStringLiteral("Doc"));
        for (int32_t i = 0; i < list->length(); ++i) {
            xml::Node& element = *list->item(i);
            const int32_t id = importdata::nextKey(data, QStringLiteral("Document"));
            const Document doc(element);
            m_context.addTextResultsLine(m_context.resourceText(kImportingDocument, {doc.name}));
            const QString newGuid = modWizard::MapNewGUID(m_context, doc.guid);
            // The type's GUID must be in the map before it is used for the query, so document
            // types have to be imported before packages.
            if (!modWizard::IsGUIDMapped(m_context, doc.docTypeGuid)) {
                m_context.showMessage(QStringLiteral("Unable to locate translated document type GUID"));
                return false;
            }
            const com::Ptr<repository::DataRecordset> type = importdata::openRecordset(
                data, QStringLiteral("SELECT  ID  FROM ") + modWizard::Table(QStringLiteral("vlDocumentTypes")) +
                          QStringLiteral(" WHERE  VLGUID=") + FormatSQLValue(com::Variant(modWizard::GetMappedGUID(m_context, doc.docTypeGuid))),
                importdata::kPlain);
            // A mapped GUID does not prove that the row exists, so an empty result gets its own
            // message.
            if (type->eof()) {
                m_context.showMessage(QStringLiteral("Unable to locate document type information."));
                return false;
            }
            type->moveFirst();
            const int32_t docTypeId = vb::cLng(importdata::field(*type, QStringLiteral("ID")));
            // The file is copied before this document's rows are inserted, so a failed copy leaves
            // no row without its file. When documents are skipped, copyFile is not called and the
            // rows are still written.
            if (!m_context.skipDocuments && !copyFile(doc)) {
                m_context.showMessage(m_context.resourceText(kOutsideTheFolders));
                return false;
            }
            // These values belong to the columns that CreateDefaultHistFieldsSQL names; both are
            // appended last in the INSERT and have to stay in step.
            const QString versions = history.CreateDefaultHistValuesSQL(element, project, data);
            // Sixteen values in the order of the sixteen columns spelled out in the INSERT below.
            // A new column needs its value at the same position, before the history values.
            const QStringList values = {
                FormatSQLValue(com::Variant(id)),           FormatSQLValue(com::Variant(newGuid)),
                FormatSQLValue(com::Variant(doc.name)),     FormatSQLValue(com::Variant(doc.description)),
                FormatSQLValue(com::Variant(docTypeId)),    FormatSQLValue(com::Variant(doc.itemLabel)),
                FormatSQLValue(com::Variant(doc.protectState)), FormatSQLValue(com::Variant(doc.unlockToRevise)),
                FormatSQLValue(com::Variant(doc.deferredRenumber)), FormatSQLValue(com::Variant(doc.deferredRestyle)),
                FormatSQLValue(com::Variant(doc.fileName)), FormatSQLValue(com::Variant(doc.fileExtension)),
                FormatSQLValue(doc.fileDateTime),           FormatSQLValue(com::Variant(doc.fileSize)),
                FormatSQLValue(com::Variant(doc.fileFlags)), FormatSQLValue(com::Variant(doc.fileVersion))};
            importdata::execute(
                data, QStringLiteral("INSERT INTO ") + modWizard::Table(QStringLiteral("vlDocuments")) +
                          QStringLiteral(" (ID,VLGUID,NAME,DESCRIPTION,DOCUMENTTYPEID,ITEMLABEL,PROTECTSTATE,UNLOCKTOREVISE,"
                                         "DEFERREDRENUMBER,DEFERREDRESTYLE,FILENAME,FILEEXTENSION,FILEDATETIME,FILESIZE,FILEFLAGS,"
                                         "FILEVERSION,") +
                          InsGenHistoryInfo::CreateDefaultHistFieldsSQL() + QStringLiteral(") VALUES (") + values.join(u',') +
                          QStringLiteral(", ") + versions + u')');
            // The document's row comes first and its project and package links follow, so that
            // neither link names a document that is not there yet.
            importdata::execute(data, QStringLiteral("INSERT INTO ") + modWizard::Table(QStringLiteral("vlProjectDocuments")) +
                                          QStringLiteral("(PROJECTID,") + kLineBreak + QStringLiteral("DOCUMENTID") + kLineBreak +
                                          QStringLiteral(") VALUES (") +
                                          FormatSQLValue(com::Variant(projectcalls::getLong(project, "Key"))) +
                                          QStringLiteral(", ") + kLineBreak + FormatSQLValue(com::Variant(id)) + kLineBreak + u')');
            importdata::execute(data, QStringLiteral("INSERT INTO ") + modWizard::Table(QStringLiteral("VlPackageElements")) +
                                          QStringLiteral("(PACKAGEID,") + kLineBreak + QStringLiteral("DOCUMENTID") + kLineBreak +
                                          QStringLiteral(") VALUES (") + FormatSQLValue(com::Variant(packageId)) +
                                          QStringLiteral(", ") + kLineBreak + FormatSQLValue(com::Variant(id)) + kLineBreak + u')');
            // Runs last because the history rows refer to the document by its new id. A False from
            // it stops the package.
            if (!history.CopyXMLDetailHistoryInfo(element, modWizard::Table(QStringLiteral("vlDocumentHistory")), id, data, project))
                return false;
        }
        return true;
    } catch (const com::Error& error) {
        m_context.showError(QStringLiteral("CopyXMLPkgDocInfo"), error);
        return false;
    }
}

}  // namespace createprojfrombl
