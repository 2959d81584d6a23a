// The bring-online report and processing of a returned document of 1,000
// requirements with 50 changed, 10 new and 10 deleted, against the word
// processor's plain pass over the same file (open, every bookmark's text,
// close; for the processing also the save), on both engines, with the
// statements each runs. Every round edits a fresh offline copy of the
// document as the last round left it (not timed). Names of new requirements
// depend on the clock's second: the clock here moves on when a name of the
// same second is taken, so the figures leave out the waits for the next
// second (counted in "waits"). The floor beside the processing: the two plain
// passes with a save (the processing's and the pending synchronisation's) and
// the rows the processing must write (the changed texts, the new
// and the deleted requirements, the moved positions, the document's version,
// each with its history), written the plainest way on another connection:
// prepared statements in one transaction, rolled back so the rounds stay alike.
// Each also runs at 4,000 requirements with the edits in the same proportion
// (200 changed, 40 new, 40 deleted), for its growth.

#include "application.h"
#include "testing/bringonlinefixture.h"
#include "testing/ratiobenchmark.h"

#include "com/activation.h"
#include "repository/database/database.h"
#include "vb/datefunctions.h"

#include <QDateTime>
#include <QFileInfo>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace vlwebdoc {
namespace {

const QString kDocument = QStringLiteral("Security Requirements");
constexpr int kRequirements = 1000;
constexpr int kGrowthFactor = 4;
constexpr int kChangedEvery = 20;  // one requirement in 20 changed
constexpr int kRemovedEvery = 100;  // one in 100 deleted, and one in 100 added
constexpr int kChangedOffset = 5;
constexpr int kRemovedOffset = 7;
constexpr int kAddedOffset = 50;

QStringList requirementBookmarks(const ObjectPtr& document) {
    QStringList names;
    const ObjectPtr reqs = call(object(document, "Project"), "GetRequirements",
                                QStringLiteral("requirement.criteria(-7 in %1)").arg(get(document, "Key").toLong()), 4, 2, 1, 1000, 2)
                               .toObject();
    for (call(reqs, "MoveFirst"); !get(reqs, "IsEOF").toBool(); call(reqs, "MoveNext"))
        names << get(call(reqs, "GetCurrentRequirement").toObject(), "Bookmark").toString();
    call(reqs, "Sweep");
    return names;
}

// Open, every bookmark's text, optionally save, close.
void plainPass(const QString& file, bool save) {
    const ObjectPtr word = com::createObject(u"word.application");
    const ObjectPtr d = call(object(word, "Documents"), "Open", file).toObject();
    const ObjectPtr bookmarks = object(d, "Bookmarks");
    QString all;
    for (int32_t i = 1; i <= get(bookmarks, "Count").toLong(); ++i)
        all += get(object(call(bookmarks, "Item", i).toObject(), "Range"), "Text").toString();
    benchmark::DoNotOptimize(all);
    if (save)
        call(d, "Save");
    call(d, "Close", false);
    call(word, "Quit", false);
}

// The rows of one round, written plainly and rolled back.
class PlainRows {
public:
    PlainRows(repository::Database& db, int32_t docKey, const QStringList& changed, const QStringList& removed) : m_db(db), m_docKey(docKey) {
        const auto keyOf = [&](const QString& bookmark) {
            return m_db.scalar(QStringLiteral("SELECT ID FROM VLREQUIREMENTS WHERE BOOKMARKDOCUMENTID = ? AND BOOKMARKNAME = ?"), {docKey, bookmark}).toInt();
        };
        for (const QString& b : changed)
            m_changed.push_back(keyOf(b));
        for (const QString& b : removed)
            m_removed.push_back(keyOf(b));
        const int32_t any = m_changed.front();
        m_type = m_db.scalar(QStringLiteral("SELECT REQUIREMENTTYPEID FROM VLREQUIREMENTS WHERE ID = ?"), {any}).toInt();
        m_project = m_db.scalar(QStringLiteral("SELECT PROJECTID FROM VLPROJECTREQUIREMENTS WHERE REQUIREMENTID = ?"), {any}).toInt();
        m_package = m_db.scalar(QStringLiteral("SELECT PACKAGEID FROM VLPACKAGEELEMENTS WHERE REQUIREMENTID = ?"), {any}).toInt();
    }

    void write(int created) {
        const QString version = QStringLiteral("floor");
        const QDateTime now = QDateTime::currentDateTime();
        const QString history = QStringLiteral(
            "INSERT INTO VLREQUIREMENTHISTORY (ID, VERSIONNUMBER, VERSIONLABEL, VERSIONUSERID, VERSIONDATETIME, VERSIONREASON, FLAGS, OVERFLOWIND) "
            "VALUES (?, ?, '', 1, ?, ?, 0, 0)");
        m_db.beginTransaction(repository::Database::TransactionMode::AllOrNothing);
        for (const int32_t key : m_changed) {
            m_db.run(QStringLiteral("UPDATE VLREQUIREMENTS SET REQUIREMENTTEXT = ?, VERSIONNUMBER = ?, VERSIONDATETIME = ?, VERSIONREASON = ?, FLAGS = 0 WHERE ID = ?"),
                     {QStringLiteral("A changed text."), version, now, QStringLiteral("Benchmark round"), key});
            m_db.run(history, {key, version, now, QStringLiteral("Benchmark round")});
        }
        for (int i = 0; i < created; ++i) {
            const int32_t key = m_db.nextKey(QStringLiteral("Requirement"));
            m_db.run(QStringLiteral("UPDATE VLREQUIREMENTTYPES SET LASTREQNUMBER = COALESCE(LASTREQNUMBER, 0) + 1 WHERE ID = ?"), {m_type});
            m_db.run(QStringLiteral(
                "INSERT INTO VLREQUIREMENTS (ID, REQUIREMENTTYPEID, TAG, LASTCHILDTAG, LONGTAGNUMBER, REQUIREMENTPREFIX, REQUIREMENTNAME, "
                "REQUIREMENTTEXT, OVERFLOWIND, DELETED, BOOKMARKNAME, BOOKMARKDOCUMENTID, DOCUMENTPOSITION, LASTDOCTEXT, VERSIONNUMBER, "
                "VERSIONLABEL, VERSIONUSERID, VERSIONDATETIME, VERSIONREASON, FLAGS, VLGUID) "
                "VALUES (?, ?, ?, 0, '', 'SR', '', ?, 0, 0, ?, ?, ?, 0, ?, '', 1, ?, ?, 0, ?)"),
                     {key, m_type, 900000 + key, QStringLiteral("A new text."), QStringLiteral("REQFLOOR%1").arg(i), m_docKey, i, version, now,
                      QStringLiteral("Benchmark round"), QUuid::createUuid().toString()});
            m_db.run(QStringLiteral("INSERT INTO VLPROJECTREQUIREMENTS (PROJECTID, REQUIREMENTID) VALUES (?, ?)"), {m_project, key});
            m_db.run(QStringLiteral("INSERT INTO VLPACKAGEELEMENTS (PACKAGEID, REQUIREMENTID) VALUES (?, ?)"), {m_package, key});
            m_db.run(history, {key, version, now, QStringLiteral("Benchmark round")});
        }
        for (const int32_t key : m_removed) {
            m_db.run(QStringLiteral("UPDATE VLREQUIREMENTS SET DELETED = 1 WHERE ID = ?"), {key});
            m_db.run(QStringLiteral("DELETE FROM VLPACKAGEELEMENTS WHERE REQUIREMENTID = ?"), {key});
        }
        m_db.run(QStringLiteral("UPDATE VLREQUIREMENTS SET DOCUMENTPOSITION = DOCUMENTPOSITION + 1 WHERE BOOKMARKDOCUMENTID = ? AND DOCUMENTPOSITION >= ?"),
                 {m_docKey, 1500});
        m_db.run(QStringLiteral("UPDATE VLDOCUMENTS SET VERSIONNUMBER = ?, VERSIONDATETIME = ?, VERSIONREASON = ?, FILESIZE = 0 WHERE ID = ?"),
                 {version, now, QStringLiteral("Benchmark round"), m_docKey});
        m_db.run(QStringLiteral("INSERT INTO VLDOCUMENTHISTORY (ID, VERSIONNUMBER, VERSIONLABEL, VERSIONUSERID, VERSIONDATETIME, VERSIONREASON, FLAGS, "
                                "OVERFLOWIND) VALUES (?, ?, '', 1, ?, ?, 0, 0)"),
                 {m_docKey, version, now, QStringLiteral("Benchmark round")});
        m_db.rollbackTransaction();
    }

private:
    repository::Database& m_db;
    int32_t m_docKey;
    std::vector<int32_t> m_changed, m_removed;
    int32_t m_type = 0, m_project = 0, m_package = 0;
};

double seconds(const std::function<void()>& f) {
    const double start = vl::benchmarking::secondsNow(vl::benchmarking::Timing::Wall);
    f();
    return vl::benchmarking::secondsNow(vl::benchmarking::Timing::Wall) - start;
}

void bringOnline(benchmark::State& state, repository::Engine engine) {
    if (!testing::registerComponents()) {
        state.SkipWithError("components not registered");
        return;
    }
    testing::ServiceFolders folders;
    testing::useInstallFolder();
    testing::SampleWithDocuments sample(engine);
    folders.setDocumentStore(sample.folder());
    const int requirements = int(state.range(0));
    const int changes = requirements / kChangedEvery;
    const int removals = requirements / kRemovedEvery;
    sample.generateRequirements(kDocument, requirements, 0);
    const ObjectPtr doc(sample.document(kDocument));
    const com::Ptr<Application> app = com::makeObject<Application>();
    QDateTime now(QDate(2026, 3, 1), QTime(9, 0, 0));
    const vb::ScopedClock clock([&] { return now; });
    int waits = 0;
    app->state().waitForNextSecond = [&] {
        ++waits;
        now = now.addSecs(1);
    };
    repository::testing::StatementCounter statements(sample.project().database());
    std::vector<double> report, processing, processingCpu, plainRead, plainSave, floor;
    repository::Database& direct = sample.model().mainDatabase();
    const int32_t docKey = get(doc, "Key").toLong();
    int reportStatements = 0, processingStatements = 0, round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString stamp = get(doc, "VersionDateTime").toString();
        const QString dest = folders.publish() + QStringLiteral("/round%1").arg(++round);
        app->prepareOfflineDoc(doc, dest, stamp.section(u' ', 0, 0), stamp.section(u' ', 1));
        const QString returned = dest + u'/' + QFileInfo(sample.documentPath(kDocument)).fileName();
        std::optional<PlainRows> rows;
        {
            const QStringList names = requirementBookmarks(doc);
            QStringList changed, removed;
            for (int i = 0; i < changes; ++i)
                changed << names[kChangedEvery * i + kChangedOffset];
            for (int i = 0; i < removals; ++i)
                removed << names[kRemovedEvery * i + kRemovedOffset];
            rows.emplace(direct, docKey, changed, removed);
            testing::EditedFile e(returned);
            for (int i = 0; i < changes; ++i)
                e.setText(names[kChangedEvery * i + kChangedOffset], QStringLiteral("Round %1 changes requirement %2.").arg(round).arg(i));
            for (int i = 0; i < removals; ++i)
                e.remove(names[kRemovedEvery * i + kRemovedOffset]);
            for (int i = 0; i < removals; ++i)
                e.addRequirementAfter(names[kRemovedEvery * i + kAddedOffset], QStringLiteral("REQNEW%1").arg(i + 1, 3, 10, QLatin1Char('0')),
                                      QStringLiteral("New requirement %1 of round %2.").arg(i).arg(round));
            e.save();
        }
        state.ResumeTiming();
        statements.reset();
        report.push_back(seconds([&] { app->getBringOnlineReport(doc, returned); }));
        reportStatements = statements.count();
        app->setBringOnlineDesc(QStringLiteral("Benchmark round"));
        app->setChildReqsDelOption(0);
        statements.reset();
        const double cpuStart = vl::benchmarking::secondsNow(vl::benchmarking::Timing::ThreadCpu);
        processing.push_back(seconds([&] { app->processBringOnline(doc, returned); }));
        processingCpu.push_back(vl::benchmarking::secondsNow(vl::benchmarking::Timing::ThreadCpu) - cpuStart);
        processingStatements = statements.count();
        plainRead.push_back(seconds([&] { plainPass(returned, false); }));
        plainSave.push_back(seconds([&] { plainPass(returned, true); }));
        // The synchronisation's own pass over the file (open, save, close) is the second.
        floor.push_back(plainSave.back() + seconds([&] { plainPass(returned, true); }) + seconds([&] { rows->write(removals); }));
    }
    using vl::benchmarking::median;
    state.counters["report"] = median(report);
    state.counters["plain read"] = median(plainRead);
    state.counters["report ratio"] = median(report) / median(plainRead);
    state.counters["processing"] = median(processing);
    state.counters["plain save"] = median(plainSave);
    state.counters["processing ratio"] = median(processing) / median(plainSave);
    state.counters["floor"] = median(floor);
    // This thread's CPU time: the share of the wall time a loaded machine does not inflate.
    state.counters["processing cpu"] = median(processingCpu);
    state.counters["processing spread"] = *std::max_element(processing.begin(), processing.end()) -
                                          *std::min_element(processing.begin(), processing.end());
    state.counters["report statements"] = reportStatements;
    state.counters["processing statements"] = processingStatements;
    state.counters["requirements"] = double(requirementBookmarks(doc).size());
    state.counters["waits"] = double(waits) / round;
}

void BringOnlineSQLite(benchmark::State& state) { bringOnline(state, repository::Engine::SQLite); }
void BringOnlinePostgreSQL(benchmark::State& state) { bringOnline(state, repository::Engine::PostgreSQL); }
void atTwoSizes(benchmark::internal::Benchmark* b) {
    b->ArgName("requirements")->Arg(kRequirements)->Arg(kRequirements * kGrowthFactor);
}
BENCHMARK(BringOnlineSQLite)->Apply(atTwoSizes)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BringOnlinePostgreSQL)->Apply(atTwoSizes)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace vlwebdoc
