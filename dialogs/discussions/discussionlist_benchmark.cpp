// The Discussions window on a project of 2,000 discussions with 10 responses each: the list
// filled from a fresh query (RefreshDisplay: GetDiscussions, then DisplayRootDiscussions until
// the list is complete), and the window opened from scratch (DisplayViews on a new Application,
// shown and painted). SQLite; run on the offscreen platform. The refresh is also measured
// against the root rows' plain SQL (sqlite3 C API) and a QTreeWidget filled and painted with
// the same texts.

#include "application.h"
#include "discussionviews.h"
#include "frmdiscussmain.h"

#include "dialogstesting.h"

#include "repository/database/database.h"
#include "repository/model/testing/samplemodel.h"
#include "testing/testenvironment.h"
#include "ui/listview.h"
#include "ui/testing/harness.h"
#include "testing/ratiobenchmark.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QTreeWidget>

#include <sqlite3.h>

#include <benchmark/benchmark.h>

namespace vldiscussiongui {
namespace {

// With these counts the generator writes 2,000 * 11 = 22,000 discussion rows, numbered 0 to 21,999
// by the running n.
constexpr int kDiscussions = 2000;
constexpr int kResponsesEach = 10;

// The sample project with the generated discussions, written in one transaction: each
// discussion's responses answer it or the response before, by turns; the user reads a third.
struct LargeProject {
    // The sample's user keys are looked up first, then all rows go in under a single transaction,
    // so the 22,000 discussions and their link rows do not each cost a commit. The project is
    // opened last, after the commit, when the generated rows are already in the database.
    LargeProject() : model(repository::Engine::SQLite) {
        repository::Database& db = model.mainDatabase();
        const auto& users = model.main().users;
        const int32_t authors[] = {users.value(QStringLiteral("ann")), users.value(QStringLiteral("bob")),
                                   users.value(QStringLiteral("carol")), users.value(QStringLiteral("dave"))};
        const int32_t reader = users.value(QStringLiteral("admin"));
        const QDateTime start(QDate(2024, 1, 1), QTime(8, 0));
        repository::Transaction transaction(db);
        // Everything that varies in a row comes from n, so each run generates the same data. For n
        // = 21 the author is authors[1] (bob), the time 08:21 on the first day, the priority 1 + 0
        // = 1 and the status 2, because 21 is divisible by 7.
        const auto insert = [&](int32_t key, int32_t root, int32_t parent, const QString& subject, int n, bool hasResponses) {
            db.run(QStringLiteral("INSERT INTO VLDISCUSSIONS (ID, ROOTID, PARENTID, SUBJECT, AUTHORID, SUBMITDATETIME, PRIORITY, "
                                  "STATUS, HASRESPONSES, RESTRICTED, MESSAGE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 2, ?)"),
                   {key, root, parent, subject, authors[n % 4], start.addSecs(60 * n), 1 + n % 3, n % 7 == 0 ? 2 : 1, hasResponses ? 1 : 0,
                    QStringLiteral("Message %1 of the generated project.").arg(n)});
            // Roots take n = 11 * d, which is divisible by 3 just when d is, so 667 of the 2,000
            // generated roots carry a read mark for the reader.
            if (n % 3 == 0)
                db.run(QStringLiteral("INSERT INTO VLDISCUSSIONSREAD (DISCUSSIONID, USERID) VALUES (?, ?)"), {key, reader});
        };
        int n = 0;
        for (int d = 0; d < kDiscussions; ++d) {
            // A root names itself as ROOTID and has parent 0. The plain SQL further down relies on
            // this when it picks roots by ID = ROOTID.
            const int32_t root = db.nextKey(QStringLiteral("Discussion"));
            insert(root, root, 0, QStringLiteral("Generated discussion %1").arg(d), n++, true);
            db.run(QStringLiteral("INSERT INTO VLPROJECTDISCUSSIONS (PROJECTID, DISCUSSIONID) VALUES (?, ?)"),
                   {model.main().project.projectKey, root});
            int32_t previous = root;
            for (int r = 0; r < kResponsesEach; ++r) {
                const int32_t key = db.nextKey(QStringLiteral("Discussion"));
                // Even r answers the root, odd r answers the response just before it. Ten
                // responses thus form five pairs: r = 0 hangs under the root and r = 1 under r =
                // 0. The even ones are therefore flagged as having responses, which holds for the
                // last of them only while kResponsesEach is even.
                insert(key, root, r % 2 == 0 ? root : previous, QStringLiteral("RE: Generated discussion %1").arg(d), n++, r % 2 == 0);
                previous = key;
            }
        }
        transaction.commit();
        project = model.open(QStringLiteral("admin"));
    }
    // The model is declared before the project, so it is constructed first and outlives the
    // project reference on destruction.
    repository::testing::SampleModel model;
    com::Ptr<repository::Project> project;
};

// The data is generated by the first call and shared by all benchmarks of the process. They must
// therefore leave the database as they found it, or the later ones would measure a different list.
LargeProject& large() {
    static LargeProject project;
    return project;
}

com::Ptr<DiscussionViews> openViews(Application& application, int32_t displayMode) {
    com::Variant project(large().project);
    com::Variant none = com::Variant::nothing();
    return application.displayViews(project, displayMode, 2, none, com::Variant(QString()));
}

// The window is opened before the timed loop, so an iteration covers refreshDisplay alone, without
// a forced repaint. The row count goes out as a counter, which shows whether the list was really
// filled.
void FillTheListFromAFreshQuery(benchmark::State& state) {
    ui::testing::Harness harness;
    const auto application = com::makeObject<Application>();
    const auto views = openViews(*application, 1);
    FrmDiscussMain& window = views->mainForm();
    for (auto _ : state)
        window.refreshDisplay();
    state.counters["rows"] = window.ldiscuss->itemCount();
    window.hide();
    QApplication::processEvents();
}
BENCHMARK(FillTheListFromAFreshQuery)->Unit(benchmark::kMillisecond)->Iterations(10);

// The root rows with their authors and the user's read marks, as plain SQL into a QTreeWidget.
void plainFill(sqlite3_stmt* statement, QTreeWidget& tree) {
    tree.clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(kDiscussions);
    // The text must be fetched before its byte count: sqlite3_column_text may convert the value,
    // and the count then refers to the converted UTF-8. A NULL column, such as the name of an
    // author not found, becomes an empty string.
    const auto text = [&](int c) {
        const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
        return data ? QString::fromUtf8(data, sqlite3_column_bytes(statement, c)) : QString();
    };
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const QDateTime submitted = QDateTime::fromString(text(2), Qt::ISODate);
        auto* item = new QTreeWidgetItem(QStringList{text(0), text(1), submitted.toString(QStringLiteral("dd.MM.yyyy HH:mm"))});
        // Adding up priority, status, response flag and read mark makes the loop read the
        // remaining four columns too. A row with 2, 1, 1 and 0 stores 4.
        item->setData(0, Qt::UserRole, sqlite3_column_int(statement, 3) + sqlite3_column_int(statement, 4) +
                                           sqlite3_column_int(statement, 5) + sqlite3_column_int(statement, 6));
        items.push_back(item);
    }
    // A reset rewinds the statement but keeps its bound values, so the next run needs no new
    // binding of project and user.
    sqlite3_reset(statement);
    tree.addTopLevelItems(items);
    tree.repaint();
}

void RefreshAgainstPlainSqlAndTreeWidget(benchmark::State& state) {
    ui::testing::Harness harness;
    const auto application = com::makeObject<Application>();
    const auto views = openViews(*application, 1);
    FrmDiscussMain& window = views->mainForm();
    sqlite3* db = nullptr;
    // This is a second, read-only connection to the same database file. It comes after openViews,
    // whose call to large() has by then generated and committed the rows.
    sqlite3_open_v2(QFile::encodeName(large().model.mainDatabase().settings().databasePath).constData(), &db, SQLITE_OPEN_READONLY,
                    nullptr);
    sqlite3_stmt* statement = nullptr;
    // The join on VLPROJECTDISCUSSIONS limits the rows to the project, and ID = ROOTID drops the
    // responses. The LEFT JOIN keeps a discussion whose author is not in VLUSERS, and EXISTS
    // yields 0 or 1 for the read mark.
    sqlite3_prepare_v2(db,
                       "SELECT D.SUBJECT, U.FULLNAME, D.SUBMITDATETIME, D.PRIORITY, D.STATUS, D.HASRESPONSES, "
                       "EXISTS (SELECT 1 FROM VLDISCUSSIONSREAD R WHERE R.DISCUSSIONID = D.ID AND R.USERID = ?2) "
                       "FROM VLDISCUSSIONS D JOIN VLPROJECTDISCUSSIONS PD ON PD.DISCUSSIONID = D.ID AND PD.PROJECTID = ?1 "
                       "LEFT JOIN VLUSERS U ON U.ID = D.AUTHORID WHERE D.ID = D.ROOTID ORDER BY D.ID",
                       -1, &statement, nullptr);
    sqlite3_bind_int(statement, 1, large().model.main().project.projectKey);
    sqlite3_bind_int(statement, 2, large().model.main().users.value(QStringLiteral("admin")));
    QTreeWidget tree;
    tree.setColumnCount(3);
    // The tree takes the list's size, so both sides paint an area of the same extent.
    tree.resize(window.ldiscuss->size());
    tree.show();
    // Each side runs its query, fills its list and repaints at once, so painting counts on both.
    // The two row counters below show whether they listed equally many rows.
    vl::benchmarking::compareWithBaseline(
        state, 1,
        [&] {
            window.refreshDisplay();
            window.ldiscuss->repaint();
        },
        [&] { plainFill(statement, tree); });
    state.counters["rows"] = window.ldiscuss->itemCount();
    state.counters["plain_rows"] = tree.topLevelItemCount();
    // The statement has to be finalized before the close, since sqlite3_close refuses a connection
    // that still has prepared statements.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    tree.hide();
    window.hide();
    QApplication::processEvents();
}
BENCHMARK(RefreshAgainstPlainSqlAndTreeWidget)->Unit(benchmark::kMillisecond)->Iterations(11);

void OpenTheWindow(benchmark::State& state) {
    ui::testing::Harness harness;
    int rows = 0;
    // Each pass builds its own Application and views, so nothing is carried over from an earlier
    // window. Hiding is kept out of the measurement, while the locals are released at the end of
    // the body, after timing has resumed.
    for (auto _ : state) {
        const auto application = com::makeObject<Application>();
        const auto views = openViews(*application, 1);
        FrmDiscussMain& window = views->mainForm();
        window.ldiscuss->repaint();
        QApplication::processEvents();
        // The count is taken while the window still exists; the counter after the loop reports
        // that of the last pass.
        rows = window.ldiscuss->itemCount();
        state.PauseTiming();
        window.hide();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(OpenTheWindow)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace vldiscussiongui

int main(int argc, char** argv) {
    testing_env::prepare();
    // The platform must be set before QApplication is constructed, because the constructor loads
    // the platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    dialogs::testing::registerComponents({dialogs::testing::Component::ResourceServices, dialogs::testing::Component::Utilities,
                                          dialogs::testing::Component::GeneralGuiServices});
    // Initialize removes the benchmark library's own flags from argc and argv.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
