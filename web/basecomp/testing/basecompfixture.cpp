/*
 * Sets up what the component's tests run against and gives them short late-bound calls.
 * Constructing a BaselineFixture registers the component libraries, writes the baseline root to
 * the registry and puts a file on disk for each document of the main project. Tests then create
 * objects by ProgID, drive them with call, get, let and set, and turn raised errors into plain
 * values with failureOf. Registration must come before the first create, because objects are found
 * through the registry.
 */
#include "basecompfixture.h"

#include "repository/database/database.h"
#include "repository/model/document.h"
#include "repository/model/documents.h"
#include "repository/model/project.h"
#include "testing/regsvr.h"

#include "com/activation.h"
#include "win/registry.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace basecomp::testing {

void registerComponents() {
    // A static initialised by a lambda runs once per process, however many fixtures are made. The
    // result is kept, so after a failed registration each later call fails its check as well.
    static const bool registered = [] {
        qputenv("VL_RESOURCE_ECHO", "1");
        for (const QString& library : QStringLiteral(VL_BASECOMP_COMPONENTS).split(u'|', Qt::SkipEmptyParts))
            if (testing_env::regsvr({library}) != 0)
                return false;
        return true;
    }();
    ASSERT_TRUE(registered) << "a component library could not be registered";
}

com::Variant create(const QString& progId) {
    return com::Variant(com::createObject(progId));
}

com::Variant call(const com::Variant& target, const char16_t* member, std::vector<com::Variant> args) {
    return target.toObject()->invoke(com::MemberName(member), com::InvokeKind::Method, args);
}

com::Variant get(const com::Variant& target, const char16_t* member, std::vector<com::Variant> args) {
    return target.toObject()->invoke(com::MemberName(member), com::InvokeKind::PropertyGet, args);
}

void let(const com::Variant& target, const char16_t* member, com::Variant value) {
    com::letProperty(*target.toObject(), member, std::move(value));
}

void set(const com::Variant& target, const char16_t* member, const com::Variant& value) {
    // A value that is not an object sets the property to null, which lets a test clear a
    // reference.
    com::setProperty(*target.toObject(), member, value.isObject() ? value.toObject() : nullptr);
}

Failure failureOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const com::Error& e) {
        // Only com::Error is turned into a Failure; other exceptions reach the test framework.
        return {e.number(), e.source(), e.description()};
    }
    return {};
}

BaselineFixture::BaselineFixture(repository::Engine engine, int scale) : m_sample(engine, scale) {
    registerComponents();
    // Stored in canonical form so that paths built from it still match after links are resolved.
    m_root = QFileInfo(m_rootDir.path()).canonicalFilePath();
    win::writeString(win::HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Sefton Software\\Veltra\\4.0\\BaseComp"),
                     QStringLiteral("BaselineRoot"), m_root);
    writeDocumentFiles();
}

void BaselineFixture::writeDocumentFiles() {
    const com::Ptr<repository::Project> project = m_sample.open();
    const com::Ptr<repository::Documents> documents = project->documents();
    for (int32_t i = 1; i <= documents->count(); ++i) {
        const QString path = documents->item(com::Variant(i), 2)->fullPath();
        // The folders of the document paths may not exist yet, and opening a file for writing does
        // not create them.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("document");
    }
    // Closed again so that the component opens the project itself, without this session still
    // holding it.
    project->closeProject();
}

QStringList BaselineFixture::filesOf(const QString& label) const {
    // Sorted by name, so tests can compare against a fixed list; subfolders are left out.
    return QDir(folder(label)).entryList(QDir::Files, QDir::Name);
}

// Names the project by file and user and leaves the element key unset; a test that needs a
// particular element sets it afterwards.
com::Variant BaselineFixture::request(int32_t elementType, const QString& label) const {
    com::Variant data = create(QStringLiteral("VlBaseComp.DataDescriptor"));
    let(data, u"ElementType", com::Variant(elementType));
    let(data, u"Label", com::Variant(label));
    let(data, u"Location", com::Variant(m_root));
    let(data, u"VLSFilePath", com::Variant(m_sample.mainPath()));
    let(data, u"UserName", com::Variant(QStringLiteral("admin")));
    return data;
}

QString BaselineFixture::guidOf(const char* table, int32_t key) {
    // A table name cannot be a bound parameter, so it is put into the SQL text, while the key is
    // bound.
    return m_sample.mainDatabase()
        .scalar(QStringLiteral("SELECT VLGUID FROM %1 WHERE ID = ?").arg(QLatin1String(table)), {key})
        .toString();
}

}  // namespace basecomp::testing
