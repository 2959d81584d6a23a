// The object's own word processor: version codes, a fresh instance per
// CreateWord, documents closed unsaved; the postfix character by code page;
// the trace switch and its file; package conversion.

#include "application.h"
#include "bookmarknames.h"
#include "errorids.h"
#include "testing/webdocfixture.h"
#include "tracefile.h"
#include "wordcontrol.h"

#include "com/activation.h"
#include "office/wordenvironment.h"
#include "win/localesettings.h"

#include <QFile>

#include <gmock/gmock.h>

namespace vlwebdoc {
namespace {

using repository::testing::errorOf;

// The word environment is shared by the tests, so it is reset both before and after each one; a
// version or a refusal set by one test would otherwise reach the next.
class WordControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(testing::registerComponents());
        office::resetWordEnvironment();
    }
    void TearDown() override { office::resetWordEnvironment(); }
    testing::ServiceFolders folders;
};

// Covers each known major version, the unlisted 13 and 15, which still start but get code 0, and
// "14" without a dot, where the instance is created but its version cannot be split.
TEST_F(WordControlTest, VersionCodesAndAVersionWithoutADot) {
    struct Case {
        const char* version;
        bool created;
        int32_t code;
    };
    for (const Case& c : {Case{"8.0", true, 1}, Case{"9.0", true, 2}, Case{"10.0", true, 3}, Case{"11.0", true, 4}, Case{"12.0", true, 5},
                          Case{"14.0", true, 6}, Case{"13.0", true, 0}, Case{"15.0", true, 0}, Case{"14", false, 0}}) {
        office::wordEnvironment().version = QString::fromLatin1(c.version);
        ApplicationState state;
        EXPECT_EQ(WordControl::createWord(state), c.created) << c.version;
        // For "14" the code is 0 because createWord resets it before it reads the version.
        EXPECT_EQ(state.m_lWordVersion, c.code) << c.version;
        EXPECT_EQ(bool(state.m_oWord), c.created) << c.version;  // not left held when its version cannot be read
        WordControl::closeWord(state);
    }
    // With creation refused, createWord returns before it touches the version code, so the 4 set
    // beforehand must survive.
    office::wordEnvironment().refuseCreation = true;
    ApplicationState state;
    state.m_lWordVersion = 4;
    EXPECT_FALSE(WordControl::createWord(state));
    EXPECT_FALSE(state.m_oWord);
    EXPECT_EQ(state.m_lWordVersion, 4);
}

// Checks that a second createWord, and later the end of the Application, really quit the instance
// held until then, and that changed documents are closed without being saved.
TEST_F(WordControlTest, EachCreateWordEndsTheHeldOneWithItsDocumentsUnsaved) {
    // A separate instance writes the file and quits, so the text on disk is known before the
    // Application opens it.
    const QString path = folders.publish() + QStringLiteral("/kept.docx");
    {
        const ObjectPtr word = com::createObject(u"word.application");
        const ObjectPtr d = call(object(word, "Documents"), "Add").toObject();
        let(call(d, "Range").toObject(), "Text", QStringLiteral("saved text"));
        call(d, "SaveAs", path, 12);
        call(word, "Quit", false);
    }
    ObjectPtr second;
    {
        const com::Ptr<Application> app = com::makeObject<Application>();
        ASSERT_TRUE(app->createWord());
        const ObjectPtr first = app->word();
        // Two opened documents with changed text and one new document give closeWord several to
        // close, which exercises its countdown.
        for (int i = 0; i < 2; ++i)
            let(call(call(object(first, "Documents"), "Open", path).toObject(), "Range").toObject(), "Text", QStringLiteral("changed"));
        call(object(first, "Documents"), "Add");
        ASSERT_TRUE(app->createWord());
        EXPECT_FALSE(app->word() == first);
        // The test still holds a reference to the first instance, so this error shows that Quit
        // was called and not merely that a reference was released.
        EXPECT_EQ(errorOf([&] { get(first, "Version"); }), com::kErrRemoteServerUnavailable);  // it quit
        const ObjectPtr check = com::createObject(u"word.application");
        // Read through a fresh instance, so the text comes from the file. The trailing \r is the
        // paragraph mark that ends a Word document's text.
        EXPECT_EQ(get(call(call(object(check, "Documents"), "Open", path).toObject(), "Range").toObject(), "Text").toString(),
                  QStringLiteral("saved text\r"));
        call(check, "Quit", false);
        // Kept beyond the inner scope so that the instance can be queried after the Application is
        // gone.
        second = app->word();
    }  // the object's end closes its word processor
    EXPECT_EQ(errorOf([&] { get(second, "Version"); }), com::kErrRemoteServerUnavailable);
}

// Code pages 950, 936 and 949 give character 127; 1252 and 932 give 160. The current locale is
// shared state, so it is saved here and put back after the loop.
TEST(PostfixTest, TheCharacterFollowsTheAnsiCodePage) {
    const win::LocaleSettings saved = win::currentLocale();
    for (const auto& [codePage, code] : {std::pair{950, 127}, std::pair{936, 127}, std::pair{949, 127}, std::pair{1252, 160}, std::pair{932, 160}}) {
        win::LocaleSettings settings = saved;
        settings.codePage = codePage;
        win::setCurrentLocale(settings);
        // Made after the locale is switched, and anew in each round, because the expected values
        // are those of the code page current when the object is made.
        const com::Ptr<Application> app = com::makeObject<Application>();
        EXPECT_EQ(app->state().m_lReqPostfixChar, code) << codePage;
        EXPECT_EQ(app->state().m_lCodePage, codePage);
    }
    win::setCurrentLocale(saved);
    // Runs under the restored locale, whose code page must therefore be one that gives 160.
    const com::Ptr<Application> app = com::makeObject<Application>();
    EXPECT_EQ(app->state().postfixChar(), QChar(160));
}

// With the switch off, no file may even be created. With it on, a line is the time as hh:mm:ss
// followed directly by the text, all in one pair of quotes and ended by \r\n; quotes within the
// text are not doubled.
TEST(TraceTest, WrittenOnlyWhileSwitchedOnAndNeverThroughALink) {
    testing::ServiceFolders folders;
    ApplicationState state;
    state.writeTrace(QStringLiteral("off"));
    EXPECT_FALSE(QFile::exists(folders.trace()));
    state.m_bTrace = true;
    state.writeTrace(QStringLiteral("a \"quoted\" line"));
    QFile trace(folders.trace());
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    EXPECT_THAT(trace.readAll().toStdString(), ::testing::MatchesRegex("\"[0-9][0-9]:[0-9][0-9]:[0-9][0-9]a \"quoted\" line\"\r\n"));
    trace.close();
    // A link put in the trace file's place is not followed.
    const QString target = folders.root() + QStringLiteral("/target.txt");
    QFile t(target);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("keep");
    t.close();
    // The real trace file has to go first, since a link cannot be created over an existing name.
    QFile::remove(folders.trace());
    ASSERT_TRUE(QFile::link(target, folders.trace()));
    state.writeTrace(QStringLiteral("redirected"));
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    // The target must still hold only "keep": the line written through the link's name may neither
    // replace nor extend it.
    EXPECT_EQ(t.readAll(), QByteArray("keep"));
}

// A root package is converted to its InternalPackage, and an ordinary package comes back as the
// same object. A null reference and an object of another kind, here a document, both give null
// instead of an error.
TEST(PackageConversionTest, PackagesRootsAndOtherObjects) {
    ASSERT_TRUE(testing::registerComponents());
    testing::SampleWithDocuments sample(repository::Engine::SQLite);
    const com::Ptr<Application> app = com::makeObject<Application>();
    ObjectPtr root = call(ObjectPtr(&sample.project()), "GetRootPackage").toObject();
    ObjectPtr fromRoot = app->getPackageFromIPackage(root);
    EXPECT_TRUE(fromRoot == object(root, "InternalPackage"));
    ObjectPtr package = call(ObjectPtr(&sample.project()), "GetPackage", sample.model().main().packages.value(QStringLiteral("Documents"))).toObject();
    ASSERT_TRUE(package);
    EXPECT_TRUE(app->getPackageFromIPackage(package) == package);
    ObjectPtr none;
    EXPECT_FALSE(app->getPackageFromIPackage(none));
    ObjectPtr other(sample.document(QStringLiteral("Core Requirements")));
    EXPECT_FALSE(app->getPackageFromIPackage(other));
}

}  // namespace
}  // namespace vlwebdoc
