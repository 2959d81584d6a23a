/*
 * Makes a fresh baseline folder for a project by driving a registered component through late-bound
 * property and method calls. writeSampleBaseline removes the earlier folder, lets
 * writeMissingDocumentFiles supply absent document files, then creates a writer and a request
 * through create, fills the request and hands it to the writer. The document files must be there
 * before the writer is called, because the baseline copies them. The errors raised here share the
 * source kSource, whichever helper fails.
 */
#include "samplebaseline.h"

#include "repository/project/projectstore.h"

#include "com/activation.h"
#include "com/dispatch.h"
#include "com/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace vlsample {
namespace {

constexpr int32_t kProjectElement = 3;
const QString kWriterProgId = QStringLiteral("VlBaseComp.BaseCompApplication");
const QString kRequestProgId = QStringLiteral("VlBaseComp.DataDescriptor");
// Quoted only in the text of a failed CreateBaseLine; nothing here reads the registry.
const QString kRootKey = QStringLiteral("Software\\Sefton Software\\Veltra\\4.0\\BaseComp");
const QString kSource = QStringLiteral("vlsample.writeSampleBaseline");

com::Ptr<com::Dispatchable> create(const QString& progId) {
    try {
        return com::createObject(progId);
    } catch (const com::Error& error) {
        // The original error number is kept, so a caller can still tell the cause by it; only the
        // source and the text change.
        throw com::Error(error.number(), kSource,
                         QStringLiteral("The baseline component %1 could not be made (%2): register VlBaseComp, Veltra, "
                                        "VlExportEngine, VlGeneralServices, VlResourceServices, VlUtilities, AdoData and "
                                        "XmlDom of the build's lib folder with regsvr first.")
                             .arg(progId, error.description()));
    }
}

// The documents' files the baseline copies: each one the folder lacks holds the document's name.
void writeMissingDocumentFiles(const QString& projectFile) {
    const repository::OpenedProject project = repository::openProject(projectFile);
    const QDir projectFolder = QFileInfo(projectFile).absoluteDir();
    // The loop reads the columns by position (0 name, 1 file name, 2 extension, 3 directory), so a
    // change to the SELECT list must be matched there.
    const repository::ResultSet rows =
        project.database->run(QStringLiteral("SELECT NAME, FILENAME, FILEEXTENSION, FILEDIRECTORY FROM VLDOCUMENTS ORDER BY ID"));
    for (qsizetype i = 0; i < rows.rowCount(); ++i) {
        const QString extension = rows.at(i, 2).toString();
        // "Plan" with extension "doc" becomes "Plan.doc"; an empty extension gives "Plan" without
        // a trailing dot.
        const QString name = rows.at(i, 1).toString() + (extension.isEmpty() ? QString() : u'.' + extension);
        // A relative directory is resolved against the project file's folder; an absolute one
        // stands as it is.
        const QString path = QDir(projectFolder.absoluteFilePath(rows.at(i, 3).toString())).filePath(name);
        if (QFileInfo::exists(path))
            continue;
        // QSaveFile puts the file in place only at commit, so a failed write leaves no partial
        // file that a later run would take for an existing document. It creates no folders: a
        // missing directory ends in the error below.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(rows.at(i, 0).toString().toUtf8() + '\n') < 0 || !file.commit())
            throw com::Error(com::kObjectErrorBase, kSource, QStringLiteral("The document file %1 could not be written.").arg(path));
    }
}

}  // namespace

QString writeSampleBaseline(const QString& folder, const QString& projectFile) {
    // For the folder /tmp/s the location is /tmp/s/Baselines and the baseline
    // /tmp/s/Baselines/Release 1; the request gets location and label separately.
    const QString location = QDir(folder).absoluteFilePath(QString::fromLatin1(kBaselineLocation));
    const QString label = QString::fromLatin1(kBaselineLabel);
    const QString baseline = QDir(location).filePath(label);
    if (QDir(baseline).exists() && !QDir(baseline).removeRecursively())
        throw com::Error(com::kObjectErrorBase, kSource, QStringLiteral("The earlier baseline %1 could not be removed.").arg(baseline));
    writeMissingDocumentFiles(QDir(folder).absoluteFilePath(projectFile));
    const com::Ptr<com::Dispatchable> writer = create(kWriterProgId);
    const com::Ptr<com::Dispatchable> request = create(kRequestProgId);
    com::letProperty(*request, u"VLSFilePath", com::Variant(QDir(folder).absoluteFilePath(projectFile)));
    com::letProperty(*request, u"UserName", com::Variant(QStringLiteral("admin")));
    com::letProperty(*request, u"Location", com::Variant(location));
    com::letProperty(*request, u"Label", com::Variant(label));
    com::letProperty(*request, u"BaselineDesc", com::Variant(QStringLiteral("The sample project's first release")));
    for (const char16_t* option : {u"History", u"Discussion", u"Traceability", u"CPT"})
        com::letProperty(*request, option, com::Variant(true));
    com::letProperty(*request, u"ElementType", com::Variant(kProjectElement));
    com::letProperty(*request, u"ElementKey", com::Variant(int32_t(0)));
    bool written = false;
    try {
        // The component can fail in two ways, by raising an error or by answering false; the
        // second is turned into a com::Error after the try block.
        written = com::callMethod(*writer, u"CreateBaseLine", request).toBool();
    } catch (const com::Error& error) {
        throw com::Error(error.number(), kSource,
                         error.description() + QStringLiteral("\n(The baseline root is the value \"BaselineRoot\" of "
                                                              "HKEY_LOCAL_MACHINE\\%1, by default the home folder.)").arg(kRootKey));
    }
    if (!written)
        throw com::Error(com::kObjectErrorBase, kSource, QStringLiteral("The baseline of %1 was not written.").arg(projectFile));
    // This path is put together from the arguments and the label, not read back from the
    // component.
    return baseline;
}

}  // namespace vlsample
