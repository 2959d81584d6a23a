#pragma once

// What the service's tests share: the components registered once per test
// process (regsvr into the process's own registry), the service's folders
// set to folders of the test, and the sample project with its documents as
// real files.

#include "sampledocuments.h"

#include "repository/model/document.h"
#include "repository/model/project.h"
#include "repository/model/testing/samplemodel.h"

#include <QString>
#include <QTemporaryDir>

namespace vlwebdoc::testing {

// The install folder of the build (its "bin" holds the macro templates),
// written to the registry value the service reads it from.
QString useInstallFolder();

// Runs regsvr on every component the service creates; false when one failed.
bool registerComponents();

// Folders of one test: a publishing root, the lock folder, the temporary
// folder and the trace file, written to the service's settings.
class ServiceFolders {
public:
    ServiceFolders();
    ~ServiceFolders();
    QString root() const { return m_root.path(); }
    QString publish() const;    // <root>/pages
    QString locks() const;      // <root>/locks
    QString temporary() const;  // <root>/tmp
    QString trace() const;      // <root>/trace.txt
    // Adds a further root (the document store).
    void setDocumentStore(const QString& folder) const;

private:
    QTemporaryDir m_root;
};

// The sample project on one engine, opened by its administrator, with its
// documents written as files into the sample's folder (the document store).
class SampleWithDocuments {
public:
    explicit SampleWithDocuments(repository::Engine engine, int scale = 1);
    repository::testing::SampleModel& model() { return m_model; }
    repository::Project& project() { return *m_project; }
    com::Ptr<repository::Document> document(const QString& name) const;
    QString folder() const { return m_model.folder(); }
    QString documentPath(const QString& name) const;
    // Every requirement of the document (criteria -7), and the first of them.
    com::Ptr<com::Dispatchable> requirementsOf(const QString& name) const;
    com::Ptr<com::Dispatchable> firstRequirementOf(const QString& name) const;
    // Gives the document `count` further requirements ("REQ9xxxxx"), the
    // first `withTable` of them marked as holding non-text content, with a
    // picture and a table in the file, and writes its file again.
    void generateRequirements(const QString& name, int count, int withTable);

private:
    repository::testing::SampleModel m_model;
    com::Ptr<repository::Project> m_project;
};

}  // namespace vlwebdoc::testing
