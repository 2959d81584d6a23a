// The writing programs interrupted as a user interrupts them: each run of `make run` (or of
// this test's own) in a build folder of its own where one program is `interrupted.sh`, which
// starts the real program, sends it Ctrl-C (SIGINT to its process group) or SIGKILL at a point
// of its job, and runs it once more. The state the program writes, taken before, between and
// after, must be the old or the new between the runs, and the next run (with the rest of the
// run's checks) must work.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kRowTimeoutMs = 180000;
constexpr int kParallelRows = 6;
constexpr int kPollMs = 50;

// How the state between the runs is compared with the old and the new.
enum class Whole {
    State,      // all of it is the old or all of it the new
    EachLine,   // each line (one per record the program writes on its own) is its old or its new
    NextRun,    // a killed run's journal is settled by the next run: only that run and its state are checked
};

struct Row {
    const char* run = "";      // scripts/run/<run>.sh, or a run of kOwnRuns
    const char* program = "";  // the program of build/bin that is interrupted
    const char* signal = "";   // INT or KILL
    const char* after = "";    // a bash condition in the run folder the signal waits for ("true": none)
    const char* delay = "";    // seconds from it to the signal
    const char* state = "";    // a bash command, run in the run folder, that prints the state
    Whole whole = Whole::State;
    const char* setting = "";  // NAME=value for the run, or nothing
    const char* done = "";     // a bash condition in the run folder that shows the job done ("": none)
};

// The project database has begun to change (its write-ahead log holds a write).
#define VL_SAMPLE_WRITTEN "[[ -s sample/Sample.vldb-wal ]]"

// Requirements with their names, versions and attribute values, one line each.
#define VL_REQUIREMENTS_STATE                                                                                                \
    "sqlite3 sample/Sample.vldb \"SELECT r.REQUIREMENTPREFIX || ' ' || COALESCE(r.REQUIREMENTNAME, '') || ' ' || "         \
    "COALESCE(r.VERSIONNUMBER, '') || ' ' || COALESCE((SELECT group_concat(FIELDID || '=' || COALESCE(FIELDVALUE, ''), ';') " \
    "FROM (SELECT * FROM VLUSERDEFINEDFIELDVALUES v WHERE v.REQUIREMENTID = r.ID ORDER BY FIELDID)), '') "                  \
    "FROM VLREQUIREMENTS r ORDER BY r.ID\""

// A workbook: none, a whole one, or a broken one.
#define VL_WORKBOOK_STATE(file)                                                                                                    \
    "if [[ ! -e '" file "' ]]; then echo none; elif python3 -c 'import sys, zipfile; sys.exit(zipfile.ZipFile(sys.argv[1]).testzip() " \
    "is not None)' '" file "'; then echo whole; else echo broken; fi"

// The database a link file names and its requirements.
#define VL_LINKED_DATABASE_STATE(link)                                                                                         \
    "db=$(sed -n 's/^Database=//p' '" link "' | tr -d '\\r'); [[ $db == /* ]] || db=$(dirname '" link "')/$db; "               \
    "echo \"$db\"; sqlite3 \"$db\" 'SELECT COUNT(*) FROM VLREQUIREMENTS'"

// Runs of this test's own for the saves no run of `make run` makes (arguments: build, run folder).
const std::map<std::string, const char*> kOwnRuns = {
    // The modeller with its add-in, logged on to the sample project that the desktop holds,
    // saves the sample model with its use case "Log on" renamed.
    {"calder-save", R"run(source ")run" VL_SOURCE_DIR R"run(/scripts/run/lib.sh" "$@"
source ")run" VL_SOURCE_DIR R"run(/scripts/run/desktop.sh"
run_need calder VlGUIServices
run_at_exit 'desktop_end_all "${desktop_pid:-}"'
run_sample --associated-model
run_register Veltra VlUtilities VlResourceServices VlDataServices VlGeneralServices VlObjectFactory VlCallback \
             VlRequirementGUI VlPackagesGUI VlCalderAddin
"$bin/VlGUIServices" -RegServer
desktop_start "$run/sample/Sample.vls"
model="$run/sample/Sample.mdl"
use_case=$(sed -n 's/.*<element id="\([^"]*\)" metaclass="UseCase" name="Log on".*/\1/p' "$model")
printf 'open %s\nform frmLogonProject type txtUserName admin\nform frmLogonProject click cmdOK\nrename %s Sign on\nsave\nexit\n' \
  "$model" "$use_case" | "$bin/calder" --script > "$run/calder.txt"
desktop_end
grep -q 'name="Sign on"' "$model" || { echo "calder did not save $model" >&2; exit 1; }
echo "calder saved $model.")run"},
    // A schedule of 20,000 tasks grows to 21,000 and is saved in place.
    {"schedule-save", R"run(source ")run" VL_SOURCE_DIR R"run(/scripts/run/lib.sh" "$@"
run_need vl_schedule_writer
schedule="$run/schedule.xml"
")run" VL_BUILD_DIR R"run(/bin/vl_schedule_writer" "$schedule" 20000
"$bin/vl_schedule_writer" "$schedule" 21000
echo "The schedule $schedule is saved.")run"},
};

// A model file: its names of "Log on" and whether it parses whole.
#define VL_MODEL_STATE(file)                                                                                                   \
    "grep -o 'metaclass=\"UseCase\" name=\"[^\"]*\"' '" file "' | sort; "                                                 \
    "python3 -c 'import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])' '" file "' && echo whole"

// A schedule file: its tasks and whether it parses whole.
#define VL_SCHEDULE_STATE(file)                                                                                                \
    "grep -o '<Task>' '" file "' | wc -l; "                                                                                     \
    "python3 -c 'import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])' '" file "' && echo whole"

// Ctrl-C and SIGKILL at a point of the start and at three points from `run.after` on; a
// journalled run's SIGKILL leaves a half state that its next run settles.
std::vector<Row> pointsOf(const Row& run, bool journalled = false) {
    struct Point {
        const char* after;
        const char* delay;
    };
    std::vector<Row> rows;
    for (const char* signal : {"INT", "KILL"})
        for (const Point point : {Point{"true", "0.05"}, Point{run.after, "0"}, Point{run.after, "0.01"}, Point{run.after, "0.03"}}) {
            Row row = run;
            row.signal = signal;
            row.after = point.after;
            row.delay = point.delay;
            if (journalled && std::string_view(signal) == "KILL")
                row.whole = Whole::NextRun;
            rows.push_back(row);
        }
    return rows;
}

const std::vector<Row> kRows = [] {
    std::vector<Row> rows;
    const auto add = [&rows](const std::vector<Row>& more) { rows.insert(rows.end(), more.begin(), more.end()); };
    add(pointsOf({.run = "VlReqNameConvWiz", .program = "reqnameconv_run", .after = VL_SAMPLE_WRITTEN, .state = VL_REQUIREMENTS_STATE}));
    // The sample's method is AES-128: the run sets the older one.
    add(pointsOf({.run = "VlProjectEncryption", .program = "projectencryption_run", .after = VL_SAMPLE_WRITTEN,
                  .state = "sqlite3 sample/Sample.vldb 'SELECT FLAGS FROM VLPROJECTS'", .setting = "METHOD=Veltra"}));
    // Mails in the sink: one per subscriber and change, never a second.
    add(pointsOf({.run = "VlReqEmailProcessor", .program = "VlReqEmailProcessor", .after = "[[ -n \"$(ls smtp/mail 2> /dev/null)\" ]]",
                  .state = "ls smtp/mail 2> /dev/null | wc -l"}));
    // Each requirement is refreshed on its own.
    add(pointsOf({.run = "VlReqRefreshProcessor", .program = "VlReqRefreshProcessor", .after = VL_SAMPLE_WRITTEN,
                  .state = VL_REQUIREMENTS_STATE, .whole = Whole::EachLine}));
    add(pointsOf({.run = "VlMetricsGUI", .program = "VlMetricsGUI", .after = "sleep 0.03", .state = VL_WORKBOOK_STATE("Sample report.xlsx")}));
    // A model save: the model file is replaced whole.
    // (from the answer to the rename on: the save is the next step)
    add(pointsOf({.run = "calder-save", .program = "calder", .after = "[[ $(grep -c '^ok' calder.txt) -ge 4 ]]",
                  .state = VL_MODEL_STATE("sample/Sample.mdl")}));
    // A schedule save: the file is replaced whole.
    add(pointsOf({.run = "schedule-save", .program = "vl_schedule_writer", .after = "compgen -G 'schedule.xml?*' > /dev/null",
                  .state = VL_SCHEDULE_STATE("schedule.xml")}));
    // The move: the project names the database it is whole in.
    add(pointsOf({.run = "VlDataTransportWiz", .program = "vl_datatransport_run", .after = "[[ -s moved/Sample.vldb ]]",
                  .state = VL_LINKED_DATABASE_STATE("sample/Sample.vll")},
                 true));
    // The creation run: no project, or the whole new one (its reports are named by the time of their run).
    add(pointsOf({.run = "VlCreateProjFromBL", .program = "createprojfrombl_run", .after = "[[ -n \"$(ls Imported)\" ]]",
                  .state = "ls Imported | grep -v -e '^Imported\\.BLProjCreate' | sort"},
                 true));
    // The converter: the database as it was, or converted with the original kept as .tac beside it.
    // A SIGKILL while the copy is open leaves the database's log files, which the next run folds in.
    // A .tac beside no swap's mark is a finished conversion (a run stopped as it ends), which a
    // next run refuses as it refuses to convert a project twice.
    add(pointsOf({.run = "VlAcc2KConv", .program = "VlAcc2KConv", .after = "[[ -e sample/Access/Access.tac ]]",
                  .state = "cd sample/Access && for f in Access.mdb Access.tac; do [[ ! -e $f ]] || echo \"$f $(head -c 16 $f | xxd -p)\"; "
                           "done; ls | grep -c -e '-wal$' -e '-shm$'",
                  .done = "[[ -e sample/Access/Access.tac && ! -e sample/Access/Access.mdb.swapping ]]"},
                 true));
    return rows;
}();

QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A build folder whose programs are the build's but for one, which is interrupted.sh.
class InterruptingBuild {
public:
    explicit InterruptingBuild(const QString& program) {
        QFile::link(QStringLiteral(VL_BUILD_DIR "/lib"), m_folder.filePath(QStringLiteral("lib")));
        const QDir bin(m_folder.filePath(QStringLiteral("bin")));
        QDir().mkpath(bin.path());
        const QDir real(QStringLiteral(VL_BUILD_DIR "/bin"));
        for (const QString& entry : real.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            QFile::link(entry == program ? QStringLiteral(VL_SOURCE_DIR "/scripts/run/interrupted.sh") : real.filePath(entry),
                        bin.filePath(entry));
    }
    QString path() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
};

int s_rows = 0;

// One row's run, started with its output in files.
struct RowRun {
    const Row& row;
    std::unique_ptr<InterruptingBuild> build;
    QString folder;  // the run folder
    QString record;  // the states and the first run's end
    std::unique_ptr<QProcess> bash;
    QElapsedTimer clock;

    void start(const QString& base) {
        clock.start();
        build = std::make_unique<InterruptingBuild>(QLatin1String(row.program));
        const QString name = QStringLiteral("%1-%2").arg(QLatin1String(row.run)).arg(++s_rows);
        folder = QDir(base).filePath(name + QStringLiteral("/run"));
        record = QDir(base).filePath(name + QStringLiteral("/record"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.insert(QStringLiteral("VL_INTERRUPT_PROGRAM"), QStringLiteral(VL_BUILD_DIR "/bin/") + QLatin1String(row.program));
        environment.insert(QStringLiteral("VL_INTERRUPT_SIGNAL"), QLatin1String(row.signal));
        environment.insert(QStringLiteral("VL_INTERRUPT_AFTER"), QLatin1String(row.after));
        environment.insert(QStringLiteral("VL_INTERRUPT_DELAY"), QLatin1String(row.delay));
        environment.insert(QStringLiteral("VL_INTERRUPT_STATE"), QLatin1String(row.state));
        environment.insert(QStringLiteral("VL_INTERRUPT_RECORD"), record);
        if (*row.done)
            environment.insert(QStringLiteral("VL_INTERRUPT_DONE"), QLatin1String(row.done));
        if (const QString setting = QLatin1String(row.setting); !setting.isEmpty())
            environment.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
        bash = std::make_unique<QProcess>();
        bash->setProcessEnvironment(environment);
        QDir().mkpath(QDir(base).filePath(name));
        bash->setStandardOutputFile(QDir(base).filePath(name + QStringLiteral("/out.txt")));
        bash->setStandardErrorFile(QDir(base).filePath(name + QStringLiteral("/err.txt")));
        if (const auto own = kOwnRuns.find(row.run); own != kOwnRuns.end())
            bash->start(QStringLiteral("bash"), {QStringLiteral("-c"), QString::fromUtf8(own->second), QLatin1String(row.run), build->path(), folder});
        else
            bash->start(QStringLiteral("bash"), {QStringLiteral(VL_SOURCE_DIR "/scripts/run/") + QLatin1String(row.run) + QStringLiteral(".sh"),
                                                 build->path(), folder});
        bash->closeWriteChannel();
    }

    QString what() const {
        return QStringLiteral("%1, %2 to %3 %4 s after %5").arg(QLatin1String(row.run), QLatin1String(row.signal), QLatin1String(row.program),
                                                              QLatin1String(row.delay), QLatin1String(row.after));
    }
    QString file(const char* name) const { return QDir(record).filePath(QLatin1String(name)); }
};

void check(RowRun& r, bool finished) {
    SCOPED_TRACE(r.what().toStdString());
    const QString base = QFileInfo(r.record).path();
    ASSERT_TRUE(finished) << "the run did not end";
    ASSERT_EQ(r.bash->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(r.bash->exitCode(), 0) << readText(base + QStringLiteral("/err.txt")).toStdString();
    const QString firstRun = readText(r.file("first-run")).trimmed();
    std::printf("%s: %s; next %s\n", qPrintable(r.what()), qPrintable(firstRun), qPrintable(readText(r.file("next-run-seconds")).trimmed()));
    EXPECT_TRUE(firstRun.startsWith(QStringLiteral("ended "))) << "the interrupted run: " << firstRun.toStdString();
    const QString old = readText(r.file("old")), between = readText(r.file("between")), now = readText(r.file("new"));
    EXPECT_NE(old, now) << "the run wrote nothing: " << old.toStdString();
    if (r.row.whole == Whole::NextRun)
        return;
    if (r.row.whole == Whole::State) {
        EXPECT_TRUE(between == old || between == now)
            << "between the runs:\n" << between.toStdString() << "old:\n" << old.toStdString() << "new:\n" << now.toStdString();
        return;
    }
    const QStringList oldLines = old.split(u'\n'), betweenLines = between.split(u'\n'), newLines = now.split(u'\n');
    ASSERT_EQ(betweenLines.size(), oldLines.size()) << between.toStdString();
    ASSERT_EQ(newLines.size(), oldLines.size()) << now.toStdString();
    for (qsizetype i = 0; i < betweenLines.size(); ++i)
        EXPECT_TRUE(betweenLines[i] == oldLines[i] || betweenLines[i] == newLines[i])
            << "between the runs: " << betweenLines[i].toStdString() << "\nold: " << oldLines[i].toStdString()
            << "\nnew: " << newLines[i].toStdString();
}

TEST(InterruptedRuns, LeaveTheOldStateOrTheNewAndTheNextRunWorks) {
    const QTemporaryDir base;
    std::vector<std::unique_ptr<RowRun>> runs;
    // VL_INTERRUPT_RUNS (a pattern) picks rows by their run, for a look at some by hand.
    const QRegularExpression picked(qEnvironmentVariable("VL_INTERRUPT_RUNS"));
    for (const Row& row : kRows)
        if (picked.match(QLatin1String(row.run)).hasMatch())
            runs.push_back(std::make_unique<RowRun>(RowRun{row, nullptr, {}, {}, nullptr, {}}));
    // At most kParallelRows at a time, each checked when it ends.
    std::vector<RowRun*> running;
    auto next = runs.begin();
    while (next != runs.end() || !running.empty()) {
        while (next != runs.end() && running.size() < kParallelRows) {
            (*next)->start(base.path());
            running.push_back(next->get());
            ++next;
        }
        for (auto it = running.begin(); it != running.end();) {
            RowRun* r = *it;
            const bool ended = r->bash->waitForFinished(kPollMs) || r->bash->state() == QProcess::NotRunning;
            if (!ended && r->clock.elapsed() < kRowTimeoutMs) {
                ++it;
                continue;
            }
            if (!ended) {
                r->bash->kill();
                r->bash->waitForFinished();
            }
            check(*r, ended);
            it = running.erase(it);
        }
    }
}

}  // namespace
