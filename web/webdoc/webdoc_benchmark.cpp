// GenerateHTMLDoc against a plain open-and-export of the same file by the
// word processor, in one run: a generated document of 1,000 requirements on
// SQLite (text only), and one of 1,000 with 50 holding a table and a picture
// on PostgreSQL, whose HTML texts each publication makes anew, with the
// statements a publication runs. Beside them the floor a publication with HTML
// texts needs: the plain open and export, the word processor's calls that
// make each requirement's fragment (a second open copy with its numbers as
// text; per requirement the text before and after cut, the fragment saved, the
// cuts undone) and the rows of the HTML texts (the picture, the requirement's
// flag and version with its history, the HTML text, the old picture gone)
// written the plainest way: prepared statements in one transaction, rolled
// back so that every round is alike. Each runs at a second size 4x apart
// (250 text-only requirements; 4,000 with 200 tables), for its growth.

#include "application.h"
#include "testing/webdocfixture.h"

#include "com/activation.h"
#include "repository/database/database.h"
#include "testing/ratiobenchmark.h"

#include <QDateTime>
#include <QFile>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <vector>

namespace vlwebdoc {
namespace {

const QString kDocument = QStringLiteral("Security Requirements");
constexpr int kFloorRounds = 5;
constexpr int kRequirements = 1000;
constexpr int kGrowthFactor = 4;
constexpr int kRequirementsPerTable = 20;

// The fragments of the requirements with HTML texts, as the publication's
// calls to the word processor make them, on a copy of `file`.
void plainFragments(const ObjectPtr& word, const QString& file, const QString& folder, int count) {
    const QString copy = folder + QStringLiteral("/HTML.TMP");
    QFile::remove(copy);
    QFile::copy(file, copy);
    const ObjectPtr d = call(object(word, "Documents"), "Open", copy).toObject();
    call(d, "ConvertNumbersToText", 3);
    for (int i = 0; i < count; ++i) {
        const QString bookmark = QStringLiteral("REQ9%1").arg(i, 5, 10, QLatin1Char('0'));
        const ObjectPtr marked = object(call(object(d, "Bookmarks"), "Item", bookmark).toObject(), "Range");
        const int32_t start = get(marked, "Start").toLong();
        const int32_t end = get(marked, "End").toLong();
        ObjectPtr whole = call(d, "Range").toObject();
        let(whole, "Start", 0);
        let(whole, "End", start);
        call(whole, "Delete");
        whole = call(d, "Range").toObject();
        let(whole, "Start", end - start);
        let(whole, "End", get(call(d, "Range").toObject(), "End"));
        call(whole, "Delete");
        call(d, "SaveAs", folder + u'/' + bookmark + QStringLiteral(".html"), 10);
        call(d, "Undo", 2);
    }
    call(d, "Close", false);
}

// The rows of `count` HTML texts, written plainly and rolled back.
void plainHtmlRows(repository::Database& db, int32_t docKey, int count) {
    const QByteArray picture(512, 'p');
    const QDateTime now = QDateTime::currentDateTime();
    std::vector<std::pair<int32_t, int32_t>> requirements;  // key, old picture
    for (int i = 0; i < count; ++i) {
        const int32_t key = db.scalar(QStringLiteral("SELECT ID FROM VLREQUIREMENTS WHERE BOOKMARKDOCUMENTID = ? AND BOOKMARKNAME = ?"),
                                      {docKey, QStringLiteral("REQ9%1").arg(i, 5, 10, QLatin1Char('0'))}).toInt();
        const QVariant old = db.scalar(QStringLiteral("SELECT MIN(ID) FROM VLRESOURCES WHERE REQUIREMENTID = ? AND TYPE <> 'RichText'"), {key});
        requirements.emplace_back(key, old.isNull() ? 0 : old.toInt());
    }
    db.beginTransaction(repository::Database::TransactionMode::AllOrNothing);
    for (const auto& [key, old] : requirements) {
        const int32_t resource = db.nextKey(QStringLiteral("Resource"));
        db.run(QStringLiteral("INSERT INTO VLRESOURCES (ID, NAME, TYPE, REQUIREMENTID, RESOURCEOBJ, VLGUID, FLAGS, VERSIONDATETIME) "
                              "VALUES (?, 'image001.gif', 'image/gif', ?, ?, ?, 0, ?)"),
               {resource, key, picture, QUuid::createUuid().toString(), now});
        db.run(QStringLiteral("UPDATE VLREQUIREMENTS SET VERSIONNUMBER = ?, VERSIONDATETIME = ?, FLAGS = 34 WHERE ID = ?"),
               {QStringLiteral("floor"), now, key});
        db.run(QStringLiteral("UPDATE VLRESOURCES SET RESOURCEOBJ = ?, VERSIONDATETIME = ? WHERE REQUIREMENTID = ? AND TYPE = 'RichText'"),
               {picture, now, key});
        db.run(QStringLiteral("INSERT INTO VLREQUIREMENTHISTORY (ID, VERSIONNUMBER, VERSIONLABEL, VERSIONUSERID, VERSIONDATETIME, VERSIONREASON, "
                              "FLAGS, OVERFLOWIND) VALUES (?, ?, '', 1, ?, '', 34, 0)"),
               {key, QStringLiteral("floor"), now});
        db.run(QStringLiteral("DELETE FROM VLRESOURCES WHERE ID = ?"), {old});
    }
    db.rollbackTransaction();
}

void publishAgainstOpenAndExport(benchmark::State& state, repository::Engine engine, bool withTables) {
    const int requirements = int(state.range(0));
    const int withTable = withTables ? requirements / kRequirementsPerTable : 0;
    if (!testing::registerComponents()) {
        state.SkipWithError("components not registered");
        return;
    }
    testing::ServiceFolders folders;
    testing::SampleWithDocuments sample(engine);
    folders.setDocumentStore(sample.folder());
    sample.generateRequirements(kDocument, requirements, withTable);
    const ObjectPtr doc(sample.document(kDocument));
    const QString file = sample.documentPath(kDocument);
    const com::Ptr<Application> app = com::makeObject<Application>();
    state.counters["requirements"] = double(get(sample.requirementsOf(kDocument), "Count").toLong());
    repository::testing::StatementCounter statements(sample.project().database());
    repository::Database& direct = sample.model().mainDatabase();
    const int32_t docKey = get(doc, "Key").toLong();
    // The generated requirements that have their HTML text (flags 2 and 32).
    const QString withHtmlText = QStringLiteral(" WHERE BOOKMARKDOCUMENTID = ? AND BOOKMARKNAME LIKE 'REQ9%' AND FLAGS = 34");
    const auto htmlTexts = [&] { return direct.scalar(QStringLiteral("SELECT COUNT(*) FROM VLREQUIREMENTS") + withHtmlText, {docKey}).toInt(); };
    const auto openAndExport = [&](const ObjectPtr& word) {
        const ObjectPtr d = call(object(word, "Documents"), "Open", file).toObject();
        call(d, "SaveAs", folders.temporary() + QStringLiteral("/plain.html"), 10);
        call(d, "Close", false);
    };
    int publications = 0;
    vl::benchmarking::compareWithBaseline(
        state, 1,
        [&] {
            // The HTML texts of the last round are made again: one statement on another
            // connection, and the session told that its data changed.
            direct.run(QStringLiteral("UPDATE VLREQUIREMENTS SET FLAGS = 2") + withHtmlText, {docKey});
            sample.project().noteWrite();
            app->generateHTMLDoc(doc, sample.folder(), folders.publish(), QStringLiteral("http://web.example/req"));
            ++publications;
        },
        [&] {
            const ObjectPtr word = com::createObject(u"word.application");
            openAndExport(word);
            call(word, "Quit", false);
        },
        vl::benchmarking::Timing::Wall);
    state.counters["statements"] = publications ? double(statements.count()) / publications : 0;
    if (withTable > 0) {
        std::vector<double> floor;
        for (int i = 0; i < kFloorRounds; ++i) {
            const double start = vl::benchmarking::secondsNow(vl::benchmarking::Timing::Wall);
            const ObjectPtr word = com::createObject(u"word.application");
            openAndExport(word);
            plainFragments(word, file, folders.temporary(), withTable);
            call(word, "Quit", false);
            plainHtmlRows(direct, docKey, withTable);
            floor.push_back(vl::benchmarking::secondsNow(vl::benchmarking::Timing::Wall) - start);
        }
        state.counters["floor"] = vl::benchmarking::median(floor);
    }
    state.counters["html texts"] = htmlTexts();
}

void PublishTextOnlySQLite(benchmark::State& state) { publishAgainstOpenAndExport(state, repository::Engine::SQLite, false); }
void PublishWithTablesPostgreSQL(benchmark::State& state) { publishAgainstOpenAndExport(state, repository::Engine::PostgreSQL, true); }
BENCHMARK(PublishTextOnlySQLite)
    ->ArgName("requirements")
    ->Arg(kRequirements / kGrowthFactor)
    ->Arg(kRequirements)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PublishWithTablesPostgreSQL)
    ->ArgName("requirements")
    ->Arg(kRequirements)
    ->Arg(kRequirements * kGrowthFactor)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vlwebdoc
