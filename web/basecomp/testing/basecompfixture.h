#pragma once

// What the component's tests and benchmark share: the component libraries registered with
// regsvr into the process's own registry, resource texts as "R<id>", a baseline root in a
// temporary folder, the sample projects with their document files, and late-bound calls on
// the component's objects.

#include "repository/model/testing/samplemodel.h"

#include "com/dispatch.h"
#include "com/variant.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

namespace basecomp::testing {

// Registers the libraries once per process and switches resource texts to "R<id>".
void registerComponents();

com::Variant create(const QString& progId);
com::Variant call(const com::Variant& target, const char16_t* member, std::vector<com::Variant> args = {});
com::Variant get(const com::Variant& target, const char16_t* member, std::vector<com::Variant> args = {});
void let(const com::Variant& target, const char16_t* member, com::Variant value);
void set(const com::Variant& target, const char16_t* member, const com::Variant& value);

// The failure a call raises (number, source, description); number 0 when it raises none.
struct Failure {
    int32_t number = 0;
    QString source;
    QString description;
    QStringList lines() const { return description.split(QStringLiteral("\r\n")); }
};
Failure failureOf(const std::function<void()>& call);

// The sample projects of one engine, closed again after their document files were written,
// with a baseline root (HKLM BaseComp\BaselineRoot) in a temporary folder.
class BaselineFixture {
public:
    explicit BaselineFixture(repository::Engine engine, int scale = 1);

    repository::testing::SampleModel& sample() const { return m_sample; }
    // Writes a file for every document of the main project (the sample has none on disk).
    void writeDocumentFiles();
    const QString& root() const { return m_root; }
    QString folder(const QString& label) const { return QDir(m_root).filePath(label); }
    QStringList filesOf(const QString& label) const;

    // A request for an element of the main project given by its file.
    com::Variant request(int32_t elementType, const QString& label) const;
    // The GUID of a row of the main database.
    QString guidOf(const char* table, int32_t key);

private:
    mutable repository::testing::SampleModel m_sample;
    QTemporaryDir m_rootDir;
    QString m_root;
};

}  // namespace basecomp::testing
