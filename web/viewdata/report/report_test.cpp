// The report members over the real export engine, on the sample project (SQLite and PostgreSQL).
#include "report/reportexport.h"
#include "service/ipos.h"
#include "testing/viewdatatesting.h"

#include "repository/model/project.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/testing/printers.h"
#include "testing/regsvr.h"

#include "xml/document.h"
#include "xml/node.h"
#include "xml/nodelist.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace vlipos {
namespace {

using repository::Engine;

// Uses EXPECT because a function that returns a value can't hold an ASSERT. The start of the text
// is printed on failure, which shows an error answer at a glance.
com::Ptr<xml::Document> parsed(const QString& text) {
    auto document = com::makeObject<xml::Document>();
    EXPECT_TRUE(document->loadXML(text)) << text.left(400).toStdString();
    return document;
}

// The XML of each element child of the root, in order.
QStringList rootChildren(const QString& text) {
    // The path "*" selects elements only, so text and comments directly below the root don't count
    // as children.
    QStringList children;
    const com::Ptr<xml::Document> document = parsed(text);
    const com::Ptr<xml::NodeList> nodes = document->documentElement()->selectNodes(QStringLiteral("*"));
    for (int32_t i = 0; i < nodes->length(); ++i)
        children << nodes->item(i)->xml();
    return children;
}

// The XML of the first element of that name below the root.
QString firstBelowRoot(const QString& text, const QString& name) {
    // Searches at any depth but leaves out the root itself. A missing element gives an empty
    // string, which the callers test for.
    const com::Ptr<xml::Node> node = parsed(text)->documentElement()->selectSingleNode(QStringLiteral(".//") + name);
    return node ? node->xml() : QString();
}

// Runs every test once per database engine, each time with its own sample project, open project
// and IPOS object, so a test may change or reopen the project without touching the next one.
class ReportData : public ::testing::TestWithParam<Engine> {
protected:
    // Runs once before the first test. The exports create their objects by class identifier, so
    // the engine library has to be registered by then.
    static void SetUpTestSuite() {
        testing::registerServices();
        ASSERT_EQ(testing_env::regsvr({QStringLiteral(VL_EXPORTENGINE_LIBRARY)}), 0);
    }

    using Member = std::function<QString(IPOS&, com::Ptr<com::Dispatchable>&, const QString&)>;

    // Turns positions in the sample's list of views into the key list a caller would send: if the
    // views at 0 and 1 have keys 7 and 9, {0, 1} gives "7,9". A position outside the list throws.
    QString viewKeys(std::initializer_list<size_t> positions) const {
        QStringList keys;
        for (size_t i : positions)
            keys << QString::number(sample.main().viewKeys.at(i));
        return keys.join(QLatin1Char(','));
    }

    // The order of these members matters: the project is opened from the sample, so the sample has
    // to be built first and destroyed last.
    repository::testing::SampleModel sample{GetParam()};
    com::Ptr<com::Dispatchable> project{sample.open()};
    com::Ptr<IPOS> ipos = com::makeObject<IPOS>();
};

// Each key-list report: one key gives the export's document; several give the first key's
// document with a copy of each further key's first element appended to its root.
TEST_P(ReportData, KeyListsMergeTheFirstElementOfEachFurtherAnswer) {
    // A name the sample doesn't hold gives the key 0 rather than a failure here.
    const auto key = [](const QHash<QString, int32_t>& keys, const char* name) { return QString::number(keys.value(QString::fromLatin1(name))); };
    const QHash<QString, int32_t>& documents = sample.main().documents;
    ASSERT_GE(documents.size(), 2);
    // A QHash has no fixed order, so the names are sorted to pick the same two documents in each
    // run.
    const QStringList documentNames = [&] { QStringList n = documents.keys(); n.sort(); return n; }();
    struct Case {
        const char* name;
        Member member;
        QString first;
        QString second;
        QString element;
    };
    // The lambdas fix the switches of each member, so a case varies only in its keys. All three go
    // through keyListReport, and `element` is the name it copies from the further answers.
    const std::vector<Case> cases = {
        {"views",
         [](IPOS& i, com::Ptr<com::Dispatchable>& p, const QString& k) { return i.GetViewReqs(p, {}, k, true, false, {}, {}); },
         viewKeys({0}), viewKeys({1}), QStringLiteral("View")},
        {"documents",
         [](IPOS& i, com::Ptr<com::Dispatchable>& p, const QString& k) { return i.GetDocInfoForReports(p, {}, k, false, true, {}, {}); },
         QString::number(documents.value(documentNames[0])), QString::number(documents.value(documentNames[1])), QStringLiteral("Doc")},
        {"packages",
         [](IPOS& i, com::Ptr<com::Dispatchable>& p, const QString& k) {
             return i.GetPkgInfoForReports(p, {}, k, true, true, true, false, false, {}, {});
         },
         key(sample.main().packages, "Features"), key(sample.main().packages, "Unit"), QStringLiteral("Pkg")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString first = c.member(*ipos, project, c.first);
        const QString second = c.member(*ipos, project, c.second);
        const QString merged = c.member(*ipos, project, c.first + QLatin1Char(',') + c.second);
        // Without this check an empty element would turn the comparison below into a test of
        // nothing.
        ASSERT_FALSE(firstBelowRoot(second, c.element).isEmpty());
        // If the first answer's root holds A and B and the second answer's first element is X, the
        // merged root has to hold exactly A, B, X in that order.
        EXPECT_EQ(rootChildren(merged), rootChildren(first) << firstBelowRoot(second, c.element));
        // The two keys must give different elements, or a merge that copied the first key's
        // element twice would pass as well.
        EXPECT_NE(firstBelowRoot(first, c.element), firstBelowRoot(second, c.element));
        // An empty list gives the empty answer; a key that is not a number fails.
        EXPECT_EQ(c.member(*ipos, project, QString()), QString());
        // The first key is exported normally; only then is "x" converted and refused. The error
        // number has to survive the member's own catch block.
        const com::Error bad = testing::errorOf([&] { c.member(*ipos, project, c.first + QStringLiteral(",x")); });
        EXPECT_EQ(bad.number(), com::kErrTypeMismatch);
    }
}

// Two views as a golden text (identifiers and times of the build masked, each view's requirements
// as their number), read by xmllint.
TEST_P(ReportData, TheMergedViewReportAsGoldenText) {
    QString merged = ipos->GetViewReqs(project, {}, viewKeys({0, 1}), false, false, {}, {});
    static const QRegularExpression requirements(QStringLiteral("<Requirements>(.*?)</Requirements>"),
                                                 QRegularExpression::DotMatchesEverythingOption);
    // A block holding two Req elements becomes <Requirements count="2"/>. The lazy match ends at
    // the first closing tag, so the blocks of two views are not swallowed as one. The replacement
    // no longer matches the pattern, so the search can go on one character behind its start.
    for (QRegularExpressionMatch m = requirements.match(merged); m.hasMatch(); m = requirements.match(merged, m.capturedStart() + 1))
        merged.replace(m.capturedStart(), m.capturedLength(),
                       QStringLiteral("<Requirements count=\"%1\"/>").arg(m.captured(1).count(QStringLiteral("<Req>"))));
    static const QRegularExpression guid(QStringLiteral("\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression time(QStringLiteral("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d"));
    merged.replace(guid, QStringLiteral("{GUID}")).replace(time, QStringLiteral("TIME"));
    // The golden name doesn't depend on the engine, so SQLite and PostgreSQL have to produce the
    // same text once the masks are applied.
    EXPECT_TRUE(testing::matchesGolden(QStringLiteral("report-views-merged.xml"), merged));
    EXPECT_TRUE(testing::goldenParses(QStringLiteral("report-views-merged.xml")));
}

// The file, user and password arguments change nothing; every answer parses.
TEST_P(ReportData, ProjectReportsParseAndIgnoreFileUserAndPassword) {
    const QTemporaryDir folder;
    // Each lambda passes the one string `f` on as file, user and password, so two calls with
    // different strings show whether any of them reaches the answer. The call by name is the
    // exception: its password is null both times.
    const std::vector<std::pair<const char*, Member>> members = {
        {"detailed", [](IPOS& i, com::Ptr<com::Dispatchable>& p, const QString& f) { return i.GetDetailedProjInfo(p, f, true, f, f); }},
        {"structure", [](IPOS& i, com::Ptr<com::Dispatchable>& p, const QString& f) { return i.GetProjectStructure(p, f, f, f); }},
        {"security", [](IPOS& i, com::Ptr<com::Dispatchable>& p, const QString& f) { return i.GetProjectSecurity(p, f, f, f); }},
        {"views", [&](IPOS& i, com::Ptr<com::Dispatchable>& p, const QString& f) {
             return i.GetViewReqs(p, f, viewKeys({0, 1}), true, true, com::Variant(f), com::Variant(f));
         }},
        // By name, as the bridge calls it: the project by reference, user and password as Variants.
        {"views by name", [&](IPOS& i, com::Ptr<com::Dispatchable>& p, const QString& f) {
             // The member takes the project by reference, so the argument needs a Variant that
             // lives until the call has returned.
             com::Variant projectArgument(p);
             return com::callMethod(i, "GetViewReqs", com::Variant::byRef(projectArgument), f, viewKeys({0, 1}), true, true, f,
                                    com::Variant::null())
                 .toString();
         }},
    };
    for (const auto& [name, member] : members) {
        SCOPED_TRACE(name);
        const QString answer = member(*ipos, project, QString());
        EXPECT_EQ(member(*ipos, project, QStringLiteral("/elsewhere/Other.vls")), answer);
        const QString path = folder.filePath(QString::fromLatin1(name) + QStringLiteral(".xml"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(answer.toUtf8());
        // Closed before xmllint starts, so that buffered bytes are on disk and the whole answer is
        // read.
        file.close();
        const testing::LintResult lint = testing::xmllint({QStringLiteral("--noout")}, path);
        EXPECT_EQ(lint.exitCode, 0) << lint.messages.toStdString();
    }
}

// The detailed information ends with the history part, with or without the history switch.
TEST_P(ReportData, DetailedInformationEndsWithTheHistory) {
    // The history switch only sets an option of the export; the history part comes from a second
    // run that happens either way. Looking for "<RVer" makes sure the part has content and is not
    // just an empty element.
    for (const bool history : {false, true}) {
        const QStringList children = rootChildren(ipos->GetDetailedProjInfo(project, {}, history, {}, {}));
        ASSERT_FALSE(children.isEmpty());
        EXPECT_TRUE(children.back().startsWith(QStringLiteral("<History"))) << children.back().left(80).toStdString();
        EXPECT_THAT(children.back().toStdString(), ::testing::HasSubstr("<RVer"));
    }
}

// No Password attribute leaves the library, wherever it stands; the users' other attributes stay.
TEST_P(ReportData, SecurityAnswersCarryNoPasswords) {
    sample.secureMainProject();
    // The fixture opened its project before security was switched on, so it is replaced by one
    // opened with a login.
    project = sample.open(QStringLiteral("admin"), QStringLiteral("admin-pw"));
    const QString answer = ipos->GetProjectSecurity(project, {}, {}, {});
    // The pattern spells out both cases of each letter, and the closing "=" ties it to attributes,
    // so the word in ordinary text does no harm.
    EXPECT_THAT(answer.toStdString(), ::testing::Not(::testing::ContainsRegex("[Pp][Aa][Ss][Ss][Ww][Oo][Rr][Dd]=")));
    const com::Ptr<xml::Document> document = parsed(answer);
    const com::Ptr<xml::NodeList> users = document->documentElement()->selectNodes(QStringLiteral("Users/User[@LoginName]"));
    // Counting users by LoginName shows that the removal took neither the users nor their other
    // attributes.
    EXPECT_EQ(users->length(), int32_t(sample.main().users.size()));

    // Planted elsewhere and in another case, they go too.
    auto planted = com::makeObject<xml::Document>();
    ASSERT_TRUE(planted->loadXML(QStringLiteral("<PROJECT Password=\"1\"><Groups><Group PASSWORD=\"2\" NAME=\"g\"/></Groups>"
                                                "<Users><User Password=\"3\" LoginName=\"u\"><User password=\"4\"/></User></Users></PROJECT>")));
    // Calls the function directly, without an export, to reach places the sample may not fill: the
    // root, a group, a user and a user nested in a user.
    removePasswords(Outside(com::Ptr<com::Dispatchable>(planted)));
    EXPECT_EQ(planted->documentElement()->xml(),
              "<PROJECT><Groups><Group NAME=\"g\"/></Groups><Users><User LoginName=\"u\"><User/></User></Users></PROJECT>");
}

// A failing export fails the member with one tag per level, outermost first, reported by the
// scheduler and again by the member.
TEST_P(ReportData, AFailedExportNamesEachLevelAndIsReportedByBoth) {
    const QTemporaryDir logs;
    qputenv("VL_IPOS_LOG_DIR", logs.path().toLocal8Bit());
    ipos->setEventLogEnabled(true);
    // The key is a number, so it passes the conversion and fails only in the export. The error
    // then goes through RunScheduler's catch block first and GetViewReqs' second.
    const com::Error failure = testing::errorOf([&] { ipos->GetViewReqs(project, {}, QStringLiteral("999999"), false, false, {}, {}); });
    // Cleared again so that later tests in this process don't log to a folder that is deleted with
    // `logs`.
    qunsetenv("VL_IPOS_LOG_DIR");
    EXPECT_NE(failure.number(), 0);
    // Only the two outermost tags are compared; what the export engine adds below them is left
    // open.
    EXPECT_EQ(testing::procedureTags(failure.source()).mid(0, 2), QStringList({QStringLiteral("VlIPOS.IPOS.GetViewReqs"), QStringLiteral("VlIPOS.IPOS.RunScheduler")}));
    QFile log(QDir(logs.path()).filePath(QStringLiteral("VlIPOS.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    // Counts only the scheduler's own entry. In the member's entry the scheduler's name stands on
    // a second line, after a line break instead of ",FUNC=", which is what the next check looks
    // for.
    EXPECT_EQ(text.count(QStringLiteral(",FUNC=VlIPOS.IPOS.RunScheduler")), 1);
    EXPECT_EQ(text.count(QStringLiteral(",FUNC=VlIPOS.IPOS.GetViewReqs\r\nVlIPOS.IPOS.RunScheduler")), 1);
}

// The label function puts the engine's name into the test name, so a failure shows which database
// it came from.
INSTANTIATE_TEST_SUITE_P(, ReportData, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace vlipos
