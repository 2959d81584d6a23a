// The trace tree in parts: the worked example with threshold 2 (both parts, dummy nesting), a
// base requirement left for the next part, the resume state, the depth limit on a cycle, the
// element pairs, the relation filter and cleanText; on SQLite and PostgreSQL.
#include "builder/viewbuilder.h"
#include "builder/viewbuilderdata.h"
#include "outside/services.h"
#include "testing/treereading.h"
#include "testing/viewdatatesting.h"
#include "xml/cleantext.h"
#include "xml/enumtexts.h"
#include "xml/tracetree.h"
#include "xml/tracetree_p.h"

#include "repository/testing/printers.h"

#include "com/error.h"
#include "com/safearray.h"

#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace vlipos {
namespace {

using repository::Engine;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr const char* kForward = ";forward=/b1;showName=/b0;showText=/b0;";

class TraceTree : public testing::GraphTest {
protected:
    QString tree(std::initializer_list<const char*> tags, int32_t threshold, const QString& properties = QString::fromLatin1(kForward)) {
        const std::vector<int32_t> base = keys(tags);
        const com::Ptr<IPOS>& ipos = m_graph->ipos();
        ViewBuilder builder;
        builder.setTraceTreeThreshold(threshold);
        return builder.getViewData(ipos, testing::keyArray(base), m_graph->project()->guid(), properties, eViewType_ReqTraceTree,
                                   QString(), QString(), eReqLocs_All, 0, QString(), 0);
    }
};

// Base requirements A and E; A has B and C, B has D, D has F; threshold 2 for the walk and the parts.
TEST_P(TraceTree, TheWorkedExampleInTwoParts) {
    for (const auto& [from, to] : {std::pair{"SR1", "SR2"}, {"SR1", "SR3"}, {"SR2", "SR4"}, {"SR4", "SR6"}})
        m_graph->trace(r(from), r(to));
    const QString first = tree({"SR1", "SR5"}, 2);
    EXPECT_THAT(testing::treeElements(first), ElementsAre("SR1@0", "SR2@1", "SR4@2"));
    EXPECT_THAT(testing::pairValues(first, QStringLiteral("IndexOfBaseReqBeingConvertedToXML")), ElementsAre("1"));
    EXPECT_THAT(testing::pairValues(first, QStringLiteral("DepthLevelBeingTraversed")), ElementsAre("2"));
    // The walk of A took 5 visits of the threshold's 2: E waits to be traversed by another request.
    EXPECT_THAT(testing::pairValues(first, QStringLiteral("LastIndexOfBaseReqRelTraversed")), ElementsAre("0"));
    EXPECT_THAT(testing::pairValues(first, QStringLiteral("key")), ElementsAre(QStringLiteral("0.") + QString::number(r("SR5"))));
    EXPECT_TRUE(testing::matchesGolden(QStringLiteral("tracetree-threshold-1.xml"), first));
    ASSERT_TRUE(traceTreeWaiting());

    const QString second = resumeTraceTreeXML();
    EXPECT_THAT(testing::treeElements(second), ElementsAre("SR6@3", "SR3@1"));
    EXPECT_THAT(testing::pairValues(second, QStringLiteral("key")), ElementsAre(QStringLiteral("0.") + QString::number(r("SR5"))));
    EXPECT_THAT(second.toStdString(), HasSubstr(R"(<obj type="dummyObj"><obj type="dummyObj"><obj type="3" key=")" +
                                                std::to_string(r("SR6"))));
    EXPECT_THAT(second.toStdString(), Not(HasSubstr("thresholdReached")));
    EXPECT_TRUE(testing::matchesGolden(QStringLiteral("tracetree-threshold-2.xml"), second));
    EXPECT_FALSE(traceTreeWaiting());
    EXPECT_TRUE(testing::goldenParses(QStringLiteral("tracetree-threshold-1.xml")));
    EXPECT_TRUE(testing::goldenParses(QStringLiteral("tracetree-threshold-2.xml")));

    // Nothing waits now: a resume fails and leaves the state as it was.
    EXPECT_EQ(repository::testing::errorOf([] { resumeTraceTreeXML(); }), com::kErrObjectNotSet);
    EXPECT_FALSE(traceTreeWaiting());
}

// A's three sub-requirements share D and its ten leaves, so A's sub-tree is written with 37
// elements from fewer visits. With threshold 36 both base requirements are walked, and the
// 37th element fills the part as it closes A's sub-tree: E is written by the next part rather
// than lost.
TEST_P(TraceTree, ABaseRequirementMetInAFullPartWaitsForTheNext) {
    for (const char* middle : {"SR2", "SR3", "SR8"}) {
        m_graph->trace(r("SR1"), r(middle));
        m_graph->trace(r(middle), r("SR4"));
    }
    for (int leaf = 11; leaf <= 20; ++leaf)
        m_graph->trace(r("SR4"), m_graph->req(QStringLiteral("SR%1").arg(leaf)));
    const QString first = tree({"SR1", "SR5"}, 36);
    const QStringList written = testing::treeElements(first);
    EXPECT_EQ(written.size(), 37);
    EXPECT_FALSE(written.contains(QStringLiteral("SR5@0")));
    EXPECT_THAT(testing::pairValues(first, QStringLiteral("IndexOfBaseReqBeingConvertedToXML")), ElementsAre("1"));
    EXPECT_THAT(testing::pairValues(first, QStringLiteral("LastIndexOfBaseReqRelTraversed")), ElementsAre("1"));
    EXPECT_TRUE(testing::pairValues(first, QStringLiteral("key")).isEmpty());
    const QString second = resumeTraceTreeXML();
    EXPECT_THAT(testing::treeElements(second), ElementsAre("SR5@0"));
    EXPECT_FALSE(traceTreeWaiting());
}

TEST_P(TraceTree, ANewTreeReplacesTheWaitingOne) {
    m_graph->trace(r("SR1"), r("SR2"));
    m_graph->trace(r("SR1"), r("SR3"));
    tree({"SR1"}, 0 + 1);
    ASSERT_TRUE(traceTreeWaiting());
    // A tree that fits drops the waiting one and its build state.
    EXPECT_THAT(testing::treeElements(tree({"SR5"}, 10)), ElementsAre("SR5@0"));
    EXPECT_FALSE(traceTreeWaiting());
    EXPECT_EQ(repository::testing::errorOf([] { resumeTraceTreeXML(); }), com::kErrObjectNotSet);
}

// A trace-to cycle under A is written down to depth 25; the element at depth 26 is cut.
TEST_P(TraceTree, ACycleIsCutAtTheDepthLimit) {
    m_graph->trace(r("SR1"), r("SR2"));
    m_graph->trace(r("SR2"), r("SR1"));
    const QStringList elements = testing::treeElements(tree({"SR1"}, 32000));
    ASSERT_EQ(elements.size(), 26);
    EXPECT_EQ(elements.first(), QStringLiteral("SR1@0"));
    EXPECT_EQ(elements.last(), QStringLiteral("SR2@25"));
}

TEST_P(TraceTree, ElementPairsOfAnAvailableAndAMissingRequirement) {
    m_graph->trace(r("SR1"), r("SR2"));
    m_graph->sample().database().run(QStringLiteral("UPDATE VLREQUIREMENTS SET REQUIREMENTNAME = ? WHERE ID = ?"),
                                     {QStringLiteral("a\rb\x1a" "c"), r("SR1")});
    const QString stream = tree({"SR1"}, 10, QStringLiteral(";forward=/b1;showName=/b1;"));
    EXPECT_EQ(testing::pairValues(stream, QStringLiteral("name")).size(), 2);
    EXPECT_THAT(stream.toStdString(), HasSubstr(R"(<nvp name="a&amp;#10;b|c"/>)"));
    EXPECT_THAT(testing::pairValues(stream, QStringLiteral("tglvl")), ElementsAre(::testing::Not(QString()), ::testing::Not(QString())));
    EXPECT_THAT(testing::pairValues(stream, QStringLiteral("type")), ElementsAre("base,submitted", "base,related"));
    EXPECT_THAT(testing::pairValues(stream, QStringLiteral("hasRichText")), ElementsAre("false", "false"));
    EXPECT_TRUE(testing::pairValues(stream, QStringLiteral("projprefix")).isEmpty());

    // A requirement the repository does not give: its key stands for its tag, nothing else is read.
    const com::Ptr<IPOS>& ipos = m_graph->ipos();
    ViewBuilder builder;
    const QString missing = builder.getViewData(ipos, testing::keyArray({99999}), m_graph->project()->guid(), QString::fromLatin1(kForward),
                                                eViewType_ReqTraceTree, QString(), QString(), 15, 0, QString(), 0);
    EXPECT_THAT(testing::treeElements(missing), ElementsAre("99999@0"));
    EXPECT_THAT(testing::pairValues(missing, QStringLiteral("avail")), ElementsAre("0"));
    EXPECT_THAT(testing::pairValues(missing, QStringLiteral("tglvl")), ElementsAre(QString()));
    EXPECT_THAT(testing::pairValues(missing, QStringLiteral("hasMoreTraces")), ElementsAre("False"));
}

// A build state whose directions have neither trace bit cannot be written (26001).
TEST_P(TraceTree, DirectionsWithoutATraceBitFail) {
    const com::Ptr<IPOS>& ipos = m_graph->ipos();
    const auto data = com::makeObject<ViewBuilderData>();
    data->setIPOS(ipos);
    data->setBaseProjectGUID(m_graph->project()->guid());
    data->setViewType(eViewType_ReqTraceTree);
    data->setReqRelDirections(eReqRelDir_Hierarchy);
    try {
        buildTraceTreeXML(*data, Outside());
        ADD_FAILURE();
    } catch (const com::Error& e) {
        EXPECT_EQ(e.number(), com::objectError(eMsg_InvalidTraceTreeDirection));
        EXPECT_EQ(e.source(), QStringLiteral("VlIPOS.modIPOSXML.TraceTreeXMLReqElemData"));
        EXPECT_EQ(e.description(), QStringLiteral("The trace tree cannot follow the direction."));
    }
    EXPECT_FALSE(traceTreeWaiting());
    EXPECT_TRUE(TraceTreeState::current().pendingRels.empty());

    // A base requirement without record fails the part with 26003 rather than being passed over.
    data->setReqRelDirections(eReqRelDir_ToDirectionTraceAndHierarchy);
    data->setBaseKeys(testing::keyArray({12345}));
    setLastIndexOfBaseReqRelTraversed(0);
    try {
        buildTraceTreeXML(*data, Outside());
        ADD_FAILURE();
    } catch (const com::Error& e) {
        EXPECT_EQ(e.number(), com::objectError(eMsg_CannotResolveRequirement));
    }
    EXPECT_FALSE(traceTreeWaiting());
}

INSTANTIATE_TEST_SUITE_P(, TraceTree, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

// Results whose first rows hold 11 and 12; sub-requirements 12, 13, 11.
TEST(TraceTreeFilter, SubRequirementsTheResultsSelect) {
    const auto data = com::makeObject<ViewBuilderData>();
    std::vector<com::Ptr<RelElemData>> all;
    for (const int32_t key : {12, 13, 11}) {
        all.push_back(com::makeObject<RelElemData>());
        all.back()->setKey(key);
    }
    const auto keysOf = [](const std::vector<com::Ptr<RelElemData>>& records) {
        std::vector<int32_t> keys;
        for (const auto& record : records)
            keys.push_back(record->getKey());
        return keys;
    };
    const auto row = [](std::initializer_list<int32_t> keys) {
        std::vector<com::Variant> values(keys.begin(), keys.end());
        const int32_t count = int32_t(values.size());
        return com::Variant(com::SafeArray::table(1, count, std::move(values)));
    };
    struct Case {
        std::vector<com::Variant> results;
        std::vector<int32_t> kept;
    };
    const Case cases[] = {
        {{row({11, 12})}, {12, 11}},
        {{row({11}), row({12})}, {11, 12}},
        {{row({40})}, {12, 13, 11}},
        {{row({11}), row({11})}, {11, 11}},
        {{com::Variant()}, {12, 13, 11}},
    };
    for (const Case& c : cases) {
        const auto results = createDictionary();
        for (const com::Variant& result : c.results)
            results->add(QString::number(results->count() + 1), result);
        data->setRelFilterQuerryResults(Outside(results));
        udtTraceTreeContext context;
        context.builderData = data.get();
        std::vector<com::Ptr<RelElemData>> subs = all;
        filterSubReqsWithCachedResultSet(context, subs);
        EXPECT_EQ(keysOf(subs), c.kept);
    }
}

TEST(TraceTreeFilter, CleanText) {
    const std::pair<QString, QString> cases[] = {
        {QString(), QString()},
        {QStringLiteral("a\r\nb"), QStringLiteral("a&#10;\nb")},
        {QStringLiteral("x\x1ay\x1e"), QStringLiteral("x|y-")},
        {QStringLiteral("\x1f"), QString()},
        {QString::fromUtf16(u"\u0000\u0001\u0002\u0007\u000b\u000c\u0015t\tz", 10), QStringLiteral("t\tz")},
    };
    for (const auto& [text, clean] : cases)
        EXPECT_EQ(cleanText(text), clean) << text.toStdString();
}

}  // namespace
}  // namespace vlipos
