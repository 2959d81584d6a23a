// The view builder on the sample project, on SQLite and PostgreSQL: directions and depths by
// view type, the relation walk, locations, the traversal threshold, the requirement fetch,
// relation filters, the keys of a view's query, errors and the statements a build runs.
#include "builder/relationfilters.h"
#include "builder/relationsorting.h"
#include "builder/viewbuilder.h"
#include "builder/viewbuilderdata.h"
#include "outside/services.h"
#include "testing/treereading.h"
#include "testing/viewdatatesting.h"
#include "xml/tracetree.h"

#include "repository/testing/printers.h"

#include "com/error.h"
#include "com/safearray.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace vlipos {
namespace {

using repository::Engine;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

constexpr const char* kForward = ";forward=/b1;showName=/b0;showText=/b0;";

class ViewBuilderTest : public testing::GraphTest {
protected:
    QString tree(const std::vector<int32_t>& baseKeys, const QString& properties = QString::fromLatin1(kForward),
                 const QString& depthLevel = QString(), int32_t threshold = 0, int32_t locations = eReqLocs_All) {
        const com::Ptr<IPOS>& ipos = m_graph->ipos();
        m_builder.setDepthLevelForTraceView(depthLevel);
        m_builder.setTraceTreeThreshold(threshold);
        return m_builder.getViewData(ipos, testing::keyArray(baseKeys), m_graph->project()->guid(), properties, eViewType_ReqTraceTree,
                                     QString(), QString(), locations, 0, QString(), 0);
    }

    ViewBuilder m_builder;
};

// A traces to B, B to C, C to D; depth level 2: A, B and C are written, C as a leaf, D not at all.
TEST_P(ViewBuilderTest, ATraceTreeWalksToItsDepthLevel) {
    m_graph->trace(r("SR1"), r("SR2"));
    m_graph->trace(r("SR2"), r("SR3"));
    m_graph->trace(r("SR3"), r("SR4"));
    const QString stream = tree(keys({"SR1"}), QString::fromLatin1(kForward), QStringLiteral("2"));
    EXPECT_THAT(testing::treeElements(stream), ElementsAre("SR1@0", "SR2@1", "SR3@2"));
    EXPECT_THAT(testing::pairValues(stream, QStringLiteral("hasMoreTraces")), ElementsAre("True"));
    EXPECT_THAT(testing::pairValues(stream, QStringLiteral("viewtype")), ElementsAre("tracetree_traceto"));
    EXPECT_TRUE(testing::matchesGolden(QStringLiteral("tracetree-abcd.xml"), stream));
    EXPECT_TRUE(testing::goldenParses(QStringLiteral("tracetree-abcd.xml")));
    EXPECT_FALSE(traceTreeWaiting());
    // Without a depth level the walk goes ten levels deep; without "forward" it walks trace-from.
    EXPECT_THAT(testing::treeElements(tree(keys({"SR1"}))), ElementsAre("SR1@0", "SR2@1", "SR3@2", "SR4@3"));
    EXPECT_THAT(testing::treeElements(tree(keys({"SR4"}), QStringLiteral(";forward=/b0;"))),
                ElementsAre("SR4@0", "SR3@1", "SR2@2", "SR1@3"));
    EXPECT_THAT(testing::pairValues(tree(keys({"SR4"}), QString()), QStringLiteral("viewtype")), ElementsAre("tracetree_tracefrom"));
}

// B is met first at depth 2 (through X) and then at depth 1: it is walked again from depth 1.
TEST_P(ViewBuilderTest, ARequirementMetNearerItsBaseIsWalkedAgain) {
    m_graph->trace(r("SR1"), r("SR5"));
    m_graph->trace(r("SR5"), r("SR2"));
    m_graph->trace(r("SR1"), r("SR2"));
    m_graph->trace(r("SR2"), r("SR3"));
    const QString stream = tree(keys({"SR1"}), QString::fromLatin1(kForward), QStringLiteral("2"));
    // SR3 lies at depth 2 below SR2 of depth 1; below SR2 of depth 2 the walk recorded it too.
    EXPECT_THAT(testing::treeElements(stream), ElementsAre("SR1@0", "SR2@1", "SR3@2", "SR5@1", "SR2@2", "SR3@3"));
}

// C is entered first as A's child, a leaf of a direction the tree does not follow; reached
// then by A's trace, it is walked, so that its own trace to D is written.
TEST_P(ViewBuilderTest, ARequirementEnteredAsALeafIsWalkedWhenReachedAgain) {
    m_graph->relate(r("SR1"), r("SR3"), 1);
    m_graph->trace(r("SR1"), r("SR3"));
    m_graph->trace(r("SR3"), r("SR4"));
    EXPECT_THAT(testing::treeElements(tree(keys({"SR1"}))), ElementsAre("SR1@0", "SR3@1", "SR4@2"));
}

// Parents are walked one level and written nowhere; two rows between the same pair give one record.
TEST_P(ViewBuilderTest, HierarchyAndDuplicateRowsInATraceTree) {
    m_graph->relate(r("SR6"), r("SR1"), 1, 1);
    m_graph->trace(r("SR1"), r("SR2"));
    m_graph->trace(r("SR1"), r("SR2"));
    const QString stream = tree(keys({"SR1"}));
    EXPECT_THAT(testing::treeElements(stream), ElementsAre("SR1@0", "SR2@1"));
    // The base requirement's suspect text is its parent relationship's mark.
    EXPECT_THAT(testing::pairValues(stream, QStringLiteral("suspect")), ElementsAre("1", "0"));
    EXPECT_THAT(testing::pairValues(tree(keys({"SR2"})), QStringLiteral("suspect")), ElementsAre("n/a"));
}

TEST_P(ViewBuilderTest, LocationsDecideWhichRelatedRequirementsAreTakenIn) {
    const int32_t partner = m_graph->partnerReq(0);
    m_graph->trace(r("SR1"), r("SR2"));
    m_graph->trace(r("SR1"), r("SR3"));
    m_graph->relate(r("SR1"), partner, 0, 0, 0, m_graph->partnerKey());
    const QString partnerTag = m_graph->sample().set().partner.requirements.key(partner);
    struct Case {
        int32_t locations;
        QStringList below;
    };
    const Case cases[] = {
        {1, {"SR2@1"}},
        {3, {"SR2@1", "SR3@1"}},
        {5, {"SR2@1", partnerTag + "@1"}},
        {9, {"SR2@1"}},
        {15, {"SR2@1", "SR3@1", partnerTag + "@1"}},
    };
    for (const Case& c : cases) {
        QStringList elements = testing::treeElements(tree(keys({"SR1", "SR2"}), QString::fromLatin1(kForward), QString(), 0, c.locations));
        ASSERT_GE(elements.size(), 2);
        EXPECT_EQ(elements.takeFirst(), QStringLiteral("SR1@0"));
        EXPECT_EQ(elements.takeLast(), QStringLiteral("SR2@0"));
        EXPECT_EQ(elements, c.below) << c.locations;
    }
}

// Walks of 1, 1 and more visits with threshold 2: the first two base keys are walked. (A
// requirement reached by a trace is visited again as the trace's other end.)
TEST_P(ViewBuilderTest, TheTraversalThresholdStopsBetweenBaseKeys) {
    for (const auto& [from, to] : {std::pair{"SR3", "SR13"}, {"SR13", "SR14"}, {"SR14", "SR15"}, {"SR15", "SR16"}})
        m_graph->trace(r(from), r(to));
    const std::vector<int32_t> base = keys({"SR1", "SR2", "SR3"});
    const QString stream = tree(base, QString::fromLatin1(kForward), QString(), 2);
    EXPECT_EQ(m_builder.lastBaseKeyIndex(), 1);
    EXPECT_THAT(testing::treeElements(stream), ElementsAre("SR1@0", "SR2@0"));
    EXPECT_THAT(testing::pairValues(stream, QStringLiteral("key")), ElementsAre(QStringLiteral("0.") + QString::number(r("SR3"))));
    // Threshold 0 is 2000; an empty key array walks nothing.
    tree(base, QString::fromLatin1(kForward), QString(), 0);
    EXPECT_EQ(m_builder.lastBaseKeyIndex(), 2);
    EXPECT_EQ(m_builder.traceTreeThreshold(), 2000);
    const QString empty = tree({});
    EXPECT_EQ(m_builder.lastBaseKeyIndex(), -1);
    EXPECT_THAT(testing::pairValues(empty, QStringLiteral("basecount")), ElementsAre("0"));
}

// Statements grow with the depth of the walk, not with the number of requirements.
TEST_P(ViewBuilderTest, StatementsPerBuildDoNotGrowWithTheRequirements) {
    int counts[2] = {0, 0};
    for (const int size : {2, 12}) {
        testing::RelationGraph graph(GetParam());
        std::vector<int32_t> base;
        for (int i = 1; i <= size; ++i) {
            const int32_t top = graph.req(QStringLiteral("SR%1").arg(i));
            graph.trace(top, graph.req(QStringLiteral("SR%1").arg(i + 20)));
            graph.trace(graph.req(QStringLiteral("SR%1").arg(i + 20)), graph.req(QStringLiteral("SR%1").arg(i + 40)));
            base.push_back(top);
        }
        const com::Ptr<IPOS>& ipos = graph.ipos();
        repository::testing::StatementCounter counter(graph.sample().database());
        ViewBuilder builder;
        const QString stream = builder.getViewData(ipos, testing::keyArray(base), graph.project()->guid(), QString::fromLatin1(kForward),
                                                   eViewType_ReqTraceTree, QString(), QString(), 15, 0, QString(), 0);
        EXPECT_EQ(testing::treeElements(stream).size(), size * 3);
        EXPECT_EQ(builder.relationStatements(), 3);
        counts[size == 12] = counter.count();
    }
    EXPECT_EQ(counts[0], counts[1]);
}

TEST_P(ViewBuilderTest, FailuresCarryTheirChainAndLeaveNoTreeWaiting) {
    const com::Ptr<IPOS>& ipos = m_graph->ipos();
    const QString guid = m_graph->project()->guid();
    const auto failure = [&](int32_t viewType, const QString& properties) {
        try {
            ViewBuilder builder;
            builder.getViewData(ipos, testing::keyArray(keys({"SR1"})), guid, properties, viewType, QString(), QString(), 15, 0, QString(), 0);
        } catch (const com::Error& e) {
            return e;
        }
        return com::Error(0);
    };
    const com::Error type = failure(4, QString());
    EXPECT_EQ(type.number(), com::objectError(eMsg_ViewTypeNotSupported));
    EXPECT_THAT(type.source().toStdString(), StartsWith("VlIPOS.Builder.getViewData\r\nVlIPOS.BuilderData.setViewType"));
    const com::Error parse = failure(eViewType_ReqTraceTree, QStringLiteral(";broken"));
    EXPECT_EQ(parse.number(), com::objectError(eMsg_ViewPropertyStringParseError));
    EXPECT_THAT(parse.source().toStdString(), StartsWith("VlIPOS.Builder.getViewData\r\nVlIPOS.Builder.getViewData"));
    // A statement the database rejects fails the walk with the procedures it passed; the
    // relationship query logs it first.
    const QTemporaryDir logs;
    qputenv("VL_IPOS_LOG_DIR", QFile::encodeName(logs.path()));
    ipos->setEventLogEnabled(true);
    m_graph->sample().database().run(QStringLiteral("DROP TABLE VLTORELATIONSHIPS"));
    const com::Error rejected = failure(eViewType_ReqTraceTree, QString::fromLatin1(kForward));
    ipos->setEventLogEnabled(false);
    qunsetenv("VL_IPOS_LOG_DIR");
    EXPECT_NE(rejected.number(), 0);
    EXPECT_THAT(rejected.source().toStdString(),
                StartsWith("VlIPOS.Builder.getViewData\r\nVlIPOS.Builder.traverseBaseReqs_\r\nVlIPOS.Builder.traverseReqRels_\r\n"
                           "VlIPOS.modIPOS.getReqRelRS\r\n"));
    QFile log(QDir(logs.path()).filePath(QStringLiteral("VlIPOS.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromLatin1(log.readAll());
    const qsizetype first = logged.indexOf(QStringLiteral("[INST="));
    EXPECT_EQ(logged.mid(first, logged.indexOf(QStringLiteral("[INST="), first + 1) - first).count(QStringLiteral(",FUNC=VlIPOS.modIPOS.getReqRelRS")), 1)
        << logged.toStdString();
    EXPECT_FALSE(traceTreeWaiting());
    // The attribute matrix goes to the direct-SQL path, which reads no relationship without trace columns.
    EXPECT_EQ(failure(eViewType_ReqAttrMatrix, QString()).number(), 0);
}

TEST_P(ViewBuilderTest, TheKeysOfAViewsQuery) {
    const com::Ptr<IPOS>& ipos = m_graph->ipos();
    const auto& main = m_graph->sample().set().main;
    const QString query = QStringLiteral("ReqType.Key(%1)").arg(main.requirementTypes.value(QStringLiteral("FEAT")));
    QString extGuid = QStringLiteral("untouched");
    ViewBuilder builder;
    const com::Variant found = builder.getViewKeys(ipos, main.project.guid, eViewType_ReqTraceMatrix, query, QString(), extGuid, 0, 1);
    ASSERT_TRUE(found.isArray());
    EXPECT_GT(found.toArray().upperBound(1), 0);
    EXPECT_EQ(found.toArray().get(found.toArray().lowerBound(1)).type(), com::VarType::Long);
    EXPECT_EQ(extGuid, QStringLiteral("untouched"));
    // A trace tree's query goes through the query engine's base filter; the same keys come back.
    const com::Variant tree = builder.getViewKeys(ipos, main.project.guid.toLower(), eViewType_ReqTraceTree, query, QString(), extGuid, 0, 1);
    EXPECT_EQ(tree.toArray().upperBound(1), found.toArray().upperBound(1));
    EXPECT_EQ(extGuid, QStringLiteral("untouched"));
    // A query of the related project writes that project's GUID back.
    const auto& partner = m_graph->sample().set().partner;
    const QString other = QStringLiteral("ReqType.Key(%1.%2)").arg(m_graph->partnerKey()).arg(partner.requirementTypes.begin().value());
    QString written;
    EXPECT_TRUE(builder.getViewKeys(ipos, main.project.guid, eViewType_ReqTraceMatrix, other, QString(), written, 0, 1).isArray());
    EXPECT_EQ(written.compare(partner.project.guid, Qt::CaseInsensitive), 0) << written.toStdString();
    // No open project of that GUID: Empty, unless a sweep is asked for.
    const QString unknown = QStringLiteral("{00000000-0000-4000-8000-00000000BEEF}");
    EXPECT_TRUE(builder.getViewKeys(ipos, unknown, eViewType_ReqTraceMatrix, query, QString(), extGuid, 0, 1).isEmpty());
    const com::Error sweep = testing::errorOf([&] { builder.getViewKeys(ipos, unknown, eViewType_ReqTraceMatrix, query, QString(), extGuid, 2, 1); });
    EXPECT_EQ(sweep.number(), com::kErrObjectNotSet);
    EXPECT_THAT(sweep.description().toStdString(), ::testing::EndsWith("\r\nNo open project has the GUID \"" + unknown.toStdString() + "\"."));
}

TEST_P(ViewBuilderTest, RelationFiltersRunEachTypedCondition) {
    const com::Ptr<IPOS>& ipos = m_graph->ipos();
    const auto& types = m_graph->sample().set().main.requirementTypes;
    const int32_t sr = types.value(QStringLiteral("SR")), feat = types.value(QStringLiteral("FEAT")), tc = types.value(QStringLiteral("TC"));
    const Outside project(com::Ptr<com::Dispatchable>(m_graph->project()));
    const auto definition = [&](const QString& text) {
        com::Variant queryText(text), queryDef, keys;
        project.call("QueryFetch", int32_t(1), int32_t(2), com::Variant::byRef(queryText), com::Variant::byRef(queryDef),
                     com::Variant::byRef(keys));
        return Outside::of(queryDef);
    };
    const QString one = QStringLiteral("ReqType.Key(%1) %1.RelCriteria(tracefrom %2.Criteria() %3.Criteria())").arg(sr).arg(feat).arg(tc);
    const Outside queryDef = definition(one);
    EXPECT_TRUE(hasRelTypedComplexExpression_(project, queryDef));
    EXPECT_FALSE(hasRelTypedComplexExpression_(project, Outside()));
    EXPECT_FALSE(hasRelTypedComplexExpression_(project, definition(one + QStringLiteral(" %1.RelCriteria(Not parent %1.Criteria())").arg(sr))));
    EXPECT_FALSE(hasRelTypedComplexExpression_(project, definition(QStringLiteral("ReqType.Key(%1)").arg(sr))));

    const auto data = com::makeObject<ViewBuilderData>();
    data->setIPOS(ipos);
    data->setQueryDef(queryDef);
    fetchRelFilterQueryResults_(project, *data);
    const auto results = dictionaryOf(data->getRelFilterQuerryResults().variant());
    ASSERT_TRUE(results);
    ASSERT_EQ(results->count(), 2);
    const com::SafeArray features = results->item(QStringLiteral("1")).toArray();
    EXPECT_GE(features.upperBound(2) + 1, 30);
    EXPECT_EQ(relFilterQueryText(5, QStringLiteral("C")), QStringLiteral("ReqType.Key(5) 5.Criteria(C)"));
}

INSTANTIATE_TEST_SUITE_P(, ViewBuilderTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace vlipos
