// The report documents as the view-data service asks for them (objects by class id, members by
// name, Process / ProcessItem / Process): the element each kind of report holds below its root.
#include "repository/exportengine/exportendpoint.h"
#include "repository/exportengine/testing/exportcalls.h"

#include "repository/database/database.h"
#include "repository/model/project.h"
#include "repository/model/projectquery.h"
#include "repository/model/rowvalues.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/testing/printers.h"
#include "testing/regsvr.h"

#include "xml/nodelist.h"

#include <gmock/gmock.h>

namespace repository {
namespace {

using namespace exporttest;

// The cases fill this by position, so the field order matters: {0x8000000, document, false, false,
// false, false, true} sets includeRequirements. Fields left out stay 0 or false.
struct Report {
    int32_t kind = 0;
    int32_t key = 0;
    bool history = false;
    bool traces = false;
    bool includeDocuments = false;
    bool includeViews = false;
    bool includeRequirements = false;
};

// Runs each test once per database engine against a fresh sample project.
class ReportDataTest : public ::testing::TestWithParam<Engine> {
protected:
    // The tests create their objects by class id, so the component has to be registered before the
    // first one runs; a failed registration stops the suite here.
    static void SetUpTestSuite() { ASSERT_EQ(testing_env::regsvr({QStringLiteral(VL_EXPORTENGINE_COMPONENT)}), 0); }
    static void TearDownTestSuite() { testing_env::regsvr({QStringLiteral("-u"), QStringLiteral(VL_EXPORTENGINE_COMPONENT)}); }

    // Step A and the scheduler of the service: one request, run by Process, ProcessItem, Process.
    com::Ptr<xml::Document> run(const com::Variant& requests, const Report& r) {
        // The project is opened a second time, by file path, for the source; the options get the
        // fixture's own project object.
        const com::Variant source = object(kClsidProjectSource);
        call(source, "Open", {com::Variant(project->vlsFilePath()), com::Variant(1), com::Variant(true), com::Variant()});
        const com::Variant request = object(kClsidExportRequest);
        const com::Variant element = object(kClsidElementSource);
        const com::Variant options = object(kClsidExportOptions);
        set(options, "Project", com::Variant(com::Ptr<com::Dispatchable>(project)));
        let(options, "ElementGUID", com::Variant(QString()));
        let(options, "ProjectKey", com::Variant(project->key()));
        let(options, "ElementKind", com::Variant(r.kind));
        let(options, "ExtraValue", com::Variant(0));
        let(options, "History", com::Variant(r.history));
        // One flag drives both trace options, so a report with traces asks for those inside the
        // project and those to other projects.
        let(options, "CrossProjectTraces", com::Variant(r.traces));
        let(options, "Traceability", com::Variant(r.traces));
        let(options, "Label", com::Variant(QString()));
        let(options, "Description", com::Variant(QString()));
        let(options, "Location", get(element, "Location"));
        let(options, "ExtraFlag", com::Variant(true));
        let(options, "IncludeDocuments", com::Variant(r.includeDocuments));
        let(options, "IncludeViews", com::Variant(r.includeViews));
        let(options, "IncludeRequirements", com::Variant(r.includeRequirements));
        let(options, "ElementKey", com::Variant(r.key));
        set(request, "ElementSource", element);
        set(request, "ProjectSource", source);
        set(request, "Options", options);
        // The key is the next number as text, "1" in an empty collection and "2" after that, so
        // repeated runs on one collection do not clash.
        call(requests, "Add", {request, com::Variant(QString::number(get(requests, "Count").toLong() + 1))});
        // Counted after the Add, so requests left from earlier runs are processed again: the
        // second run on a collection does items 1 and 2, and the new one comes last.
        const int32_t n = get(requests, "Count").toLong();
        call(requests, "Process");
        for (int32_t i = 1; i <= n; ++i)
            call(requests, "ProcessItem", {com::Variant(i)});
        call(requests, "Process");
        // Null when the result is no XML document, which the callers have to check before they use
        // it.
        auto* document = dynamic_cast<xml::Document*>(get(requests, "Result").toObject().get());
        return com::Ptr<xml::Document>(document);
    }
    // A new collection for each call, so no earlier request can affect the result.
    com::Ptr<xml::Document> run(const Report& r) { return run(object(kClsidExportRequests), r); }
    // Patterns are taken relative to the node, so "View" matches its direct children, while one
    // starting with "//" searches the whole document.
    int count(xml::Node& node, const char* pattern) { return node.selectNodes(QString::fromLatin1(pattern))->length(); }
    int rows(const QString& sql, std::initializer_list<QVariant> parameters) { return sample.mainDatabase().scalar(sql, parameters).toInt(); }

    // Must stand before the project: members are initialised in order, and the project is opened
    // from the sample.
    testing::SampleModel sample{GetParam()};
    com::Ptr<Project> project = sample.open(QStringLiteral("admin"), QString(), 0, 1);
};

TEST_P(ReportDataTest, EachKindOfReportHoldsItsElementBelowTheRoot) {
    const int32_t view = sample.main().viewKeys.front();
    // The document holding the most requirements.
    const int32_t document = toInt32(sample.mainDatabase().scalar(QStringLiteral(
        "SELECT BOOKMARKDOCUMENTID FROM VLREQUIREMENTS WHERE BOOKMARKDOCUMENTID IS NOT NULL "
        "GROUP BY BOOKMARKDOCUMENTID ORDER BY COUNT(*) DESC, BOOKMARKDOCUMENTID")));
    const int32_t package = sample.main().packages.value(QStringLiteral("Features"));
    const QString viewQuery = sample.mainDatabase().scalar(
        QStringLiteral("SELECT Q.QUERYSTRING FROM VLVIEWS V JOIN VLQUERYDEFINITIONS Q ON Q.ID = V.QUERYID WHERE V.ID = ?"), {view}).toString();
    // The expected number comes from running the view's stored query directly, not from the export
    // under test.
    const int viewRequirements = int(ProjectQuery::parse(*project, viewQuery, QueryForm::Stored, QStringLiteral("test")).keys().size());
    // Deleted requirements are left out of the count because the export does not write them.
    const int documentRequirements = rows(QStringLiteral("SELECT COUNT(*) FROM VLREQUIREMENTS WHERE BOOKMARKDOCUMENTID = ? AND DELETED = 0"), {document});
    const int packageRequirements = rows(QStringLiteral("SELECT COUNT(*) FROM VLPACKAGEELEMENTS WHERE PACKAGEID = ? AND REQUIREMENTID IS NOT NULL"), {package});
    // With a count of zero the requirement cases would also pass on a report that holds none.
    ASSERT_GT(viewRequirements, 0);
    ASSERT_GT(documentRequirements, 0);
    struct Case {
        const char* name;
        Report report;
        const char* pattern;  // the element the caller takes, below the root
        int expected;
    };
    // One report may stand in several rows with different patterns: the view is exported three
    // times, to check the element, its requirements and one History in each of them. The rows
    // expecting 0 check that parts not asked for are absent.
    const std::vector<Case> cases = {
        {"view", {0x2000000, view, true, true}, "View", 1},
        {"view requirements", {0x2000000, view, true, true}, "View/Requirements/Req", viewRequirements},
        {"view history", {0x2000000, view, true, true}, "View/Requirements/Req/History", viewRequirements},
        {"document", {0x8000000, document}, "Doc", 1},
        {"document without requirements", {0x8000000, document}, "Doc/Requirements", 0},
        {"document requirements", {0x8000000, document, false, false, false, false, true}, "Doc/Requirements/Req", documentRequirements},
        {"package", {0x4000000, package}, "Pkg", 1},
        {"package without parts", {0x4000000, package}, "Pkg/Requirements", 0},
        {"package requirements", {0x4000000, package, false, false, true, true, true}, "Pkg/Requirements/Req", packageRequirements},
        {"package documents", {0x4000000, package, false, false, true, false, false}, "Pkg/Docs", 1},
        {"detailed information", {0x1}, "//Project", 1},
        {"history", {0x1000000}, "History/RVer", 2},
        {"structure", {0x2}, "RequirementTypes/RequirementType", int(sample.main().requirementTypes.size())},
        {"security", {0x4}, "Users/User[@Password]", int(sample.main().users.size())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const com::Ptr<xml::Document> result = run(c.report);
        ASSERT_TRUE(result);
        EXPECT_EQ(count(*result->documentElement(), c.pattern), c.expected);
    }
}

// The key-list reports add one request per key to one collection; the result is the last key's.
TEST_P(ReportDataTest, TheResultIsThatOfTheLastRequestRun) {
    // Shared by all runs below, so the requests pile up and the order of the checks matters.
    const com::Variant requests = object(kClsidExportRequests);
    const int32_t first = sample.main().viewKeys[0];
    const int32_t second = sample.main().viewKeys[1];
    const auto nameOf = [&](int32_t key) {
        return sample.mainDatabase().scalar(QStringLiteral("SELECT VIEWNAME FROM VLVIEWS WHERE ID = ?"), {key}).toString();
    };
    EXPECT_EQ(run(requests, {0x2000000, first})->selectSingleNode(QStringLiteral("//View/ViewName"))->text(), nameOf(first));
    EXPECT_EQ(run(requests, {0x2000000, second})->selectSingleNode(QStringLiteral("//View/ViewName"))->text(), nameOf(second));
    // Processing does not take requests out of the collection.
    EXPECT_EQ(get(requests, "Count").toLong(), 2);
    // Clears the result but keeps the requests, as the next two checks show.
    call(requests, "Reset");
    EXPECT_EQ(get(requests, "Result").toObject(), nullptr);
    EXPECT_EQ(get(requests, "Count").toLong(), 2);
    // Two requests are held, so index 3 is out of range and must raise error 9.
    EXPECT_EQ(testing::errorOf([&] { call(requests, "ProcessItem", {com::Variant(3)}); }), 9);
    // The request is added before processing fails, so the collection then holds three; a check
    // that counts on two has to stand above this.
    EXPECT_EQ(testing::errorOf([&] { run(requests, {0x40}); }), int32_t(0x800404E0));
    // Both ends of a request are handed over through their common interface.
    for (const com::Guid& clsid : {kClsidProjectSource, kClsidElementSource})
        EXPECT_TRUE(com::query(object(clsid).toObject(), ExportEndpoint::kIid));
    // The options object is a part of a request but no end of it, so it must not offer the
    // interface.
    EXPECT_FALSE(com::query(object(kClsidExportOptions).toObject(), ExportEndpoint::kIid));
}

INSTANTIATE_TEST_SUITE_P(, ReportDataTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return testing::engineLabel(info.param); });

}  // namespace
}  // namespace repository
