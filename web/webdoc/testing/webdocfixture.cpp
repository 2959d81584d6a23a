/*
 * Sets up what a test of the service needs: registry values that lead the service to the test's
 * folders, registered components, and a sample project whose documents exist as files. The
 * settings are shared by the whole registry, so a second ServiceFolders alive at the same time
 * would overwrite the values of the first, and the one destroyed first would delete them for both.
 * SampleWithDocuments finds documents by name through the model's keys and has writeDocumentFile
 * produce their files from the repository.
 */
#include "webdocfixture.h"

#include "latebound.h"
#include "webdocsettings.h"

#include "repository/model/documents.h"
#include "repository/model/requirement.h"
#include "testing/regsvr.h"
#include "win/registry.h"

#include <QDir>

namespace vlwebdoc::testing {

// The value stays in the registry after the call; ServiceFolders does not delete it.
QString useInstallFolder() {
    const QString folder = QStringLiteral(VL_INSTALL_FOLDER);
    win::writeString(win::HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Sefton Software\\Veltra\\4.0"), QStringLiteral("InstallDirectory"),
                     folder);
    return folder;
}

bool registerComponents() {
    // A static local is initialised on the first call only, so a failure is remembered as well and
    // later calls return it without another try. The list is split at "|", and the first component
    // that fails ends the run.
    static const bool done = [] {
        for (const QString& library : QStringLiteral(VL_COMPONENTS).split(u'|'))
            if (testing_env::regsvr({library}) != 0)
                return false;
        return true;
    }();
    return done;
}

ServiceFolders::ServiceFolders() {
    for (const QString& sub : {QStringLiteral("pages"), QStringLiteral("locks"), QStringLiteral("tmp")})
        QDir(root()).mkpath(sub);
    const QString key = WebDocSettings::keyPath();
    win::writeString(win::HKEY_LOCAL_MACHINE, key, QStringLiteral("PublishingRoots"), publish());
    win::writeString(win::HKEY_LOCAL_MACHINE, key, QStringLiteral("LockFolder"), locks());
    win::writeString(win::HKEY_LOCAL_MACHINE, key, QStringLiteral("TemporaryFolder"), temporary());
    win::writeString(win::HKEY_LOCAL_MACHINE, key, QStringLiteral("TraceFile"), trace());
    win::writeString(win::HKEY_LOCAL_MACHINE, key, QStringLiteral("DocumentStore"), QString());
}

// The names have to match those written by the constructor and setDocumentStore, or a value would
// go on pointing into a removed folder. m_root is destroyed after this body, so the settings go
// before the folders do.
ServiceFolders::~ServiceFolders() {
    for (const char* name : {"PublishingRoots", "LockFolder", "TemporaryFolder", "TraceFile", "DocumentStore"})
        win::deleteValue(win::HKEY_LOCAL_MACHINE, WebDocSettings::keyPath(), QString::fromLatin1(name));
}

QString ServiceFolders::publish() const { return root() + QStringLiteral("/pages"); }
QString ServiceFolders::locks() const { return root() + QStringLiteral("/locks"); }
QString ServiceFolders::temporary() const { return root() + QStringLiteral("/tmp"); }
QString ServiceFolders::trace() const { return root() + QStringLiteral("/trace.txt"); }

// Replaces the value, so a second call drops the folder of the first.
void ServiceFolders::setDocumentStore(const QString& folder) const {
    win::writeString(win::HKEY_LOCAL_MACHINE, WebDocSettings::keyPath(), QStringLiteral("DocumentStore"), folder);
}

// m_model is declared before m_project, so it exists when open() is called on it, and the project
// is released before the model goes.
SampleWithDocuments::SampleWithDocuments(repository::Engine engine, int scale) : m_model(engine, scale), m_project(m_model.open()) {
    const com::Ptr<repository::Documents> documents = m_project->documents();
    for (const QString& name : m_model.main().documents.keys()) {
        const com::Ptr<repository::Document> d = document(name);
        writeDocumentFile(com::Ptr<com::Dispatchable>(d), documentPath(name), name == QStringLiteral("Core Requirements"));
    }
}

com::Ptr<repository::Document> SampleWithDocuments::document(const QString& name) const {
    return m_project->document(m_model.main().documents.value(name), 1);
}

// Joins two properties of the document: "core" and "doc" would give "core.doc" in the sample's
// folder.
QString SampleWithDocuments::documentPath(const QString& name) const {
    const com::Ptr<repository::Document> d = document(name);
    return QDir(folder()).filePath(com::getProperty(*d, "Filename").toString() + u'.' + com::getProperty(*d, "FileExtension").toString());
}

com::Ptr<com::Dispatchable> SampleWithDocuments::requirementsOf(const QString& name) const {
    // The document's key goes into the criteria: key 12 gives "requirement.criteria(-7 in 12)".
    return call(ObjectPtr(m_project), "GetRequirements",
                QStringLiteral("requirement.criteria(-7 in %1)").arg(m_model.main().documents.value(name)), 4, 2, 1)
        .toObject();
}

com::Ptr<com::Dispatchable> SampleWithDocuments::firstRequirementOf(const QString& name) const {
    const ObjectPtr reqs = requirementsOf(name);
    call(reqs, "MoveFirst");
    return call(reqs, "GetCurrentRequirement").toObject();
}

void SampleWithDocuments::generateRequirements(const QString& name, int count, int withTable) {
    const int32_t docKey = m_model.main().documents.value(name);
    const int32_t srType = m_model.main().requirementTypes.value(QStringLiteral("SR"));
    for (int i = 0; i < count; ++i) {
        // The number is padded to five digits, so i = 7 gives the bookmark "REQ900007". Counting
        // starts at 0 in each call, so a second call for the same project would use the same names
        // again.
        const com::Ptr<repository::Requirement> r = m_project->createDocBasedRequirement(
            QStringLiteral("Generated %1").arg(i), QStringLiteral("The generated requirement number %1 shall hold.").arg(i), com::Variant(srType),
            docKey, QStringLiteral("REQ9%1").arg(i, 5, 10, QLatin1Char('0')), 1000 + i, 1);
        // Set before save() so that the flag is stored with the requirement.
        if (i < withTable)
            r->setTableFlag(2);
        r->save();
    }
    // Comes after the saves because the file is built from what the repository returns. `extra` is
    // false, so "Core Requirements" loses its field, list and larger table when it is written
    // again.
    writeDocumentFile(com::Ptr<com::Dispatchable>(document(name)), documentPath(name), false, withTable);
}

}  // namespace vlwebdoc::testing
