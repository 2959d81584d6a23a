// The trace tree in parts and the trace matrix on a generated project of 10,000 requirements
// in four layers (traces only from one layer to the next, four per requirement: 30,000;
// parents within a type), on SQLite and PostgreSQL, each beside a naive walk requirement by
// requirement through the object model building the same answer. Counters: the time of the
// first part and of the slowest resume (wall and the thread's CPU time), the statements of a
// build at 1,000 and at 10,000 requirements. Each runs at 2,500 and 10,000 requirements, for its
// growth.
#include "builder/viewbuilder.h"
#include "service/ipos.h"
#include "testing/treereading.h"
#include "testing/viewdatatesting.h"
#include "outside/services.h"
#include "xml/cleantext.h"
#include "xml/stream.h"
#include "xml/tracematrixwriter.h"
#include "xml/tracetree.h"
#include "xml/tracetree_p.h"

#include "repository/database/database.h"
#include "repository/model/project.h"
#include "repository/model/relationship.h"
#include "repository/model/relationships.h"
#include "repository/model/reqtype.h"
#include "repository/model/requirement.h"
#include "repository/model/testing/samplemodel.h"

#include "testing/ratiobenchmark.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSet>

#include <map>
#include <memory>

namespace vlipos {
namespace {

using repository::Engine;

constexpr int kRequirements = 10000;
constexpr int kSmall = 1000;
// The lower size of the growth measurement is 10,000 / 4 = 2,500 requirements, 625 per layer.
constexpr int kGrowthFactor = 4;
constexpr int kLayers = 4;
// Each level of the tree multiplies by this number, so one top requirement opens 1 + 4 + 16 + 64 =
// 85 requirement objects, and 2,500 of them open 212,500.
constexpr int kFanOut = 4;
// Traces lead to the first requirements of the next layer, so that the requirements below the
// top layer are shared by many and the tree outgrows its part.
constexpr int kTargets = 2500;
// If all top requirements are walked, even the smaller size gives 625 x 85 = 53,125 elements, more
// than one part holds, so resumes are measured at both sizes.
constexpr int32_t kThreshold = 32000;
const QString kTreeProperties = QStringLiteral(";forward=/b1;showName=/b1;showText=/b1;");

// The sample at scale 40 with its traces replaced by the layered ones over its first n requirements.
class Generated {
public:
    // The sample has to hold at least kRequirements keys, as the range is taken by plain offset.
    // The order in m_keys decides the layer of each requirement.
    explicit Generated(Engine engine) : m_sample(engine, 40) {
        const auto& all = m_sample.main().requirementKeys;
        m_keys.assign(all.begin(), all.begin() + kRequirements);
    }

    // Here n has to be a multiple of kLayers and at least 16, so that the keys fall into layers 0
    // to 3 and a layer offers four different targets.
    void layer(int n) {
        repository::Database& db = m_sample.mainDatabase();
        repository::Transaction transaction(db);
        db.run(QStringLiteral("DELETE FROM VLTORELATIONSHIPS WHERE TYPE = 0"));
        const int size = n / kLayers;
        // Parents and children stay within a layer, so every requirement is walked at the depth of its layer.
        QHash<int32_t, int> layerOf;
        // With n at 1,000 a layer has 250 requirements: index 249 is in layer 0 and index 250 in
        // layer 1.
        for (int i = 0; i < n; ++i)
            layerOf.insert(m_keys[size_t(i)], i / size);
        const repository::ResultSet hierarchy = db.run(QStringLiteral("SELECT ID, REQUIREMENTID, TOID FROM VLTORELATIONSHIPS WHERE TYPE = 1"));
        for (qsizetype row = 0; row < hierarchy.rowCount(); ++row) {
            const int from = layerOf.value(hierarchy.at(row, 1).toInt(), -1);
            const int to = layerOf.value(hierarchy.at(row, 2).toInt(), -1);
            // Keys outside the first n count as -1, so a link between two of them stays, while one
            // that leads into or out of the layers goes. A later call does not put deleted links
            // back, so the hierarchy left fits every size laid out so far.
            if (from != to)
                db.run(QStringLiteral("DELETE FROM VLTORELATIONSHIPS WHERE ID = ?"), {hierarchy.at(row, 0)});
        }
        // The seed starts anew at each call, so the same n gives the same traces whatever sizes
        // came before. Unsigned arithmetic wraps around by the rules of the language.
        uint32_t seed = 12345;
        // The last layer gets no outgoing traces, which ends every trace path and lets the
        // recursive walks below finish.
        for (int i = 0; i < size * (kLayers - 1); ++i) {
            // The index of the first requirement in the next layer: for i = 2,600 and size 2,500
            // it is (1 + 1) x 2,500 = 5,000.
            const int next = (i / size + 1) * size;
            QSet<int32_t> targets;
            while (targets.size() < kFanOut) {
                seed = seed * 1103515245u + 12345u;
                // The low bits of such a generator repeat after short periods, so the lowest eight
                // are dropped before the remainder is taken.
                const int32_t to = m_keys[size_t(next + int((seed >> 8) % uint32_t(std::min(size, kTargets))))];
                // A repeated target is drawn again, so each requirement ends up with four
                // different ones.
                if (targets.contains(to))
                    continue;
                targets.insert(to);
                // About one trace in twenty is stored with STATE 1, chosen from the same seed.
                db.run(QStringLiteral("INSERT INTO VLTORELATIONSHIPS (REQUIREMENTID, TOID, EXTERNALPROJECTID, EXTERNALPROJECTTOID, TYPE, "
                                      "STATE, VERSIONNUMBER) VALUES (?, ?, 0, 0, 0, ?, '1.0000')"),
                       {m_keys[size_t(i)], to, (seed >> 4) % 20 == 0 ? 1 : 0});
            }
        }
        transaction.commit();
        m_size = n;
        // The project is opened once, after the first layout is committed; later layouts change
        // the rows under the same open project.
        if (!m_project) {
            m_project = m_sample.open();
            m_ipos = testing::createIPOS(m_sample.application());
        }
    }

    std::vector<int32_t> topLayer() const { return {m_keys.begin(), m_keys.begin() + m_size / kLayers}; }
    std::vector<int32_t> all() const { return {m_keys.begin(), m_keys.begin() + m_size}; }
    repository::Project& project() { return *m_project; }
    repository::Database& database() { return m_sample.mainDatabase(); }

    // Returns the first part only. The caller owns the builder, to ask it how far the tree
    // reaches, and fetches the other parts with resumeTraceTreeXML while traceTreeWaiting is true.
    QString tree(ViewBuilder& builder) {
        builder.setTraceTreeThreshold(kThreshold);
        return builder.getViewData(m_ipos, testing::keyArray(topLayer()), m_project->guid(), kTreeProperties, eViewType_ReqTraceTree,
                                   QString(), QString(), eReqLocs_All, 0, QString(), 0);
    }
    QString matrix(bool indirect) {
        ViewBuilder builder;
        builder.setTraceTreeThreshold(kThreshold);
        // One key list is passed twice, matching the naive matrix, which takes its rows and
        // columns from a single list.
        const com::Variant keys = testing::keyArray(all());
        return builder.getViewData(m_ipos, keys, m_project->guid(),
                                   indirect ? QStringLiteral(";showIndirect=/b1;") : QStringLiteral(";showIndirect=/b0;"),
                                   eViewType_ReqTraceMatrix, QString(), QString(), eReqLocs_All, eReqRelDir_All, QString(), 0, keys);
    }

private:
    // Declared first and so destroyed last: the project and the IPOS made from the sample are
    // released before it.
    repository::testing::SampleModel m_sample;
    std::vector<int32_t> m_keys;
    int m_size = 0;
    com::Ptr<repository::Project> m_project;
    com::Ptr<IPOS> m_ipos;
};

// Both benchmarks share this fixture and change its size, so each lays out its own size before the
// timed runs. The layout made here also opens the project that project() dereferences.
Generated& generated(Engine engine) {
    return testing::keptFixture<Generated>(engine, [](Engine e) {
        auto made = std::make_unique<Generated>(e);
        made->layer(kRequirements);
        return made;
    });
}

// Statements of one build at 1,000 and at 10,000 requirements.
template <class Build>
std::pair<int, int> statementsAtTwoSizes(Generated& g, Build&& build) {
    int counts[2] = {0, 0};
    for (const int n : {kSmall, kRequirements}) {
        g.layer(n);
        build();  // the project's catalogue is read on first use
        // Counting starts after the warm-up build. Equal counts at both sizes mean that the
        // statements do not grow with the number of requirements.
        repository::testing::StatementCounter counter(g.project().database());
        build();
        // The comparison serves as the index: false, at 1,000 requirements, fills counts[0] and
        // true fills counts[1].
        counts[n == kRequirements] = counter.count();
    }
    return {counts[0], counts[1]};
}

// The naive walk: each requirement fetched alone through the model, its traces read from its own
// collections, the same document written.
class NaiveWalk {
public:
    explicit NaiveWalk(repository::Project& project) : m_project(project) {}

    // Each requirement fetched once, alone, and kept.
    com::Ptr<repository::Requirement> fetch(int32_t key) {
        // The reference into the hash holds only until the next insertion, so no other fetch may
        // run before the return. Callers get a copy of the pointer and can recurse freely.
        com::Ptr<repository::Requirement>& held = m_fetched[key];
        if (!held)
            held = m_project.getRequirement(key, 1, 2, 0);
        return held;
    }

    // The trace-to targets of a requirement in the order the tree writes them (sort key).
    std::vector<int32_t> tracesTo(repository::Requirement& r) {
        std::vector<std::pair<QString, int32_t>> sorted;
        const com::Ptr<repository::Relationships> traces = r.tracesTo();
        for (int32_t i = 1; i <= traces->count(); ++i) {
            const int32_t key = traces->item(i, 2)->destinationKey();
            const com::Ptr<repository::Requirement> target = fetch(key);
            // The key ends the sort text as digits, so targets equal in all that precedes it are
            // ordered as text, 10 before 9.
            sorted.emplace_back(QStringLiteral("A") + m_project.prefix() + target->reqType()->reqPrefix() + target->tag(8) +
                                    QStringLiteral("0.") + QString::number(key),
                                key);
        }
        std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first.compare(b.first, Qt::CaseInsensitive) < 0; });
        std::vector<int32_t> keys;
        for (const auto& [sortKey, key] : sorted)
            keys.push_back(key);
        return keys;
    }

    // The tree's requirement objects and their pairs under the parent, each requirement read through the model.
    void tree(int32_t key, int depth, const com::Ptr<xml::Node>& parent, const xml::Document& document) {
        // The walk keeps no list of visited requirements: a shared one is written again under each
        // parent and its traces are read again; only its fetch is saved. It ends because traces
        // lead strictly to the next layer, so depth runs from 0 to 3.
        const com::Ptr<repository::Requirement> r = fetch(key);
        const com::Ptr<xml::Node> object = document.createElement(QStringLiteral("obj"));
        object->setAttribute(QStringLiteral("type"), QStringLiteral("3"));
        object->setAttribute(QStringLiteral("key"), QString::number(key));
        object->setAttribute(QStringLiteral("guid"), r->guid());
        object->setAttribute(QStringLiteral("disp"), r->tag(2));
        appendPair(object, document, QStringLiteral("requirements"), r->tag(2));
        appendPair(object, document, QStringLiteral("tglvl"), r->tag(7));
        appendPair(object, document, QStringLiteral("name"), cleanText(r->name()));
        appendPair(object, document, QStringLiteral("text"), cleanText(r->text()));
        appendPair(object, document, QStringLiteral("avail"), QStringLiteral("1"));
        appendPair(object, document, QStringLiteral("suspect"), QStringLiteral("0"));
        appendPair(object, document, QStringLiteral("type"), QStringLiteral("base,related"));
        appendPair(object, document, QStringLiteral("depth"), QString::number(depth));
        appendPair(object, document, QStringLiteral("rtl"), QStringLiteral("0"));
        appendPair(object, document, QStringLiteral("hasRichText"), QStringLiteral("false"));
        const std::vector<int32_t> below = tracesTo(*r);
        // Only a requirement without targets gets this pair; count is an argument the call needs,
        // and its value is not read.
        if (below.empty()) {
            com::Variant count;
            appendPair(object, document, QStringLiteral("hasMoreTraces"), r->hasTracesTo(count) ? QStringLiteral("True") : QStringLiteral("False"));
        }
        for (const int32_t next : below)
            tree(next, depth + 1, object, document);
        parent->appendChild(object);
    }

    // The cells of one row: every column it reaches by trace (through others when indirect) or hierarchy, with its type.
    std::map<int32_t, QString> cells(int32_t row, const QSet<int32_t>& columns, bool indirect) {
        // Ordered by column key, so the cells of a row are written in ascending key order.
        std::map<int32_t, QString> found;
        const com::Ptr<repository::Requirement> r = fetch(row);
        for (const bool forward : {true, false})
            follow(*r, forward, indirect, columns, found, 0);
        const com::Ptr<repository::Relationships> children = r->children();
        // An existing entry is left alone, so a column already reached by a trace keeps its trace
        // type, and Child or Parent fills only columns still empty.
        for (int32_t i = 1; i <= children->count(); ++i)
            if (columns.contains(children->item(i, 2)->destinationKey()))
                found.try_emplace(children->item(i, 2)->destinationKey(), QStringLiteral("Child"));
        if (const com::Ptr<repository::Relationship> parent = r->parent(0); parent && columns.contains(parent->sourceKey()))
            found.try_emplace(parent->sourceKey(), QStringLiteral("Parent"));
        return found;
    }

    // The matrix document of those rows and columns, its cells found by `cells`.
    QString matrix(const std::vector<int32_t>& keys, bool indirect) {
        const QSet<int32_t> columns(keys.begin(), keys.end());
        const Outside buffer = createBuffer();
        // The writers append, so the order of calls is the order of the document: first the
        // columns, then each row with its relations between writeRowReqOpen and writeReqClose.
        writeTraceMatrixOpen(buffer, int32_t(keys.size()), int32_t(keys.size()), false, false, false, false);
        writeColReqsOpen(buffer, m_project.prefix(), m_project.guid());
        for (const int32_t key : keys) {
            const com::Ptr<repository::Requirement> r = fetch(key);
            writeColReq(buffer, key, r->tag(2), r->tag(7), r->name(), r->text(), false, r->textContainsNonTextData());
        }
        writeColReqsClose(buffer);
        writeRowReqsOpen(buffer, m_project.prefix(), m_project.guid());
        for (const int32_t key : keys) {
            const com::Ptr<repository::Requirement> r = fetch(key);
            writeRowReqOpen(buffer, key, r->tag(2), r->tag(7), r->name(), r->text(), false, r->textContainsNonTextData());
            for (const auto& [column, type] : cells(key, columns, indirect))
                writeRel(buffer, type, column, false);
            writeReqClose(buffer);
        }
        writeRowReqsClose(buffer);
        writeTraceMatrixClose(buffer);
        return escapeXML(bufferText(buffer));
    }


private:
    void follow(repository::Requirement& r, bool forward, bool indirect, const QSet<int32_t>& columns, std::map<int32_t, QString>& found,
                int depth) {
        // Depth is 0 for the row itself and grows by one for each requirement passed on the way.
        // An indirect path also continues through requirements that are not among the columns.
        const com::Ptr<repository::Relationships> traces = forward ? r.tracesTo() : r.tracesFrom();
        for (int32_t i = 1; i <= traces->count(); ++i) {
            const com::Ptr<repository::Relationship> trace = traces->item(i, 2);
            const int32_t other = forward ? trace->destinationKey() : trace->sourceKey();
            if (columns.contains(other)) {
                const QString type = (forward ? QStringLiteral("TraceTo") : QStringLiteral("TraceFrom")) +
                                     (depth > 0 ? QStringLiteral("Indirect") : QString());
                // A direct trace replaces what a detour left. If the row traces to A and then B,
                // and A traces to B, the visit to A records B as TraceToIndirect and the row's own
                // trace turns it into TraceTo. Deeper down, the first type found stays.
                if (!found.try_emplace(other, type).second && depth == 0)
                    found[other] = type;
            }
            // The limit bounds the recursion should traces form a loop; in the generated layers a
            // path ends after at most three steps. m_fetched keeps the fetched requirement alive
            // meanwhile.
            if (indirect && depth < 25)
                follow(*fetch(other), forward, indirect, columns, found, depth + 1);
        }
    }

    repository::Project& m_project;
    // Lives as long as one walk; the benchmarks make a new walk inside the timed code, so each run
    // pays for its own fetches.
    QHash<int32_t, com::Ptr<repository::Requirement>> m_fetched;
};

// Streams kept for xmllint and the JAXP reader when VL_BENCHMARK_STREAMS names a folder.
void keep(const QString& name, const QString& stream) {
    const QString folder = qEnvironmentVariable("VL_BENCHMARK_STREAMS");
    if (folder.isEmpty())
        return;
    // The folder has to exist, since opening a file does not create it; a file that cannot be
    // opened is skipped. Repeated runs overwrite the file.
    QFile file(folder + u'/' + name);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(stream.toUtf8());
}

void TraceTreeInParts(benchmark::State& state) {
    const Engine engine = Engine(state.range(0));
    Generated& g = generated(engine);
    // The build is drained to its last part, so the counts cover the whole tree and no waiting
    // tree is left for the next build.
    const auto [small, large] = statementsAtTwoSizes(g, [&] {
        ViewBuilder builder;
        g.tree(builder);
        while (traceTreeWaiting())
            resumeTraceTreeXML();
    });
    // The counting leaves 10,000 requirements behind, so the size asked for is laid out again
    // before the timing.
    g.layer(int(state.range(1)));
    double firstPart = 0;
    double firstPartCpu = 0;
    double slowestResume = 0;
    double slowestResumeCpu = 0;
    int parts = 0;
    int32_t walked = 0;
    QStringList elements;
    QStringList naive;
    // PostgreSQL works in a server process, whose time this thread's CPU clock does not see, so
    // wall time is compared there; SQLite runs inside the calling process.
    vl::benchmarking::compareWithBaseline(
        state, 1,
        [&] {
            // The element lists and the first-part times are those of the latest run; the
            // slowest-resume values are a maximum over all runs.
            elements.clear();
            QElapsedTimer timer;
            timer.start();
            double cpu = vl::benchmarking::secondsNow(vl::benchmarking::Timing::ThreadCpu);
            ViewBuilder builder;
            QString part = g.tree(builder);
            // The last index is zero-based, so one more is the number of top requirements covered.
            // The naive side walks that many, and this side must therefore run before it.
            walked = builder.lastBaseKeyIndex() + 1;
            firstPart = double(timer.nsecsElapsed()) * 1e-9;
            firstPartCpu = vl::benchmarking::secondsNow(vl::benchmarking::Timing::ThreadCpu) - cpu;
            keep(QStringLiteral("tracetree-part1.xml"), part);
            elements << testing::treeElements(part);
            parts = 1;
            while (traceTreeWaiting()) {
                // Restarted after the previous part has been read and kept, so that work does not
                // count towards a resume.
                timer.restart();
                cpu = vl::benchmarking::secondsNow(vl::benchmarking::Timing::ThreadCpu);
                part = resumeTraceTreeXML();
                slowestResume = std::max(slowestResume, double(timer.nsecsElapsed()) * 1e-9);
                slowestResumeCpu = std::max(slowestResumeCpu, vl::benchmarking::secondsNow(vl::benchmarking::Timing::ThreadCpu) - cpu);
                if (++parts == 2)
                    keep(QStringLiteral("tracetree-part2.xml"), part);
                elements << testing::treeElements(part);
            }
        },
        [&] {
            NaiveWalk walk(g.project());
            const std::vector<int32_t> top = g.topLayer();
            const com::Ptr<xml::Document> document = com::makeObject<xml::Document>();
            const com::Ptr<xml::Node> root = document->createElement(QStringLiteral("vlipos_stream"));
            for (int32_t i = 0; i < walked; ++i)
                walk.tree(top[size_t(i)], 0, root, *document);
            document->appendChild(root);
            naive = testing::treeElements(document->xml());
        },
        engine == Engine::PostgreSQL ? vl::benchmarking::Timing::Wall : vl::benchmarking::Timing::ThreadCpu);
    // The parts give the whole tree, in another order where parked elements were replayed.
    QStringList a = elements, b = naive;
    a.sort();
    b.sort();
    // Repeats count too: an element written three times on one side must appear three times on the
    // other.
    if (a != b)
        state.SkipWithError("the tree in parts and the naive tree differ");
    state.counters["elements"] = double(elements.size());
    state.counters["parts"] = parts;
    state.counters["firstPart"] = firstPart;
    state.counters["firstPartCpu"] = firstPartCpu;
    state.counters["slowestResume"] = slowestResume;
    state.counters["slowestResumeCpu"] = slowestResumeCpu;
    state.counters["statements1k"] = small;
    state.counters["statements10k"] = large;
}

void TraceMatrix(benchmark::State& state) {
    const Engine engine = Engine(state.range(0));
    const bool indirect = state.range(1) != 0;
    Generated& g = generated(engine);
    const auto [small, large] = statementsAtTwoSizes(g, [&] { g.matrix(indirect); });
    g.layer(int(state.range(2)));
    QString stream;
    QString naive;
    const std::vector<int32_t> keys = g.all();
    vl::benchmarking::compareWithBaseline(
        state, 1, [&] { stream = g.matrix(indirect); },
        [&] {
            NaiveWalk walk(g.project());
            naive = walk.matrix(keys, indirect);
        },
        engine == Engine::PostgreSQL ? vl::benchmarking::Timing::Wall : vl::benchmarking::Timing::ThreadCpu);
    // Counted and kept after the timing, for both sides alike.
    keep(indirect ? QStringLiteral("tracematrix-indirect.xml") : QStringLiteral("tracematrix-direct.xml"), stream);
    // Cells are compared by number alone. The pattern, with its two spaces, has to change together
    // with the opening text writeRel appends.
    const int cells = int(stream.count(QStringLiteral("<rel  ")));
    const int naiveCells = int(naive.count(QStringLiteral("<rel  ")));
    if (cells != naiveCells)
        state.SkipWithError("the matrix and the naive walk give other cells");
    state.counters["cells"] = cells;
    state.counters["statements1k"] = small;
    state.counters["statements10k"] = large;
}

}  // namespace
}  // namespace vlipos

// The arguments arrive as range(0) and range(1) in this order: two engines times the sizes 2,500
// and 10,000 give four combinations.
BENCHMARK(vlipos::TraceTreeInParts)
    ->ArgNames({"engine", "requirements"})
    ->ArgsProduct({{int(repository::Engine::SQLite), int(repository::Engine::PostgreSQL)},
                   {vlipos::kRequirements / vlipos::kGrowthFactor, vlipos::kRequirements}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
// Here range(1) is the indirect flag and the size moves to range(2), which gives 2 x 2 x 2 = 8
// combinations.
BENCHMARK(vlipos::TraceMatrix)
    ->ArgNames({"engine", "indirect", "requirements"})
    ->ArgsProduct({{int(repository::Engine::SQLite), int(repository::Engine::PostgreSQL)},
                   {0, 1},
                   {vlipos::kRequirements / vlipos::kGrowthFactor, vlipos::kRequirements}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
