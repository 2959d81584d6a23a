// Publishing the sample's documents on both engines: the page and its
// version file checked by xmllint, the version check, error chains, a failure
// at each step leaving the destination as it was, bad input, a requirement's
// HTML text with its pictures, and two publications at once.

#include "application.h"
#include "errorids.h"
#include "publishingutilities.h"
#include "requirementhtml.h"
#include "testing/childrun.h"
#include "testing/officesuite.h"
#include "testing/webdocfixture.h"
#include "versionfile.h"
#include "webdocsettings.h"
#include "workfolder.h"

#include "com/activation.h"
#include "office/wordenvironment.h"
#include "repository/model/requirement.h"
#include "repository/model/resource.h"
#include "repository/generalservices/faultplan.h"
#include "repository/testing/printers.h"
#include "win/registry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

#include <gmock/gmock.h>

#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

namespace vlwebdoc {
namespace {

using ::testing::HasSubstr;

const QString kBaseUrl = QStringLiteral("http://web.example/Dunmore/Servlet/ReqProperties");

QStringList listing(const QString& folder) {
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << it.next().mid(folder.size());
    entries.sort();
    return entries;
}

QString readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

int xmllint(const QStringList& arguments) {
    QProcess p;
    p.start(QStringLiteral("xmllint"), arguments);
    if (!p.waitForFinished(60000))
        return -1;
    return p.exitCode();
}

class PublishingTest : public ::testing::TestWithParam<repository::Engine> {
protected:
    void SetUp() override {
        ASSERT_TRUE(testing::registerComponents());
        office::resetWordEnvironment();
        repository::FaultPlan::current().clear();
        folders.setDocumentStore(sample.folder());
        app = com::makeObject<Application>();
    }
    void TearDown() override {
        office::resetWordEnvironment();
        repository::FaultPlan::current().clear();
    }
    ObjectPtr core() const { return ObjectPtr(sample.document(QStringLiteral("Core Requirements"))); }
    void publish() { app->generateHTMLDoc(core(), sample.folder(), folders.publish(), kBaseUrl); }
    com::Error publishFailure() {
        try {
            publish();
        } catch (const com::Error& e) {
            return e;
        }
        ADD_FAILURE() << "publishing did not fail";
        return com::Error(0);
    }

    testing::ServiceFolders folders;
    testing::SampleWithDocuments sample{GetParam()};
    com::Ptr<Application> app;
};

TEST_P(PublishingTest, ThePageLinksEveryRequirementAndItsVersionFileMatches) {
    EXPECT_TRUE(app->isHTMLDocUpdateRequired(folders.publish(), core()));
    publish();
    const QString page = folders.publish() + QStringLiteral("/core.html");
    const QString version = folders.publish() + QStringLiteral("/core.srs.ver.xml");
    ASSERT_TRUE(QFile::exists(page));
    ASSERT_TRUE(QFile::exists(version));
    EXPECT_TRUE(QFile::exists(folders.publish() + QStringLiteral("/core.srs")));
    EXPECT_EQ(xmllint({QStringLiteral("--html"), QStringLiteral("--noout"), page}), 0);
    EXPECT_EQ(xmllint({QStringLiteral("--noout"), version}), 0);
    const QString html = readAll(page);
    const int32_t count = get(sample.requirementsOf(QStringLiteral("Core Requirements")), "Count").toLong();
    ASSERT_GT(count, 0);
    // The version file lists the requirements whose document text is not current.
    const int32_t pending = get(VersionFile::documentRequirements(core(), false), "Count").toLong();
    EXPECT_EQ(html.count(QStringLiteral("target=\"ContentFrame\"")) + html.count(QStringLiteral("TARGET=\"ContentFrame\"")), count);
    EXPECT_THAT(html.toStdString(), HasSubstr("javascript:window.location.href='http://web.example/Dunmore/Servlet/ReqProperties?BookMark=REQ"));
    const QString xml = readAll(version);
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<dunmore><document><version>")));
    EXPECT_EQ(xml.count(QStringLiteral("<req ")), pending);
    EXPECT_FALSE(app->isHTMLDocUpdateRequired(folders.publish() + u'/', core()));
    // The second requirement's pictures, in the page's picture folder.
    EXPECT_THAT(html.toStdString(), HasSubstr("<img src=\"core_files/image001.gif\"><img src=\"core_files/image002.png\">"));
    EXPECT_TRUE(QFile::exists(folders.publish() + QStringLiteral("/core_files/image001.gif")));
    EXPECT_EQ(listing(folders.publish()).filter(QStringLiteral(".publishing-")).size(), 0);
    EXPECT_FALSE(app->state().m_oWord);
    // A version file that differs, or is damaged, asks for a new page.
    QFile::remove(version);
    EXPECT_TRUE(app->isHTMLDocUpdateRequired(folders.publish(), core()));
    QFile f(version);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(xml.toUtf8().replace("versiondatetime>", "versiondatetime> x"));
    f.close();
    EXPECT_TRUE(app->isHTMLDocUpdateRequired(folders.publish(), core()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("<dunmore><document>");
    f.close();
    EXPECT_TRUE(app->isHTMLDocUpdateRequired(folders.publish(), core()));
}

TEST_P(PublishingTest, AnUnknownWordVersionFailsWithTheWholeChain) {
    office::wordEnvironment().version = QStringLiteral("15.0");
    const com::Error e = publishFailure();
    EXPECT_EQ(e.number(), com::objectError(kErrPublishing));
    EXPECT_EQ(e.source(), QStringLiteral("VlWebDoc.Application.GenerateHTMLDoc"));
    const QStringList parts = e.description().split(QStringLiteral("\r\n<br>"));
    ASSERT_EQ(parts.size(), 4) << e.description().toStdString();
    EXPECT_EQ(parts[0], QStringLiteral("The document could not be published."));
    EXPECT_EQ(parts[1], QStringLiteral("The HTML document could not be made."));
    EXPECT_EQ(parts[2], QStringLiteral("The word processor's version is not supported."));
    EXPECT_EQ(parts[3], QStringLiteral("15.0"));
    EXPECT_THAT(readAll(folders.trace()).toStdString(), HasSubstr("Actual Word ver =15.0"));
}

TEST_P(PublishingTest, AFailureAtAnyStepLeavesTheDestinationAsItWas) {
    publish();  // an earlier page stays as it was
    const QStringList before = listing(folders.publish());
    const QString page = readAll(folders.publish() + QStringLiteral("/core.html"));
    struct Step {
        const char* what;
        std::function<void()> inject;
        int32_t id;
    };
    const std::vector<Step> steps = {
        {"word refused", [] { office::wordEnvironment().refuseCreation = true; }, kErrWordNotStarted},
        {"secured service refused", [] { repository::FaultPlan::current().refuseCreation(QStringLiteral("VlGeneralServices.Restricted")); },
         kErrNoRestrictedService},
        {"unsecure fails", [] { repository::FaultPlan::current().setUnSecureFails(true); }, kErrUnsecure},
        {"open fails", [] { office::wordEnvironment().faults[QStringLiteral("Documents.Open")] = {1, 5174, QStringLiteral("gone")}; },
         kErrPublishing},
        {"save fails", [] { office::wordEnvironment().faults[QStringLiteral("Document.SaveAs")] = {1, 5153, QStringLiteral("disk")}; },
         kErrPublishing},
        {"no HTML converter",
         [] {
             office::wordEnvironment().version = QStringLiteral("8.0");
             office::wordEnvironment().fileConverters.clear();
         },
         kErrPublishing},
    };
    for (const Step& step : steps) {
        office::resetWordEnvironment();
        repository::FaultPlan::current().clear();
        step.inject();
        const com::Error e = publishFailure();
        EXPECT_EQ(e.number(), com::objectError(step.id)) << step.what << ": " << e.description().toStdString();
        EXPECT_EQ(listing(folders.publish()), before) << step.what;
        EXPECT_EQ(readAll(folders.publish() + QStringLiteral("/core.html")), page) << step.what;
        EXPECT_FALSE(app->state().m_oWord) << step.what;
    }
}

TEST_P(PublishingTest, BadInputIsRefusedBeforeAnythingIsWritten) {
    QTemporaryDir outside;
    const QString link = folders.publish() + QStringLiteral("/out");
    ASSERT_TRUE(QFile::link(outside.path(), link));
    const QStringList before = listing(folders.publish());
    for (const auto& [dest, url] : {std::pair{outside.path(), kBaseUrl}, std::pair{folders.publish() + QStringLiteral("/../pages"), kBaseUrl},
                                    std::pair{link, kBaseUrl}, std::pair{folders.publish(), QStringLiteral("javascript:alert(1)")},
                                    std::pair{folders.publish(), QStringLiteral(" JavaScript:alert(1)")},
                                    std::pair{folders.publish(), QStringLiteral("java\tscript:alert(1)")},
                                    std::pair{folders.publish(), QStringLiteral("data:text/html,x")}}) {
        try {
            app->generateHTMLDoc(core(), sample.folder(), dest, url);
            ADD_FAILURE() << dest.toStdString() << " " << url.toStdString();
        } catch (const com::Error& e) {
            EXPECT_EQ(e.number(), com::objectError(kErrPublishing));
        }
        EXPECT_EQ(listing(folders.publish()), before);
        EXPECT_TRUE(QDir(outside.path()).isEmpty());
    }
}

// The web tier's address as it gives it: relative to the page, or holding
// characters the link's escaping keeps inside its script string.
TEST_P(PublishingTest, RelativeAndOddBaseAddressesArePublishedInsideTheirString) {
    const QString page = folders.publish() + QStringLiteral("/core.html");
    struct Case {
        QString url;
        const char* link;
    };
    for (const Case& c : {Case{QStringLiteral("ReqTabbedProp_Page.jsp"), "javascript:window.location.href='ReqTabbedProp_Page.jsp?BookMark=REQ"},
                          Case{QStringLiteral("../req/Page.jsp"), "javascript:window.location.href='../req/Page.jsp?BookMark=REQ"},
                          Case{QStringLiteral("http://x/'+alert(1)+'"), "javascript:window.location.href='http://x/\\x27+alert(1)+\\x27?BookMark=REQ"},
                          Case{QStringLiteral("http://x/\"><script>"),
                               "javascript:window.location.href='http://x/\\x22\\x3E\\x3Cscript\\x3E?BookMark=REQ"}}) {
        QFile::remove(folders.publish() + QStringLiteral("/core.srs.ver.xml"));
        app->generateHTMLDoc(core(), sample.folder(), folders.publish(), c.url);
        const QString html = readAll(page);
        EXPECT_THAT(html.toStdString(), HasSubstr(c.link)) << c.url.toStdString();
        EXPECT_THAT(html.toStdString(), ::testing::Not(HasSubstr("<script>"))) << c.url.toStdString();
        EXPECT_EQ(xmllint({QStringLiteral("--html"), QStringLiteral("--noout"), page}), 0) << c.url.toStdString();
    }
}

// Work folders of publications that ended without cleaning up (a process
// killed part-way) go with the next publication; one in use stays.
TEST_P(PublishingTest, WorkFoldersOfKilledPublicationsAreRemovedByTheNext) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const WorkFolder held(folders.publish(), QStringLiteral("publishing"));
        const char mark = held.isValid() ? '1' : '0';
        [[maybe_unused]] const auto written = ::write(ready[1], &mark, 1);
        ::pause();
        ::_exit(0);
    }
    char mark = 0;
    ASSERT_EQ(::read(ready[0], &mark, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_EQ(mark, '1');
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // One never marked, made long ago; one just made; one in use by this process.
    const QString unmarked = folders.publish() + QStringLiteral("/.work-abcdef");
    const QString fresh = folders.publish() + QStringLiteral("/.work-ghijkl");
    ASSERT_TRUE(QDir().mkdir(unmarked));
    ASSERT_TRUE(QDir().mkdir(fresh));
    const struct timeval old[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimes(QFile::encodeName(unmarked).constData(), old), 0);
    const WorkFolder inUse(folders.publish(), QStringLiteral("work"));
    ASSERT_TRUE(inUse.isValid());
    const auto workFolders = [&] {
        return QDir(folders.publish()).entryList({QStringLiteral(".work-*"), QStringLiteral(".publishing-*")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    ASSERT_EQ(workFolders().size(), 4);
    publish();
    EXPECT_THAT(workFolders(), ::testing::UnorderedElementsAre(QStringLiteral(".work-ghijkl"), QFileInfo(inUse.path()).fileName()));
}

// Publications in a second process killed part way: stopped at calls to the
// word processor spread over the making of the page (its private folder then
// holds the work) and at moments through the run. The next publication
// removes every hidden entry they left (their private folders, the entries
// they replaced) and the destination holds the whole page as an unbroken run
// leaves it.
TEST_P(PublishingTest, PublicationsKilledPartWayLeaveNothingTheNextDoesNotRemove) {
    constexpr int kCallPoints = 8;
    const QString version = folders.publish() + QStringLiteral("/core.srs.ver.xml");
    const auto arguments = [&](int stopAtCall) {
        return QStringList{QStringLiteral("publish"), sample.model().mainPath(),
                           QString::number(sample.model().main().documents.value(QStringLiteral("Core Requirements"))), sample.folder(),
                           folders.publish(), kBaseUrl, QString::number(stopAtCall)};
    };
    // The first publication also stores the pictured requirement's HTML; those that follow, measured and killed, do not.
    publish();
    const testing::ChildOutcome whole = testing::runChild(arguments(0));
    ASSERT_TRUE(whole.last.startsWith(QLatin1String("done"))) << whole.last.toStdString();
    const int calls = whole.last.section(u' ', 2, 2).toInt();
    ASSERT_GE(calls, kCallPoints);
    const QStringList published = listing(folders.publish());
    ASSERT_TRUE(published.filter(QRegularExpression(QStringLiteral("^/\\."))).isEmpty()) << published.join(u' ').toStdString();
    // A private folder not yet marked as its maker's waits its minute; nothing else stays.
    const auto leftHidden = [&] {
        QStringList left;
        for (const QFileInfo& entry : QDir(folders.publish()).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            if (entry.fileName().startsWith(u'.') && !(entry.isDir() && !QFileInfo::exists(entry.filePath() + QStringLiteral("/.owner"))))
                left << entry.fileName();
        return left;
    };
    // The destination's entries but such a waiting private folder and what it holds.
    const auto listingWithoutUnmarkedFolders = [&] {
        QStringList entries = listing(folders.publish());
        for (const QFileInfo& entry : QDir(folders.publish()).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
            if (entry.fileName().startsWith(u'.') && !QFileInfo::exists(entry.filePath() + QStringLiteral("/.owner"))) {
                const QString top = QLatin1Char('/') + entry.fileName();
                entries.removeIf([&](const QString& path) { return path == top || path.startsWith(top + QLatin1Char('/')); });
            }
        return entries;
    };
    struct KillPoint {
        int call, ms;
    };
    std::vector<KillPoint> points;
    for (int n = 1; n <= kCallPoints; ++n)
        points.push_back({n * calls / kCallPoints, 0});
    for (int percent = 10; percent <= 100; percent += 10)
        points.push_back({0, std::max(1, whole.processingMs * percent / 100)});
    int killed = 0, leftBehind = 0;
    for (const KillPoint& point : points) {
        SCOPED_TRACE(point.call ? "call " + std::to_string(point.call) : std::to_string(point.ms) + " ms");
        QFile::remove(version);
        const testing::ChildOutcome outcome = testing::runChild(arguments(point.call), point.ms);
        ASSERT_TRUE(outcome.last == QLatin1String("killed") || (!point.call && outcome.last.startsWith(QLatin1String("done"))))
            << outcome.last.toStdString();
        killed += outcome.last == QLatin1String("killed");
        leftBehind += !leftHidden().isEmpty();
        publish();
        EXPECT_THAT(leftHidden(), ::testing::IsEmpty());
        EXPECT_EQ(listingWithoutUnmarkedFolders(), published);
    }
    EXPECT_GE(killed, kCallPoints);
    EXPECT_GE(leftBehind, kCallPoints) << "a stop at a call fell outside a publication's work";
}

// A file name whose published names pass the file system's limit is refused
// before anything is written, naming the name that does not fit.
TEST_P(PublishingTest, ANameBeyondTheFileSystemsLimitIsRefusedNamingIt) {
    const QString longName(250, u'n');
    ASSERT_TRUE(QFile::copy(sample.documentPath(QStringLiteral("Core Requirements")), sample.folder() + u'/' + longName + QStringLiteral(".srs")));
    sample.model().mainDatabase().run(QStringLiteral("UPDATE VLDOCUMENTS SET FILENAME = ? WHERE NAME = ?"),
                                      {longName, QStringLiteral("Core Requirements")});
    const ObjectPtr doc = core();
    call(doc, "Revert", false);
    ASSERT_EQ(get(doc, "Filename").toString(), longName);
    const QStringList before = listing(folders.publish());
    try {
        app->generateHTMLDoc(doc, sample.folder(), folders.publish(), kBaseUrl);
        ADD_FAILURE() << "published";
    } catch (const com::Error& e) {
        EXPECT_EQ(e.number(), com::objectError(kErrPublishing));
        EXPECT_THAT(e.description().toStdString(), HasSubstr((longName + QStringLiteral(".srs.ver.xml is longer than")).toStdString()));
        EXPECT_THAT(e.description().toStdString(), ::testing::Not(HasSubstr("working folder")));
    }
    EXPECT_EQ(listing(folders.publish()), before);
}

// The requirement-HTML step on the sample's second requirement, whose text
// holds a GIF and a PNG picture: marked as holding non-text content, with
// three pictures of an earlier publication (one kept by its flag).
class RequirementHtmlTest : public PublishingTest {
protected:
    struct StoredResource {
        QString name;
        QString type;
        int32_t flags = 0;
        QString guid;
        QByteArray content;
        bool operator==(const StoredResource&) const = default;
    };

    void SetUp() override {
        PublishingTest::SetUp();
        const ObjectPtr reqs = sample.requirementsOf(QStringLiteral("Core Requirements"));
        call(reqs, "MoveFirst");
        call(reqs, "MoveNext");
        bookmark = get(call(reqs, "GetCurrentRequirement").toObject(), "Bookmark").toString();
        // Only this requirement of the document takes the step.
        for (call(reqs, "MoveFirst"); !get(reqs, "IsEOF").toBool(); call(reqs, "MoveNext")) {
            const ObjectPtr other = call(reqs, "GetCurrentRequirement").toObject();
            if (const int32_t flags = get(other, "TableFlag").toLong(); flags & 2) {
                let(other, "TableFlag", flags & ~2);
                call(other, "Save");
            }
        }
        markHoldingNonText();
        const com::Ptr<repository::Requirement> r = pictured();
        for (const auto& [name, flags] : {std::pair{"old1.gif", 0}, std::pair{"old2.gif", 1}, std::pair{"old3.jpg", 0}}) {
            const com::Ptr<repository::Resource> old = com::makeObject<repository::Resource>();
            old->initialize(QString::fromLatin1(name), QStringLiteral("image/gif"), com::Variant(r->key()), com::Variant(),
                            com::Variant(com::Ptr<repository::Project>(&sample.project())), flags);
            old->save();
        }
        before = resources();
        ASSERT_EQ(before.size(), 3u);
    }
    com::Ptr<repository::Requirement> pictured() {
        return sample.project().getRequirement(com::Variant(bookmark + u';' + QString::number(sample.document(QStringLiteral("Core Requirements"))->key())),
                                               7, 2);
    }
    // TableFlag 2 alone: the step runs at the next publication.
    void markHoldingNonText() {
        const com::Ptr<repository::Requirement> r = pictured();
        r->setTableFlag(2);
        r->save();
    }
    QString richText() {
        com::Variant none = com::Variant::missing();
        return pictured()->richText(none);
    }
    std::vector<StoredResource> resources() {
        std::vector<StoredResource> list;
        const com::Variant keys = sample.project().resourcesList(pictured()->key());
        if (PublishingUtilities::arraySize(keys) != 1)
            return list;
        const com::SafeArray array = keys.toArray();
        for (int32_t i = array.bounds(1).lower; i <= array.bounds(1).upper; ++i) {
            const com::Ptr<repository::Resource> r = sample.project().getResource(array.get(i).toLong());
            list.push_back({r->name(), r->resourceType(), r->flags(), r->guid(), r->bytes()});
        }
        return list;
    }
    std::vector<StoredResource> named(const std::vector<StoredResource>& list, const QString& name) {
        std::vector<StoredResource> found;
        std::copy_if(list.begin(), list.end(), std::back_inserter(found), [&](const StoredResource& r) { return r.name == name; });
        return found;
    }
    QString address(const StoredResource& picture) {
        return RequirementHtml::resourceAddress(picture.name, sample.project().key(), picture.guid);
    }

    QString bookmark;
    std::vector<StoredResource> before;
};

// The fragment of the requirement's part of the document, its GIF stored as
// a resource and pointed to by the resource address (twice, had it two
// references), the PNG (no type of the web tier's) left as Word wrote it;
// the old pictures without the keep flag gone, and the step not run again.
TEST_P(RequirementHtmlTest, ExtractsTheHtmlTextWithItsPicturesByType) {
    publish();
    const com::Ptr<repository::Requirement> r = pictured();
    EXPECT_EQ(r->tableFlag(), 2 | 32);
    const std::vector<StoredResource> after = resources();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(named(after, QStringLiteral("old2.gif")), named(before, QStringLiteral("old2.gif")));
    const std::vector<StoredResource> gif = named(after, QStringLiteral("image001.gif"));
    ASSERT_EQ(gif.size(), 1u);
    EXPECT_EQ(gif[0].type, QStringLiteral("image/gif"));
    EXPECT_EQ(gif[0].flags, 0);
    QFile published(folders.publish() + QStringLiteral("/core_files/image001.gif"));
    ASSERT_TRUE(published.open(QIODevice::ReadOnly));
    EXPECT_EQ(gif[0].content, published.readAll());

    const QString html = richText();
    EXPECT_THAT(html.toStdString(), HasSubstr(("<img src=" + address(gif[0]) + ">").toStdString()));
    EXPECT_THAT(html.toStdString(), HasSubstr(("<img src=\"" + bookmark + "_files/image002.png\">").toStdString()));
    EXPECT_THAT(html.toStdString(), HasSubstr(r->tag().toStdString()));
    EXPECT_THAT(html.toStdString(), HasSubstr(r->text().left(20).toHtmlEscaped().toStdString()));
    EXPECT_TRUE(html.endsWith(QStringLiteral("\r\n")));

    publish();
    EXPECT_EQ(resources(), after);
    EXPECT_EQ(richText(), html);
}

// The two fallbacks of a failed extraction: a new document with the
// bookmark's text, then that text without the tag; neither has pictures.
TEST_P(RequirementHtmlTest, AFailedExtractionFallsBackToThePlainText) {
    struct Case {
        const char* what;
        std::vector<QString> failing;  // each fails on its first call
        bool withTag;
    };
    for (const Case& c : {Case{"first extraction", {QStringLiteral("Document.ConvertNumbersToText")}, true},
                          Case{"formatted text", {QStringLiteral("Document.ConvertNumbersToText"), QStringLiteral("Range.FormattedText")}, false}}) {
        office::resetWordEnvironment();
        for (const QString& member : c.failing)
            office::wordEnvironment().faults[member] = {1, 5941, QStringLiteral("injected")};
        markHoldingNonText();
        app->state().m_bTrace = true;
        publish();
        const com::Ptr<repository::Requirement> r = pictured();
        EXPECT_EQ(r->tableFlag(), 2 | 32) << c.what;
        const QString html = richText();
        EXPECT_THAT(html.toStdString(), HasSubstr(r->text().left(20).toHtmlEscaped().toStdString())) << c.what;
        EXPECT_EQ(html.contains(r->tag() + u' '), c.withTag) << c.what << html.toStdString();
        EXPECT_FALSE(html.contains(QStringLiteral("<img"))) << c.what;
        EXPECT_EQ(resources(), named(before, QStringLiteral("old2.gif"))) << c.what;
        EXPECT_THAT(readAll(folders.trace()).toStdString(), HasSubstr("There's a problem finding the resources files")) << c.what;
    }
}

// A failure after the step stored something: the publication fails with the
// whole chain and names the repository writes that stayed; old pictures go
// only after the new text is stored.
TEST_P(RequirementHtmlTest, AFailureReportsTheRepositoryWritesThatStayed) {
    publish();
    const QStringList pages = listing(folders.publish());
    markHoldingNonText();
    before = resources();
    const QString tag = pictured()->tag();
    struct Case {
        const char* what;
        std::function<void()> inject;
        QString stayed;
        bool textStored;
    };
    const std::vector<Case> cases = {
        {"requirement save refused", [&] { sample.project().faults().refuseSaves(0x800403E8, QStringLiteral("refused")); },
         tag + QStringLiteral(": pictures image001.gif"), false},
        {"page not saved", [] { office::wordEnvironment().faults[QStringLiteral("Document.SaveAs")] = {2, 5153, QStringLiteral("disk")}; },
         tag + QStringLiteral(": pictures image001.gif; ") + tag + QStringLiteral(": HTML text and flag 32"), true},
    };
    for (const Case& c : cases) {
        office::resetWordEnvironment();
        const QString text = richText();
        c.inject();
        const com::Error e = publishFailure();
        sample.project().faults().allowSaves();
        EXPECT_EQ(e.number(), com::objectError(kErrPublishing)) << c.what;
        EXPECT_THAT(e.description().toStdString(), HasSubstr(("<br>Stored in the repository before the failure: " + c.stayed).toStdString()))
            << c.what;
        EXPECT_EQ(listing(folders.publish()), pages) << c.what;
        EXPECT_FALSE(app->state().m_oWord) << c.what;
        const std::vector<StoredResource> after = resources();
        const std::vector<StoredResource> added = named(after, QStringLiteral("image001.gif"));
        ASSERT_FALSE(added.empty()) << c.what;
        EXPECT_TRUE(std::find(before.begin(), before.end(), added.back()) == before.end()) << c.what;
        if (c.textStored) {
            EXPECT_EQ(pictured()->tableFlag(), 2 | 32) << c.what;
            EXPECT_THAT(richText().toStdString(), HasSubstr(address(added.back()).toStdString())) << c.what;
            EXPECT_EQ(after.size(), 2u) << c.what;  // the kept one and the new one
        } else {
            EXPECT_EQ(pictured()->tableFlag(), 2) << c.what;
            EXPECT_EQ(richText(), text) << c.what;
            EXPECT_EQ(after.size(), before.size() + 1) << c.what;  // nothing deleted
        }
        markHoldingNonText();
        before = resources();
    }
}

INSTANTIATE_TEST_SUITE_P(, RequirementHtmlTest, ::testing::Values(repository::Engine::SQLite, repository::Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

TEST_P(PublishingTest, ResourcesOnlyWritesNoPage) {
    app->generateDocHtmlResources(core(), sample.folder(), folders.publish(), kBaseUrl);
    EXPECT_TRUE(listing(folders.publish()).isEmpty());
}

// The peers read files: one engine is enough for them.
class PeerPublishingTest : public PublishingTest {};

TEST_P(PeerPublishingTest, TheOfficeSuiteReadsTheDocumentAndThePageWithItsPictures) {
    publish();
    const QString text = readAll(testing::convert(sample.documentPath(QStringLiteral("Core Requirements")), QStringLiteral("txt:Text"), folders.root()));
    const QString first = get(sample.firstRequirementOf(QStringLiteral("Core Requirements")), "Text").toString();
    EXPECT_THAT(text.toStdString(), HasSubstr(first.left(30).toStdString()));
    // The page as PDF: the pictures were read when the PDF holds them.
    const QString pdf = testing::convert(folders.publish() + QStringLiteral("/core.html"), QStringLiteral("pdf:writer_web_pdf_Export"), folders.root());
    QProcess images;
    images.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    ASSERT_TRUE(images.waitForFinished(60000));
    const QStringList rows = QString::fromUtf8(images.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // One "image" row per picture (a transparency mask has a row of its own): the GIF 1x1, the PNG 8x8.
    const QStringList pictures = rows.filter(QRegularExpression(QStringLiteral("^\\s*\\d+\\s+\\d+\\s+image\\s")));
    ASSERT_EQ(pictures.size(), 2) << rows.join(u'\n').toStdString();
    EXPECT_THAT(pictures[0].simplified().toStdString(), ::testing::StartsWith("1 0 image 1 1"));
    EXPECT_THAT(pictures[1].simplified().toStdString(), ::testing::StartsWith("1 2 image 8 8"));
}

// Where the picture of the page goes: VL_SCREENSHOT_DIR when set (docs/screenshots for review), else the test's folder.
QString screenshotPath(const QString& fallbackFolder, const QString& name) {
    const QString folder = qEnvironmentVariable("VL_SCREENSHOT_DIR", fallbackFolder);
    QDir().mkpath(folder);
    return QDir(folder).absoluteFilePath(name);
}

TEST_P(PeerPublishingTest, TheBrowserShowsThePublishedPage) {
    publish();
    const QString picture = screenshotPath(folders.root(), QStringLiteral("webdoc-core-requirements.png"));
    QFile::remove(picture);
    QProcess browser;
    browser.start(QStringLiteral("chromium"), {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
                                               QStringLiteral("--user-data-dir=") + folders.root() + QStringLiteral("/browser"),
                                               QStringLiteral("--window-size=1000,760"), QStringLiteral("--screenshot=") + picture,
                                               QUrl::fromLocalFile(folders.publish() + QStringLiteral("/core.html")).toString()});
    ASSERT_TRUE(browser.waitForFinished(120000));
    QFile png(picture);
    ASSERT_TRUE(png.open(QIODevice::ReadOnly)) << browser.readAllStandardError().toStdString();
    EXPECT_TRUE(png.read(8).startsWith("\x89PNG"));
}

INSTANTIATE_TEST_SUITE_P(, PublishingTest, ::testing::Values(repository::Engine::SQLite, repository::Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });
INSTANTIATE_TEST_SUITE_P(, PeerPublishingTest, ::testing::Values(repository::Engine::SQLite),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

TEST(ConcurrentPublishingTest, TwoSameNamedDocumentsFromTwoThreadsGiveWholePages) {
    ASSERT_TRUE(testing::registerComponents());
    testing::ServiceFolders folders;
    testing::SampleWithDocuments first(repository::Engine::SQLite), second(repository::Engine::SQLite);
    folders.setDocumentStore(folders.root());
    win::writeString(win::HKEY_LOCAL_MACHINE, WebDocSettings::keyPath(), QStringLiteral("PublishingRoots"),
                     folders.publish() + u';' + first.folder() + u';' + second.folder());
    const QString destinations[2] = {folders.publish() + QStringLiteral("/a"), folders.publish() + QStringLiteral("/b")};
    testing::SampleWithDocuments* samples[2] = {&first, &second};
    QString failures[2];
    for (int round = 0; round < 2; ++round) {
        std::thread threads[2];
        for (int i = 0; i < 2; ++i) {
            QDir().mkpath(destinations[i]);
            // round 0: two folders; round 1: the same folder.
            const QString dest = round == 0 ? destinations[i] : folders.publish();
            threads[i] = std::thread([&, i, dest] {
                try {
                    const com::Ptr<Application> app = com::makeObject<Application>();
                    app->generateHTMLDoc(ObjectPtr(samples[i]->document(QStringLiteral("Core Requirements"))), samples[i]->folder(), dest,
                                         kBaseUrl);
                } catch (const com::Error& e) {
                    failures[i] = e.description();
                }
            });
        }
        for (std::thread& t : threads)
            t.join();
        for (int i = 0; i < 2; ++i)
            EXPECT_TRUE(failures[i].isEmpty()) << round << ": " << failures[i].toStdString();
        for (const QString& dest : round == 0 ? QStringList{destinations[0], destinations[1]} : QStringList{folders.publish()}) {
            EXPECT_EQ(xmllint({QStringLiteral("--html"), QStringLiteral("--noout"), dest + QStringLiteral("/core.html")}), 0);
            EXPECT_EQ(xmllint({QStringLiteral("--noout"), dest + QStringLiteral("/core.srs.ver.xml")}), 0);
            EXPECT_THAT(readAll(dest + QStringLiteral("/core.html")).toStdString(), HasSubstr("</html>"));
        }
    }
}

}  // namespace
}  // namespace vlwebdoc
