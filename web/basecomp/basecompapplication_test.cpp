// Baselines of the sample project through the component's entry object, on both engines: the
// files of each kind of baseline, the project-wide files reused or refused, the element
// found by GUID, key or name, the refused labels and locations, the nested failure messages
// (texts "R<id>"), every XML file through xmllint, and the create-project program started.
#include "basecomp/baselinemark.h"
#include "testing/basecompfixture.h"

#include "com/callermistakes.h"

#include "repository/database/database.h"
#include "repository/model/project.h"
#include "repository/testing/printers.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>
#include <QThread>

#include <unistd.h>

#include <gmock/gmock.h>

namespace basecomp {
namespace {

using namespace testing;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;

// Element type numbers as the request takes them; they decide which table the key, GUID or name is
// looked up in.
constexpr int32_t kDocument = 0, kView = 1, kPackage = 2, kProject = 3;
// Project-wide files expected with every option off; history, discussions and query definitions
// come on top of these only in some runs.
const QStringList kUnconditional = {"BaselineList.XML", "ExternalProjects.XML", "PackageList.XML", "Permissions.XML",
                                    "Project.XML", "ProjectStructure.XML", "ProjectUserGroups.XML"};

// Looks at the owner's permission bit instead of asking whether this process may write, so the
// answer is the same when the tests run as root.
bool writable(const QString& path) {
    return QFileInfo(path).permission(QFileDevice::WriteOwner);
}

// GoogleTest builds a new object for each test and engine, so each starts with its own sample
// project and its own baseline root.
class BaseCompApplicationTest : public ::testing::TestWithParam<repository::Engine> {
protected:
    // Gives a new object on each call. Tests that depend on what an object remembers of its
    // earlier baselines must keep one in a variable instead.
    com::Variant application() const { return create(QStringLiteral("VlBaseComp.BaseCompApplication")); }
    bool createBaseLine(const com::Variant& app, const com::Variant& request) const {
        return call(app, u"CreateBaseLine", {request}).toBool();
    }
    int32_t firstDocument() const { return fixture.sample().main().documents.value(QStringLiteral("Product Vision")); }
    int32_t package(const char* name) const { return fixture.sample().main().packages.value(QString::fromLatin1(name)); }
    // The tests do not predict the names of document copies, so they are read back from the folder
    // by their extension.
    QStringList docCopies(const QString& label) const {
        return QDir(fixture.folder(label)).entryList({QStringLiteral("*.doc")}, QDir::Files);
    }

    BaselineFixture fixture{GetParam()};
};

// Each round uses a label of its own, because a second copy of the same document in one folder is
// refused.
TEST_P(BaseCompApplicationTest, DocumentBaselineWritesTheProjectFilesTheElementFileAndOneCopyAllReadOnly) {
    for (const bool options : {false, true}) {
        const QString label = options ? QStringLiteral("With options") : QStringLiteral("Plain");
        com::Variant request = fixture.request(kDocument, label);
        let(request, u"ElementKey", com::Variant(firstDocument()));
        let(request, u"History", com::Variant(options));
        let(request, u"Discussion", com::Variant(options));
        EXPECT_TRUE(createBaseLine(application(), request));

        // The expected list is the seven project-wide files, the element's file named by its GUID,
        // and the copy; with options on, two more files join it.
        QStringList expected = kUnconditional;
        expected << fixture.guidOf("VLDOCUMENTS", firstDocument()) + QStringLiteral(".XML") << docCopies(label);
        if (options)
            expected << QStringLiteral("Discussions.XML") << QStringLiteral("ProjectHistory.XML");
        // The expected list takes its copies from the folder itself, so the comparison below would
        // also pass with none or several. This count pins it to one.
        EXPECT_EQ(docCopies(label).size(), 1);
        EXPECT_THAT(fixture.filesOf(label), UnorderedElementsAreArray(expected)) << label.toStdString();
        // Works in both directions: the baseline list has to stay writable, and each other file
        // has to be read-only.
        for (const QString& name : fixture.filesOf(label))
            EXPECT_EQ(writable(QDir(fixture.folder(label)).filePath(name)), name == QLatin1String("BaselineList.XML"))
                << name.toStdString();
    }
}

// The first half checks the defaults of a new record, the second that a successful baseline writes
// nothing back into the caller's record.
TEST_P(BaseCompApplicationTest, TheCallersRecordIsLeftAsItWasAndANewRecordIsEmpty) {
    const com::Variant fresh = create(QStringLiteral("VlBaseComp.DataDescriptor"));
    for (const char16_t* member : {u"History", u"Discussion", u"Traceability", u"CPT"})
        EXPECT_FALSE(get(fresh, member).toBool());
    for (const char16_t* member : {u"Label", u"Location", u"BaselineDesc", u"ElementGUID", u"ElementName", u"UserName",
                                   u"UserPassword", u"VLSFilePath"})
        EXPECT_EQ(get(fresh, member).toString(), QString());
    EXPECT_EQ(get(fresh, u"ElementKey").toLong(), 0);
    EXPECT_EQ(get(fresh, u"ElementType").toLong(), 0);
    // Object members start as Nothing, which differs from an empty string or a zero key.
    EXPECT_TRUE(get(fresh, u"VeltraProject").isNothing());
    EXPECT_TRUE(get(fresh, u"BaseCompProject").isNothing());

    com::Variant request = fixture.request(kDocument, QStringLiteral("Kept"));
    let(request, u"ElementKey", com::Variant(firstDocument()));
    // The blanks at both ends would reveal a trimmed password being stored back into the record.
    let(request, u"UserPassword", com::Variant(QStringLiteral(" pass word ")));
    ASSERT_TRUE(createBaseLine(application(), request));
    EXPECT_EQ(get(request, u"Location").toString(), fixture.root());
    // The element was given by key alone, so a GUID or name here could only have come from the
    // writer's own lookup.
    EXPECT_EQ(get(request, u"ElementGUID").toString(), QString());
    EXPECT_EQ(get(request, u"ElementName").toString(), QString());
    EXPECT_EQ(get(request, u"UserPassword").toString(), QStringLiteral(" pass word "));
    // The project was reached through the file path; the opened object must not appear in the
    // caller's record.
    EXPECT_TRUE(get(request, u"VeltraProject").isNothing());
}

// Three separate objects write into one folder. Documents and views accept project-wide files that
// another object left there; the package test that follows shows the kind that does not.
TEST_P(BaseCompApplicationTest, ALaterElementInTheSameFolderAddsOnlyItsOwnFiles) {
    const QString label = QStringLiteral("Shared");
    com::Variant request = fixture.request(kDocument, label);
    let(request, u"ElementKey", com::Variant(firstDocument()));
    ASSERT_TRUE(createBaseLine(application(), request));
    const QStringList before = fixture.filesOf(label);

    const int32_t other = fixture.sample().main().documents.value(QStringLiteral("Core Requirements"));
    com::Variant second = fixture.request(kDocument, label);
    let(second, u"ElementKey", com::Variant(other));
    EXPECT_TRUE(createBaseLine(application(), second));
    const int32_t view = fixture.sample().main().viewKeys.front();
    com::Variant third = fixture.request(kView, label);
    let(third, u"ElementKey", com::Variant(view));
    EXPECT_TRUE(createBaseLine(application(), third));

    // Taking away the names present before leaves just what the second and third baselines added.
    QStringList added = fixture.filesOf(label);
    for (const QString& name : before)
        added.removeOne(name);
    QStringList newCopies = docCopies(label);
    for (const QString& name : before)
        newCopies.removeOne(name);
    // One new copy, from the second document; the view brings none. It must hold before front() is
    // used below.
    ASSERT_EQ(newCopies.size(), 1);
    // The view is the first element that is not a document: it adds the query definitions.
    EXPECT_THAT(added, UnorderedElementsAreArray({QStringLiteral("QueryDefs.XML"), fixture.guidOf("VLDOCUMENTS", other) + QStringLiteral(".XML"),
                                                  fixture.guidOf("VLVIEWS", view) + QStringLiteral(".XML"), newCopies.front()}));
}

// A package baseline accepts existing project-wide files only if the same object wrote them in
// that same folder, so the test needs two objects and two folders.
TEST_P(BaseCompApplicationTest, PackageBaselineOverProjectFilesIsRefusedUnlessThisObjectWroteThemThere) {
    // Another object's baseline holds the project-wide files.
    com::Variant foreign = fixture.request(kDocument, QStringLiteral("Foreign"));
    let(foreign, u"ElementKey", com::Variant(firstDocument()));
    ASSERT_TRUE(createBaseLine(application(), foreign));
    const QString packageFile = fixture.guidOf("VLPACKAGES", package("Features")) + QStringLiteral(".XML");
    // Kept for the whole test, since the outcome depends on what this one object has written so
    // far. It had no part in the first folder.
    const com::Variant writer = application();
    // Returns the failure instead of letting it escape; a number of 0 means the baseline
    // succeeded.
    const auto packageBaseline = [&](const QString& label) {
        com::Variant request = fixture.request(kPackage, label);
        let(request, u"ElementName", com::Variant(QStringLiteral("features")));
        return failureOf([&] { createBaseLine(writer, request); });
    };

    const Failure refused = packageBaseline(QStringLiteral("Foreign"));
    // The literal does not fit a signed int, so it is unsigned and the cast gives the negative
    // value -2147221504 that the error number carries.
    EXPECT_EQ(refused.number, int32_t(0x80040000));
    EXPECT_EQ(refused.source, QStringLiteral("VlBaseComp.BaseCompApplication.CreateBaseLine_"));
    // The lines run from the general message to the specific one. In this file the second is R1400
    // when the element cannot be settled, and R1500 when the folder, label or existing files are
    // refused.
    EXPECT_THAT(refused.lines(), ElementsAre(u"R800", u"R1500", u"R2004"));
    // The refusal has to come before the package's own file is written.
    EXPECT_FALSE(QFileInfo::exists(QDir(fixture.folder(QStringLiteral("Foreign"))).filePath(packageFile)));

    // The same object now writes the project-wide files itself, after which the package request
    // that was refused before succeeds in this folder.
    com::Variant document = fixture.request(kDocument, QStringLiteral("Own"));
    let(document, u"ElementKey", com::Variant(firstDocument()));
    ASSERT_TRUE(createBaseLine(writer, document));
    EXPECT_EQ(packageBaseline(QStringLiteral("Own")).number, 0);
    EXPECT_TRUE(QFileInfo::exists(QDir(fixture.folder(QStringLiteral("Own"))).filePath(packageFile)));
    // The structure this object wrote was in another folder.
    EXPECT_THAT(packageBaseline(QStringLiteral("Foreign")).lines(), ElementsAre(u"R800", u"R1500", u"R2004"));
}

// The folder holds a history file but no other project-wide file, so the package baseline must go
// ahead and leave that file as it is.
TEST_P(BaseCompApplicationTest, AnExistingHistoryFileIsNeverAReasonToRefuse) {
    const QString label = QStringLiteral("History");
    QDir().mkpath(fixture.folder(label));
    QFile history(QDir(fixture.folder(label)).filePath(QStringLiteral("ProjectHistory.XML")));
    ASSERT_TRUE(history.open(QIODevice::WriteOnly));
    // A stub that no real history export would produce, so a rewritten file shows up in the
    // comparison at the end.
    history.write("<?xml version=\"1.0\"?><PROJECT/>");
    // Closing flushes the buffered bytes to disk; the baseline must find the complete file.
    history.close();
    com::Variant request = fixture.request(kPackage, label);
    let(request, u"ElementKey", com::Variant(package("Features")));
    let(request, u"History", com::Variant(true));
    EXPECT_TRUE(createBaseLine(application(), request));
    QFile kept(history.fileName());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // Compared byte by byte: with history requested, the existing file is still kept and neither
    // replaced nor extended.
    EXPECT_EQ(kept.readAll(), QByteArray("<?xml version=\"1.0\"?><PROJECT/>"));
}

TEST_P(BaseCompApplicationTest, ProjectBaselineWritesEveryPackageAndEachXmlFilePassesXmllint) {
    const QString label = QStringLiteral("Whole");
    com::Variant request = fixture.request(kProject, label);
    let(request, u"Traceability", com::Variant(true));
    let(request, u"History", com::Variant(true));
    let(request, u"Discussion", com::Variant(true));
    EXPECT_TRUE(createBaseLine(application(), request));
    const QStringList files = fixture.filesOf(label);
    // The packages come from the database and not from the sample's name map, so the check covers
    // each row that belongs to the project.
    const repository::ResultSet rows = fixture.sample().mainDatabase().run(
        QStringLiteral("SELECT VLGUID FROM VLPACKAGES WHERE PROJECTID = ?"), {fixture.sample().main().project.projectKey});
    QStringList packageGuids;
    for (qsizetype i = 0; i < rows.rowCount(); ++i)
        packageGuids << rows.at(i, 0).toString();
    // Guards the loop below, which would pass without checking anything if the query returned no
    // rows.
    ASSERT_GT(packageGuids.size(), 5);
    for (const QString& guid : packageGuids)
        EXPECT_TRUE(files.contains(guid + QStringLiteral(".XML"))) << guid.toStdString();
    EXPECT_TRUE(files.contains(QStringLiteral("QueryDefs.XML")));
    // One copy for each document of the sample project, no more and no fewer.
    EXPECT_EQ(docCopies(label).size(), fixture.sample().main().documents.size());

    QStringList xml = QDir(fixture.folder(label)).entryList({QStringLiteral("*.XML")}, QDir::Files);
    ASSERT_FALSE(xml.isEmpty());
    // entryList returns bare file names, while xmllint runs in the test's working directory and
    // needs full paths.
    for (QString& name : xml)
        name = QDir(fixture.folder(label)).filePath(name);
    // One process parses all the files; --noout drops the output, and the exit code is nonzero as
    // soon as one file is not well formed.
    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"), QStringList{QStringLiteral("--noout")} + xml);
    // Also false when the program could not be started, so xmllint has to be on the path of the
    // machine that runs the tests.
    ASSERT_TRUE(xmllint.waitForFinished(60000));
    EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAllStandardError().toStdString();
}

// The second request is for a view because repeating the document would be refused for its copy,
// whatever the location looks like.
TEST_P(BaseCompApplicationTest, LocationWithOrWithoutATrailingSeparatorGivesTheSameFolder) {
    const int32_t view = fixture.sample().main().viewKeys.front();
    com::Variant first = fixture.request(kDocument, QStringLiteral("Same"));
    let(first, u"ElementKey", com::Variant(firstDocument()));
    EXPECT_TRUE(createBaseLine(application(), first));
    com::Variant second = fixture.request(kView, QStringLiteral("Same"));
    let(second, u"Location", com::Variant(fixture.root() + u'/'));
    let(second, u"ElementKey", com::Variant(view));
    EXPECT_TRUE(createBaseLine(application(), second));
    // A single directory under the root proves that both spellings of the location led to the same
    // place.
    EXPECT_EQ(QDir(fixture.root()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{QStringLiteral("Same")});
    for (const QString& element : {fixture.guidOf("VLDOCUMENTS", firstDocument()), fixture.guidOf("VLVIEWS", view)})
        EXPECT_TRUE(fixture.filesOf(QStringLiteral("Same")).contains(element + QStringLiteral(".XML")));
}

// All the successful cases must lead to the same package, which is shown by the file named after
// its GUID.
TEST_P(BaseCompApplicationTest, ElementsAreFoundByGuidExactlyByNameInAnyCaseAndByKey) {
    const int32_t features = package("Features");
    const QString guid = fixture.guidOf("VLPACKAGES", features);
    struct Case {
        const char16_t* member;
        com::Variant value;
        bool found;
    };
    // The lower-case GUID is expected to match only if the stored one has no capitals, for example
    // when it consists of digits alone; otherwise the exact comparison must miss it.
    const Case cases[] = {
        {u"ElementGUID", com::Variant(guid), true},
        {u"ElementGUID", com::Variant(guid.toLower()), guid == guid.toLower()},
        {u"ElementName", com::Variant(QStringLiteral("FEATURES")), true},
        {u"ElementName", com::Variant(QStringLiteral("No such package")), false},
        {u"ElementKey", com::Variant(features), true},
    };
    // Numbers the folders from "Find 1" to "Find 5". Each case has a new object, which would be
    // refused a package baseline over another object's project files.
    int run = 0;
    for (const Case& c : cases) {
        com::Variant request = fixture.request(kPackage, QStringLiteral("Find %1").arg(++run));
        let(request, c.member, c.value);
        const Failure failure = failureOf([&] { createBaseLine(application(), request); });
        if (c.found) {
            EXPECT_EQ(failure.number, 0) << failure.description.toStdString();
            EXPECT_TRUE(QFileInfo::exists(QDir(fixture.folder(QStringLiteral("Find %1").arg(run))).filePath(guid + ".XML")));
        } else {
            // A GUID or name that matches nothing ends in R2003, unlike the request below that
            // names no element at all and ends in R1200.
            EXPECT_THAT(failure.lines(), ElementsAre(u"R800", u"R1400", u"R2003")) << run;
        }
    }
    // No key, GUID or name is set here, so there is nothing to search for.
    com::Variant nothing = fixture.request(kPackage, QStringLiteral("Nothing"));
    EXPECT_THAT(failureOf([&] { createBaseLine(application(), nothing); }).lines(), ElementsAre(u"R800", u"R1400", u"R1200"));
}

// The sample's second view has a type that cannot be baselined; the first one is used wherever a
// view has to succeed.
TEST_P(BaseCompApplicationTest, AViewOfAnotherTypeFailsBeforeAnyFolderExists) {
    com::Variant request = fixture.request(kView, QStringLiteral("Matrix"));
    let(request, u"ElementKey", com::Variant(fixture.sample().main().viewKeys.at(1)));
    EXPECT_THAT(failureOf([&] { createBaseLine(application(), request); }).lines(), ElementsAre(u"R800", u"R1400", u"R1300"));
    // The element is checked before the output folder is made, so a refused view leaves no empty
    // folder behind.
    EXPECT_FALSE(QFileInfo::exists(fixture.folder(QStringLiteral("Matrix"))));
}

// The second run uses a new object on the same label, so the refusal rests on the copy found in
// the folder and not on anything remembered.
TEST_P(BaseCompApplicationTest, ASecondCopyOfADocumentIsRefusedWithFourLines) {
    const QString label = QStringLiteral("Twice");
    com::Variant request = fixture.request(kDocument, label);
    let(request, u"ElementKey", com::Variant(firstDocument()));
    ASSERT_TRUE(createBaseLine(application(), request));
    const Failure failure = failureOf([&] { createBaseLine(application(), request); });
    // Has to stop the test here on a mismatch, as the comparison below relies on the first three
    // lines. The fourth is counted but its text is left open.
    ASSERT_EQ(failure.lines().size(), 4) << failure.description.toStdString();
    EXPECT_EQ(failure.lines().mid(0, 3), QStringList({"R800", "R1800", "R1800"}));
    EXPECT_EQ(failure.number, int32_t(0x80040000));
    EXPECT_EQ(failure.source, QStringLiteral("VlBaseComp.BaseCompApplication.CreateBaseLine_"));
    // Refused before it wrote anything, the run leaves the baseline whole.
    EXPECT_EQ(baselineState(fixture.folder(label)), BaselineState::Complete);
}

TEST_P(BaseCompApplicationTest, LabelsAndLocationsThatLeaveTheRootAreRefusedAndWriteNothing) {
    // An existing, empty directory, so that case can fail only for lying outside the root and not
    // for being missing.
    QTemporaryDir outside;
    struct Case {
        QString label;
        QString location;
    };
    // The first three vary the label: a parent step with a backslash, an absolute path, and a
    // separator inside. The last has a good label but a foreign location.
    const Case cases[] = {
        {QStringLiteral("..\\x"), fixture.root()},
        {QStringLiteral("/abs"), fixture.root()},
        {QStringLiteral("a/b"), fixture.root()},
        {QStringLiteral("Fine"), outside.path()},
    };
    for (const Case& c : cases) {
        com::Variant request = fixture.request(kDocument, c.label);
        let(request, u"Location", com::Variant(c.location));
        // A valid element, so that the label or the location is the only thing left to refuse.
        let(request, u"ElementKey", com::Variant(firstDocument()));
        const Failure failure = failureOf([&] { createBaseLine(application(), request); });
        ASSERT_EQ(failure.lines().size(), 3) << c.label.toStdString();
        EXPECT_EQ(failure.lines().mid(0, 2), QStringList({"R800", "R1500"}));
        // The prefix admits R2100 to R2109, so the cases may differ in their last digit.
        EXPECT_TRUE(failure.lines().at(2).startsWith(QStringLiteral("R210"))) << failure.lines().at(2).toStdString();
    }
    // Hidden entries are included, so a leftover dot file or temporary folder would fail the check
    // too.
    EXPECT_TRUE(QDir(fixture.root()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    EXPECT_TRUE(QDir(outside.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    // Joining paths can let an absolute second part replace the first, which would put this
    // baseline at the top of the file system.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/abs")));
}

// The record is created directly because the fixture's request would already carry a project path.
TEST_P(BaseCompApplicationTest, ARequestWithoutProjectOrRecordFailsBeforeAnythingIsWritten) {
    com::Variant request = create(QStringLiteral("VlBaseComp.DataDescriptor"));
    let(request, u"Label", com::Variant(QStringLiteral("None")));
    let(request, u"Location", com::Variant(fixture.root()));
    const Failure failure = failureOf([&] { createBaseLine(application(), request); });
    // Failing to get a project is reported under its own source and with its own two lines,
    // without the R800 that opens the other failures.
    EXPECT_EQ(failure.source, QStringLiteral("VlBaseComp.BaseCompApplication.GetProject"));
    EXPECT_THAT(failure.lines(), ElementsAre(u"R1000", u"R900"));
    // Nothing in place of the record gives the object-required error, not a nested message.
    EXPECT_EQ(failureOf([&] { call(application(), u"CreateBaseLine", {com::Variant::nothing()}); }).number,
              com::kErrObjectRequired);
    EXPECT_TRUE(QDir(fixture.root()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));
}

// The file path is emptied in both halves, so the project can come only from the object that was
// handed over.
TEST_P(BaseCompApplicationTest, AnOpenProjectOrAProjectWrapperServesAsTheRequestsProject) {
    const com::Ptr<repository::Project> open = fixture.sample().open();
    com::Variant request = fixture.request(kView, QStringLiteral("Open"));
    let(request, u"VLSFilePath", com::Variant(QString()));
    set(request, u"VeltraProject", com::Variant(com::Ptr<com::Dispatchable>(open)));
    let(request, u"ElementKey", com::Variant(fixture.sample().main().viewKeys.front()));
    EXPECT_TRUE(createBaseLine(application(), request));
    // The caller's project must still be open after the baseline; the writer may use it but not
    // close it.
    EXPECT_TRUE(open->isOpenedExclusive());
    // Closed by the test, its owner, before the wrapper below opens the sample's main project by
    // path.
    open->closeProject();

    const com::Variant ylx = create(QStringLiteral("VlBaseComp.BaseCompYLX"));
    const com::Variant wrapper = call(ylx, u"OpenProject", {com::Variant(fixture.sample().mainPath()),
                                                           com::Variant(QStringLiteral("admin")), com::Variant(QString())});
    com::Variant wrapped = fixture.request(kView, QStringLiteral("Wrapped"));
    let(wrapped, u"VLSFilePath", com::Variant(QString()));
    set(wrapped, u"BaseCompProject", wrapper);
    let(wrapped, u"ElementKey", com::Variant(fixture.sample().main().viewKeys.front()));
    EXPECT_TRUE(createBaseLine(application(), wrapped));
    EXPECT_TRUE(QFileInfo::exists(QDir(fixture.folder(QStringLiteral("Wrapped"))).filePath(QStringLiteral("Project.XML"))));
    // The wrong assignment below is deliberate; the scope excuses mistakes on this member, and the
    // count at the end shows that exactly one was made.
    com::ProbingScope probing(QStringLiteral("BaseCompProject"), com::ProbingScope::Excused::AnyMistake);
    // An object of another class is turned away when it is assigned, before any baseline is asked
    // for.
    EXPECT_EQ(failureOf([&] { set(wrapped, u"BaseCompProject", create(QStringLiteral("VlBaseComp.Document"))); }).number,
              com::kErrTypeMismatch);
    EXPECT_EQ(probing.excused(), 1);
}

// The second round repeats the request with a new object and folder, and would fail if the first
// left the related projects unable to be opened again.
TEST_P(BaseCompApplicationTest, CrossProjectTracesOpenTheRelatedProjectsFirst) {
    for (const char* label : {"CPT", "CPT again"}) {
        com::Variant request = fixture.request(kView, QString::fromLatin1(label));
        let(request, u"CPT", com::Variant(true));
        let(request, u"ElementKey", com::Variant(fixture.sample().main().viewKeys.front()));
        EXPECT_TRUE(createBaseLine(application(), request)) << label;
    }
}

TEST_P(BaseCompApplicationTest, TheOpenDatabaseIsReusedForItsProjectAndReplacedForAnother) {
    // One object serves both requests, so it still has the main project behind it when the
    // partner's path arrives.
    const com::Variant writer = application();
    com::Variant main = fixture.request(kView, QStringLiteral("Main"));
    let(main, u"ElementKey", com::Variant(fixture.sample().main().viewKeys.front()));
    ASSERT_TRUE(createBaseLine(writer, main));
    com::Variant partner = fixture.request(kPackage, QStringLiteral("Partner"));
    let(partner, u"VLSFilePath", com::Variant(fixture.sample().partnerPath()));
    let(partner, u"ElementKey", com::Variant(fixture.sample().partner().project.rootPackageKey));
    ASSERT_TRUE(createBaseLine(writer, partner));
    // Read straight from the partner's database, independently of what the writer exported.
    const QString partnerGuid = fixture.sample()
                                    .partnerDatabase()
                                    .scalar(QStringLiteral("SELECT VLGUID FROM VLPROJECTS WHERE ID = ?"),
                                            {fixture.sample().partner().project.projectKey})
                                    .toString();
    QFile project(QDir(fixture.folder(QStringLiteral("Partner"))).filePath(QStringLiteral("Project.XML")));
    ASSERT_TRUE(project.open(QIODevice::ReadOnly));
    // A writer that stayed on the first database would have put the main project's GUID in this
    // file.
    EXPECT_TRUE(QString::fromUtf8(project.readAll()).contains(partnerGuid));
}

// Runs each parameterised test once per engine, with the engine's label as the suffix of the test
// name.
INSTANTIATE_TEST_SUITE_P(, BaseCompApplicationTest, ::testing::Values(repository::Engine::SQLite, repository::Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

// The program beside the component starts; in a session without a display it says so on the
// standard error it shares with this test, and ends.
TEST(CreateProjectFromBaseLine, StartsTheProgramAndAnswersFalse) {
    registerComponents();
    QTemporaryFile said;
    ASSERT_TRUE(said.open());
    // Keeps the real standard error under another descriptor, so it can be put back at the end.
    const int savedError = ::dup(STDERR_FILENO);
    // The redirection is made on the descriptor itself, because a started program inherits
    // descriptor 2 and not this process's stream objects.
    ASSERT_GE(::dup2(said.handle(), STDERR_FILENO), 0);
    // Removes the variables that could give the program a display and remembers their values; the
    // child receives the environment as it is at its start.
    QHash<QByteArray, QByteArray> display;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        display.insert(variable, qgetenv(variable));
        qunsetenv(variable);
    }
    // Comes back without waiting for the program, so the message may not have been written yet.
    const bool answer = call(create(QStringLiteral("VlBaseComp.BaseCompApplication")), u"CreateProjectFromBaseLine").toBool();
    // Restored right after the start for the tests that follow. A variable that was empty stays
    // unset, as qgetenv answers the same for both.
    for (auto it = display.cbegin(); it != display.cend(); ++it)
        if (!it.value().isEmpty())
            qputenv(it.key().constData(), it.value());
    QByteArray text;
    // Up to 30 seconds in steps of 20 milliseconds; the loop ends early once the message is there.
    QDeadlineTimer deadline(30000);
    while (!text.contains("VlCreateProjFromBL: this program shows windows") && !deadline.hasExpired()) {
        QThread::msleep(20);
        // A separate open has its own file position. Reading through the temporary file's handle
        // would move the position that the program's output shares.
        QFile reread(said.fileName());
        if (reread.open(QIODevice::ReadOnly))
            text = reread.readAll();
    }
    ::dup2(savedError, STDERR_FILENO);
    ::close(savedError);
    // False is the answer even when the start succeeded, so only the captured message shows that
    // the program ran.
    EXPECT_FALSE(answer);
    EXPECT_TRUE(text.contains("VlCreateProjFromBL: this program shows windows")) << text.toStdString();
}

}  // namespace
}  // namespace basecomp
