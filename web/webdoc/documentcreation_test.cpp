// New and imported documents: the outline template from the install folder's
// "outlines" before the secondary folder, a blank document without one, the
// Normal template by version, the secured form, and the search for and
// removal of requirement bookmarks before an import.

#include "application.h"
#include "errorids.h"
#include "testing/worddocumenttest.h"

#include "office/docxreader.h"
#include "office/wordenvironment.h"
#include "repository/generalservices/faultplan.h"
#include "repository/testing/printers.h"

#include <QDir>
#include <QFile>

#include <gmock/gmock.h>

namespace vlwebdoc {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Runs each test on both database engines. The documents are made by the application object under
// test and read back with office::readDocx, so the checks look at the saved file and not at Word's
// state.
class DocumentCreationTest : public ::testing::TestWithParam<repository::Engine> {
protected:
    void SetUp() override {
        ASSERT_TRUE(testing::registerComponents());
        testing::useInstallFolder();
        // The Word environment is shared by the whole process: version, faults and call counts set
        // by one test would reach the next, so it is reset here and again in TearDown.
        office::resetWordEnvironment();
        folders.setDocumentStore(sample.folder());
        app = com::makeObject<Application>();
        // Only the secondary folder is set up here; the install folder and its outlines come from
        // useInstallFolder.
        secondary = folders.publish() + QStringLiteral("/templates");
        QDir().mkpath(secondary);
        app->setAltTemplateDir(secondary);
        project = object(ObjectPtr(sample.document(QStringLiteral("Core Requirements"))), "Project");
    }
    void TearDown() override {
        QString none;
        // The folder setting is kept outside the application object, so it is cleared for the
        // tests that follow.
        app->setAltTemplateDir(none);
        office::resetWordEnvironment();
    }
    ObjectPtr docType(const QString& documentName) const { return object(ObjectPtr(sample.document(documentName)), "DocType"); }
    // A template with the body text `text` in the secondary folder.
    void secondaryTemplate(const QString& name, const QByteArray& text) {
        testing::writeDocx(secondary + u'/' + name, "<w:p>" + testing::run(text) + "</w:p>");
    }
    QString body(const QString& path) const { return office::readDocx(path).body->text(); }
    // Changes rows behind the object model's back, so the project must be refreshed before the
    // next docType() call can see the new values.
    void run(const char* sql) {
        sample.model().mainDatabase().run(QString::fromLatin1(sql));
        call(project, "Refresh", true);
    }

    testing::ServiceFolders folders;
    testing::SampleWithDocuments sample{GetParam()};
    com::Ptr<Application> app;
    ObjectPtr project;
    QString secondary;
};

TEST_P(DocumentCreationTest, NewDocumentsComeFromTheInstallOutlineThenTheSecondaryThenBlank) {
    // The same name as the installed outline but with other text: finding the installed text in
    // the result proves which folder is asked first.
    secondaryTemplate(QStringLiteral("srs.dot"), "Secondary srs outline");
    const QString first = folders.publish() + QStringLiteral("/first.docx");
    EXPECT_FALSE(app->createNewDocument(first, docType(QStringLiteral("Core Requirements"))));
    EXPECT_THAT(body(first).toStdString(), HasSubstr("Outline of the srs documents"));
    EXPECT_EQ(office::readDocx(first).attachedTemplate, QStringLiteral("Normal.dotm"));
    // Word must be gone from the application after a successful run too.
    EXPECT_FALSE(app->word());

    // Points the type of "Product Vision" at a name that exists only in the secondary folder, so
    // the second candidate has to be used.
    run("UPDATE VLDOCUMENTTYPES SET TEMPLATEFILENAME = 'only-secondary.dot' WHERE FILEEXTENSION = 'vis'");
    secondaryTemplate(QStringLiteral("only-secondary.dot"), "Secondary vision outline");
    // An older version switches the attached template from Normal.dotm to Normal.dot. It stays set
    // for the rest of this test.
    office::wordEnvironment().version = QStringLiteral("11.0");
    const QString second = folders.publish() + QStringLiteral("/second.docx");
    app->createNewDocument(second, docType(QStringLiteral("Product Vision")));
    EXPECT_THAT(body(second).toStdString(), HasSubstr("Secondary vision outline"));
    EXPECT_EQ(office::readDocx(second).attachedTemplate, QStringLiteral("Normal.dot"));

    // No template anywhere, and no secondary folder set: a blank document (no lookup at the root).
    run("UPDATE VLDOCUMENTTYPES SET TEMPLATEFILENAME = 'missing.dot' WHERE FILEEXTENSION = 'uc'");
    QString none;
    app->setAltTemplateDir(none);
    const QString third = folders.publish() + QStringLiteral("/third.docx");
    app->createNewDocument(third, docType(QStringLiteral("Login Use Case")));
    EXPECT_EQ(body(third).trimmed(), QString());

    // Secured form when the project keeps its files so.
    run("UPDATE VLPROJECTS SET DOCUMENTWORDFORMAT = 2");
    const QString secured = folders.publish() + QStringLiteral("/secured.docx");
    app->createNewDocument(secured, docType(QStringLiteral("Core Requirements")));
    QFile f(secured);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The secured form is told by its first ten bytes; the file no longer starts as a plain docx
    // package would.
    EXPECT_TRUE(f.read(10) == "VLSECURED1");
}

TEST_P(DocumentCreationTest, ImportTakesTheTemplateStylesAndLeavesTheSource) {
    const QString source = folders.publish() + QStringLiteral("/source.docx");
    testing::writeDocx(source, testing::paragraph("REQ000001", testing::run("Imported text")));
    QFile in(source);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    // Kept to compare byte for byte after both imports, since the source is opened in Word itself
    // and not as a copy.
    const QByteArray sourceBytes = in.readAll();
    in.close();
    for (const bool styles : {true, false}) {
        const QString target = folders.publish() + (styles ? QStringLiteral("/styled.docx") : QStringLiteral("/plain.docx"));
        app->importDocAndApplyTemplate(target, docType(QStringLiteral("Core Requirements")), source, styles);
        const office::DocumentContent imported = office::readDocx(target);
        EXPECT_THAT(imported.body->text().toStdString(), HasSubstr("Imported text"));
        const office::Part* part = imported.part(QStringLiteral("word/styles.xml"));
        ASSERT_TRUE(part);
        // One check serves both rounds: the outline's style must be present when styles are asked
        // for and absent when they are not.
        EXPECT_EQ(part->data.contains("Outlinesrs"), styles);
        EXPECT_FALSE(app->word());
    }
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_TRUE(in.readAll() == sourceBytes);
    // Refused paths and a failure of the word processor end in 20302 with Word closed.
    for (const QString& target : {QStringLiteral("/etc/imported.docx"), folders.publish() + QStringLiteral("/../x.docx")}) {
        try {
            app->importDocAndApplyTemplate(target, docType(QStringLiteral("Core Requirements")), source, true);
            ADD_FAILURE() << target.toStdString();
        } catch (const com::Error& e) {
            // The path is refused within the import's own try, so the caller sees the import's
            // number and source and not those of the path check.
            EXPECT_EQ(e.number(), com::objectError(kErrCreateDocument));
            EXPECT_EQ(e.source(), QStringLiteral("VlWebDoc.Application.ImportDocAndApplyTemplate"));
        }
    }
    const QString saveAs = QStringLiteral("Document.SaveAs");
    // The fault is set by call number, counted from the calls made so far: after two saves, the
    // third one fails. Imports refused for their path never get as far as SaveAs.
    office::wordEnvironment().faults[saveAs] = {office::wordEnvironment().calls[saveAs] + 1, 5153, QStringLiteral("disk full")};
    const QString failed = folders.publish() + QStringLiteral("/failed.docx");
    EXPECT_THROW(app->createNewDocument(failed, docType(QStringLiteral("Core Requirements"))), com::Error);
    // Only the draft in the private folder was being written, so nothing may stand under the final
    // name.
    EXPECT_FALSE(QFile::exists(failed));
    EXPECT_FALSE(app->word());
}

// Search and removal must agree on what a requirement bookmark is, so each case goes through both
// and then through the search again.
TEST_P(DocumentCreationTest, RequirementBookmarksAreFoundAndRemovedByOneRule) {
    struct Case {
        const char* name;
        bool found;
    };
    // The prefix must be in capitals and be followed by at least six characters: "REQ123456" has
    // six and is found, "REQ12345" has five and is not.
    for (const Case& c : {Case{"REQ123456", true}, Case{"REQ1234567", true}, Case{"VLN123456", true}, Case{"REQ12345", false},
                          Case{"req123456", false}}) {
        const QString path = folders.publish() + QStringLiteral("/%1.docx").arg(QLatin1String(c.name));
        // Builds a requirement as it stands in a document: a hidden tag, the visible text and a
        // closing no-break space. Removal has to take the tag and leave the text.
        testing::writeDocx(path, testing::paragraph(c.name, testing::hiddenRun("SR1 ") + testing::run("Kept text") +
                                                                testing::run(QString(QChar(160)).toUtf8())));
        EXPECT_EQ(app->doesDocHasReqBookMarks(path), c.found) << c.name;
        // True is expected for the names that don't match as well: having nothing to remove is not
        // a failure.
        EXPECT_TRUE(app->deletReqBookMarks(path)) << c.name;
        EXPECT_FALSE(app->doesDocHasReqBookMarks(path)) << c.name;
        const office::DocumentContent after = office::readDocx(path);
        EXPECT_THAT(after.body->text().toStdString(), HasSubstr("Kept text")) << c.name;
        // The tag is checked only where the bookmark counted as a requirement.
        if (c.found) {
            EXPECT_THAT(after.body->text().toStdString(), Not(HasSubstr("SR1 "))) << c.name;
        }
        EXPECT_FALSE(app->word()) << c.name;
    }
    const QString empty = folders.publish() + QStringLiteral("/empty.docx");
    testing::writeDocx(empty, "<w:p>" + testing::run("No bookmarks") + "</w:p>");
    EXPECT_FALSE(app->doesDocHasReqBookMarks(empty));
    EXPECT_TRUE(app->deletReqBookMarks(empty));
    // A file the word processor cannot open: its error, and Word released all the same.
    EXPECT_THROW(app->doesDocHasReqBookMarks(folders.publish() + QStringLiteral("/missing.docx")), com::Error);
    EXPECT_FALSE(app->word());
}

// The first argument is left empty, so the test names carry no instance prefix, just the engine's
// label.
INSTANTIATE_TEST_SUITE_P(, DocumentCreationTest, ::testing::Values(repository::Engine::SQLite, repository::Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace vlwebdoc
