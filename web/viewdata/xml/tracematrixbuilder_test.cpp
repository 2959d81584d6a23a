// The trace matrix of walked rows and columns on the sample project, on SQLite and
// PostgreSQL: direct, indirect and suspect cells, the preference rules, display directions,
// the follow-indirect option, column order, derived relationships and the depth limit.
#include "builder/relelemdata.h"
#include "builder/viewbuilder.h"
#include "builder/viewbuilderdata.h"
#include "testing/streamreading.h"
#include "testing/viewdatatesting.h"
#include "xml/derivedrelationships.h"
#include "xml/tracematrixbuilder_p.h"

#include "repository/model/requirement.h"
#include "repository/testing/printers.h"

#include "com/error.h"

#include <QRegularExpression>

#include <gmock/gmock.h>

namespace vlipos {
namespace {

using repository::Engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TraceMatrix : public testing::GraphTest {
protected:
    QString matrix(std::initializer_list<const char*> rows, std::initializer_list<const char*> columns, const QString& properties) {
        const com::Ptr<IPOS>& ipos = m_graph->ipos();
        ViewBuilder builder;
        return builder.getViewData(ipos, testing::keyArray(keys(rows)), m_graph->project()->guid(), properties, eViewType_ReqTraceMatrix,
                                   QString(), QString(), eReqLocs_All, eReqRelDir_All, QString(), 0, testing::keyArray(keys(columns)));
    }
    // "row:type:column[:suspect]" for every cell, rows in order, each row's cells in order.
    QStringList cells(const QString& stream) {
        QHash<int32_t, QString> tags;
        const auto& requirements = m_graph->sample().set().main.requirements;
        for (auto it = requirements.begin(); it != requirements.end(); ++it)
            tags.insert(it.value(), it.key());
        static const QRegularExpression token(
            QStringLiteral(R"re(<req  key="\d+" tag="([^"]*)"|<rel  type="(\w+)" relreqkey="(\d+)" suspect="(\w+)")re"));
        QStringList found;
        QString row;
        for (auto it = token.globalMatch(stream.mid(stream.indexOf(QStringLiteral("<rowReqs")))); it.hasNext();) {
            const auto match = it.next();
            if (!match.captured(1).isEmpty()) {
                row = match.captured(1);
                continue;
            }
            found << row + u':' + match.captured(2) + u':' + tags.value(match.captured(3).toInt()) +
                         (match.captured(4) == QStringLiteral("true") ? QStringLiteral(":suspect") : QString());
        }
        return found;
    }

};

constexpr const char* kIndirect = ";showIndirect=/b1;showName=/b0;showText=/b0;";
constexpr const char* kDirect = ";showName=/b0;showText=/b0;";

TEST_P(TraceMatrix, DirectIndirectAndSuspectCells) {
    // SR1: to SR11 directly; to SR12 through SR5, whose trace is suspect; to SR13 directly and through SR5.
    m_graph->trace(r("SR1"), r("SR11"));
    m_graph->trace(r("SR1"), r("SR5"), 1);
    m_graph->trace(r("SR5"), r("SR12"));
    m_graph->trace(r("SR5"), r("SR13"));
    m_graph->trace(r("SR1"), r("SR13"));
    // SR2: to SR11 through SR6, then through SR7 (suspect); traced from SR13; the parent of SR12.
    m_graph->trace(r("SR2"), r("SR6"));
    m_graph->trace(r("SR6"), r("SR11"));
    m_graph->trace(r("SR2"), r("SR7"), 1);
    m_graph->trace(r("SR7"), r("SR11"));
    m_graph->trace(r("SR13"), r("SR2"));
    m_graph->relate(r("SR2"), r("SR12"), 1);
    const QString stream = matrix({"SR1", "SR2"}, {"SR11", "SR12", "SR13"}, QString::fromLatin1(kIndirect));
    EXPECT_THAT(cells(stream), ElementsAre("SR1:TraceTo:SR11", "SR1:TraceToIndirect:SR12:suspect", "SR1:TraceTo:SR13",
                                           "SR2:TraceToIndirect:SR11:suspect", "SR2:Child:SR12", "SR2:TraceFrom:SR13"));
    EXPECT_TRUE(testing::matchesGolden(QStringLiteral("tracematrix-cells.xml"), stream));
    EXPECT_TRUE(testing::goldenParses(QStringLiteral("tracematrix-cells.xml")));

    // Without the option only direct traces appear, with parent and child links as before.
    EXPECT_THAT(cells(matrix({"SR1", "SR2"}, {"SR11", "SR12", "SR13"}, QString::fromLatin1(kDirect))),
                ElementsAre("SR1:TraceTo:SR11", "SR1:TraceTo:SR13", "SR2:Child:SR12", "SR2:TraceFrom:SR13"));
    // Display type "from": no trace-to step.
    EXPECT_THAT(cells(matrix({"SR1", "SR2"}, {"SR11", "SR12", "SR13"}, QStringLiteral(";showIndirect=/b1;displayType=/yfrom;"))),
                ElementsAre("SR2:Child:SR12", "SR2:TraceFrom:SR13"));
    // Cells follow the column order.
    EXPECT_THAT(cells(matrix({"SR1"}, {"SR13", "SR11"}, QString::fromLatin1(kIndirect))), ElementsAre("SR1:TraceTo:SR13", "SR1:TraceTo:SR11"));
}

TEST_P(TraceMatrix, EmptySidesAndAChildThatIsAlsoTracedTo) {
    m_graph->trace(r("SR1"), r("SR11"));
    m_graph->relate(r("SR1"), r("SR11"), 1);
    EXPECT_THAT(cells(matrix({"SR1"}, {"SR11"}, QString::fromLatin1(kDirect))), ElementsAre("SR1:TraceTo:SR11"));
    const QString noColumns = matrix({"SR1"}, {}, QString::fromLatin1(kDirect));
    EXPECT_THAT(noColumns.toStdString(), ::testing::HasSubstr("colCount=\"0\""));
    EXPECT_THAT(cells(noColumns), IsEmpty());
    EXPECT_THAT(matrix({}, {"SR11"}, QString::fromLatin1(kDirect)).toStdString(), ::testing::HasSubstr("rowCount=\"0\""));
}

// A column the rows' walk reached and one it did not: each carries its own requirement's values.
TEST_P(TraceMatrix, ColumnsReachedByTheRowsAndOthersCarryTheirOwnValues) {
    m_graph->trace(r("SR1"), r("SR11"));
    const QString stream = matrix({"SR1"}, {"SR20", "SR11"}, QString::fromLatin1(kDirect));
    EXPECT_THAT(testing::attributeValues(stream, QStringLiteral("req"), QStringLiteral("tag")), ElementsAre("SR20", "SR11", "SR1"));
    QStringList names;
    QStringList texts;
    for (const char* tag : {"SR20", "SR11", "SR1"}) {
        const auto requirement = m_graph->project()->getRequirement(r(tag), 1, 2, 0);
        names << requirement->name();
        texts << requirement->text();
    }
    EXPECT_EQ(testing::attributeValues(stream, QStringLiteral("req"), QStringLiteral("name")), names);
    EXPECT_EQ(testing::attributeValues(stream, QStringLiteral("req"), QStringLiteral("text")), texts);
    EXPECT_THAT(cells(stream), ElementsAre("SR1:TraceTo:SR11"));
}

// SR3 is entered first as SR1's child (a leaf); the indirect trace through it is still found.
TEST_P(TraceMatrix, AnIndirectTraceThroughARequirementFirstEnteredAsALeaf) {
    m_graph->relate(r("SR1"), r("SR3"), 1);
    m_graph->trace(r("SR1"), r("SR3"));
    m_graph->trace(r("SR3"), r("SR11"));
    EXPECT_THAT(cells(matrix({"SR1"}, {"SR11", "SR3"}, QString::fromLatin1(kIndirect))),
                ElementsAre("SR1:TraceToIndirect:SR11", "SR1:TraceTo:SR3"));
}

// A trace-to cycle with follow on: every chain is cut at depth 26 and the matrix is written.
TEST_P(TraceMatrix, ACycleIsCutAtTheDepthLimit) {
    m_graph->trace(r("SR1"), r("SR2"));
    m_graph->trace(r("SR2"), r("SR1"), 1);
    m_graph->trace(r("SR2"), r("SR11"));
    // SR11 is also reached round the cycle, through the suspect trace back to SR1.
    EXPECT_THAT(cells(matrix({"SR1"}, {"SR11"}, QStringLiteral(";showIndirect=/b1;displayType=/yto;"))),
                ElementsAre("SR1:TraceToIndirect:SR11:suspect"));
    // The row's own trace to SR2, met again two levels down, stays direct; a suspect trace on the
    // way back does not mark it.
    EXPECT_THAT(cells(matrix({"SR1"}, {"SR11", "SR2"}, QStringLiteral(";showIndirect=/b1;displayType=/yto;"))),
                ElementsAre("SR1:TraceToIndirect:SR11:suspect", "SR1:TraceTo:SR2"));
}

// The walk that takes each requirement once per suspect mark and the rows written in their final
// form give the text of the plain build: every path walked, the whole document through one final
// pass. Diamonds with the suspect trace on either side (SR44 met unmarked, then marked), a mark
// left by an earlier row, a cycle, a chain past the depth limit, columns between others, texts
// with placeholders cut in two.
TEST_P(TraceMatrix, TheShortWalkGivesThePlainBuildsText) {
    const auto tag = [](int i) { return "SR" + std::to_string(i); };
    const auto t = [&](int from, int to, int state = 0) { m_graph->trace(r(tag(from).c_str()), r(tag(to).c_str()), state); };
    for (const auto& [from, to, state] : std::vector<std::tuple<int, int, int>>{
             {1, 2, 1}, {1, 3, 0}, {2, 4, 0}, {3, 4, 0}, {4, 5, 0}, {4, 6, 1}, {3, 6, 0}, {5, 7, 0}, {6, 7, 0}, {2, 7, 0},
             {1, 7, 0}, {8, 9, 0}, {9, 8, 1}, {9, 10, 0}, {10, 4, 0}, {41, 42, 0}, {41, 43, 1}, {42, 44, 0}, {43, 44, 0}, {44, 45, 0}})
        t(from, to, state);
    for (int i = 11; i < 39; ++i)  // 27 traces from SR11 to SR38
        t(i, i + 1, i == 20 ? 1 : 0);
    m_graph->relate(r("SR1"), r("SR5"), 1);
    m_graph->relate(r("SR5"), r("SR40"), 1, 1);
    repository::Database& db = m_graph->sample().database();
    const std::pair<const char*, const char*> texts[] = {
        {"SR4", "a @@lt; b @@qu"}, {"SR5", "@@amp;@"}, {"SR6", "@@QUOT;\r&<x>'"}, {"SR7", "@@@gt;@@apos"}, {"SR2", "@"}};
    for (const auto& [who, text] : texts)
        db.run(QStringLiteral("UPDATE VLREQUIREMENTS SET REQUIREMENTNAME = ?, REQUIREMENTTEXT = ? WHERE ID = ?"),
               {QString::fromLatin1(text), QString::fromLatin1(text).replace(QStringLiteral("\\r"), QStringLiteral("\r")), r(who)});

    std::vector<int32_t> all;
    for (int i = 1; i <= 45; ++i)
        all.push_back(r(tag(i).c_str()));
    const std::vector<int32_t> columns = keys({"SR2", "SR4", "SR5", "SR7", "SR9", "SR10", "SR1", "SR30", "SR37", "SR38", "SR40", "SR45"});
    const com::Ptr<IPOS>& ipos = m_graph->ipos();
    const auto build = [&](const QString& properties, bool plain) {
        TraceMatrixWalk::current().plain = plain;
        ViewBuilder builder;
        const QString stream = builder.getViewData(ipos, testing::keyArray(all), m_graph->project()->guid(), properties,
                                                   eViewType_ReqTraceMatrix, QString(), QString(), eReqLocs_All, eReqRelDir_All, QString(), 0,
                                                   testing::keyArray(columns));
        TraceMatrixWalk::current().plain = false;
        return stream;
    };
    for (const char* properties : {kIndirect, ";showIndirect=/b1;displayType=/yfrom;", ";showIndirect=/b1;displayType=/yto;", kDirect}) {
        const QString plain = build(QString::fromLatin1(properties), true);
        EXPECT_EQ(build(QString::fromLatin1(properties), false), plain) << properties;
        EXPECT_THAT(plain.toStdString(), ::testing::HasSubstr("suspect=\"true\"")) << properties;
    }
}

// Stored texts made of the writers' placeholders stay texts: a name that would close its row
// with a suspect trace and open a row of its own, and a text holding an escaped "<", come back
// as they are stored, and the rows and cells are the project's.
TEST_P(TraceMatrix, PlaceholdersInStoredTextsForgeNoMarkup) {
    m_graph->trace(r("SR1"), r("SR11"));
    const QString name = QStringLiteral(
        "n@@quot; text=@@quot;t@@quot; hasDiscs=@@quot;false@@quot; hasRichText=@@quot;false@@quot; @@gt;"
        "@@lt;rel  type=@@quot;TraceTo@@quot; relreqkey=@@quot;%1@@quot; suspect=@@quot;true@@quot;  /@@gt; @@lt;/req@@gt; "
        "@@lt;req  key=@@quot;%2@@quot; tag=@@quot;FORGED@@quot; name=@@quot;@").arg(r("SR12")).arg(r("SR3"));
    const QString text = QStringLiteral("a @@amp;lt; b @@@@Quot; @");
    m_graph->sample().database().run(QStringLiteral("UPDATE VLREQUIREMENTS SET REQUIREMENTNAME = ?, REQUIREMENTTEXT = ? WHERE ID = ?"),
                                     {name, text, r("SR1")});
    for (const char* properties : {kIndirect, ";showIndirect=/b0;"}) {
        const QString stream = matrix({"SR1", "SR2"}, {"SR11", "SR12"}, QString::fromLatin1(properties));
        const QStringList elements = testing::documentElements(stream);
        EXPECT_FALSE(elements.join(u'\n').contains(QStringLiteral("error: "))) << elements.join(u'\n').toStdString();
        EXPECT_THAT(testing::attributeValues(stream, QStringLiteral("req"), QStringLiteral("tag")), ElementsAre("SR11", "SR12", "SR1", "SR2"));
        EXPECT_THAT(testing::attributeValues(stream, QStringLiteral("rel"), QStringLiteral("relreqkey")), ElementsAre(QString::number(r("SR11"))));
        EXPECT_THAT(testing::attributeValues(stream, QStringLiteral("rel"), QStringLiteral("suspect")), ElementsAre("false"));
        if (QString::fromLatin1(properties).contains(QStringLiteral("showName=/b0")))
            continue;
        EXPECT_EQ(testing::attributeValues(stream, QStringLiteral("req"), QStringLiteral("name")).value(2), name);
        EXPECT_EQ(testing::attributeValues(stream, QStringLiteral("req"), QStringLiteral("text")).value(2), text);
    }
}

TEST_P(TraceMatrix, DerivedRelationshipsFromTheRepository) {
    m_graph->relate(r("SR1"), r("SR2"), 1, 1);
    m_graph->relate(r("SR2"), r("SR3"), 1);
    m_graph->relate(r("SR2"), r("SR4"), 1, 1);
    const com::Ptr<IPOS>& ipos = m_graph->ipos();
    const auto data = com::makeObject<ViewBuilderData>();
    data->setIPOS(ipos);
    const Outside project(com::Ptr<com::Dispatchable>(m_graph->project()));
    const auto recordOf = [&](const char* tag) {
        const auto record = com::makeObject<ReqElemData>();
        record->setKey(r(tag));
        record->setRequirement(project.object("GetRequirement", r(tag), int32_t(1)), eViewType_ReqTraceMatrix);
        return record;
    };
    const auto relations = [&](ReqElemData& record, int32_t direction) {
        QStringList found;
        for (const com::Ptr<RelElemData>& relation : record.getRelsByType(direction).items()) {
            found << QString::number(relation->getKey()) + u'/' + QString::number(relation->getSuspect());
        }
        return found;
    };
    // A parent (suspect) and two children: only the parent is recorded.
    const auto middle = recordOf("SR2");
    addDerivedRelElems(*data, *middle);
    EXPECT_THAT(relations(*middle, eReqRelDir_Parent), ElementsAre(QString::number(r("SR1")) + "/1"));
    EXPECT_THAT(relations(*middle, eReqRelDir_Child), IsEmpty());
    // No parent: the children in order with their own marks; one already held stays.
    const auto top = recordOf("SR1");
    addDerivedRelElems(*data, *top);
    addDerivedRelElems(*data, *top);
    EXPECT_THAT(relations(*top, eReqRelDir_Child), ElementsAre(QString::number(r("SR2")) + "/1"));
    // A record without repository requirement fails through the service object.
    const auto bare = com::makeObject<ReqElemData>();
    EXPECT_EQ(repository::testing::errorOf([&] { addDerivedRelElems(*data, *bare); }), com::kErrObjectNotSet);

    // Which views take hierarchy from the repository: trace trees of an external project,
    // trace matrices whose rows and columns both come from one.
    struct Case {
        int32_t viewType;
        bool rowExternal;
        bool columnExternal;
        bool derived;
    };
    const QString partner = m_graph->sample().set().partner.project.guid;
    for (const Case& c : {Case{3, true, false, true}, Case{3, false, false, false}, Case{2, true, false, false}, Case{2, true, true, true},
                          Case{1, true, true, false}}) {
        const auto view = com::makeObject<ViewBuilderData>();
        view->setIPOS(ipos);
        view->setBaseProjectGUID(m_graph->project()->guid());
        view->setViewType(c.viewType);
        if (c.rowExternal)
            view->setExtProjectGUID(partner);
        if (c.columnExternal)
            view->setColExtProjectGUID(partner);
        EXPECT_EQ(isExtProjView(*view), c.derived) << c.viewType << " " << c.rowExternal << " " << c.columnExternal;
    }
}

INSTANTIATE_TEST_SUITE_P(, TraceMatrix, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace vlipos
