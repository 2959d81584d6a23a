/*
 * Carries out the calls of a test program in another process on the one session of this process.
 * The busy settings and the window pointer are globals here rather than members, so every
 * ProjectControl instance shares them. busy and busyFor only store a limit; serverBusy, which main
 * installs as the check on incoming calls, applies it. Members that read the table or take a
 * picture flush the window first, because its rows are rebuilt late.
 */
#include "projectcontrol.h"

#include "projectwindow.h"

#include "office/project/projectapplication.h"
#include "office/project/projecterrors.h"

#include "com/safearray.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPixmap>
#include <QTableWidget>

#include <atomic>

namespace office::project {
namespace {
// Not owned: main points it at its window and sets it back to null before that window is
// destroyed. It stays null when no window can be shown.
ProjectWindow* g_window = nullptr;
std::atomic<int> g_busyCalls{0};
QDeadlineTimer g_busyUntil;

ProjectSession& session() { return *processSession(); }

// For members that mean nothing without a window; select and windowState test g_window themselves
// and carry on without one.
ProjectWindow& window() {
    if (!g_window)
        raise(kErrArgument, QStringLiteral("The schedule application shows no window (no display)."));
    return *g_window;
}
}  // namespace

void setControlWindow(ProjectWindow* window) { g_window = window; }

// The order of the tests matters: a call turned away because of a dialog or the time limit does
// not use up one of the counted calls.
bool serverBusy() {
    const bool modalWindow = qobject_cast<QApplication*>(QCoreApplication::instance()) && QApplication::activeModalWidget();
    if (session().dialogOpen() || modalWindow)
        return true;
    if (!g_busyUntil.hasExpired())
        return true;
    int left = g_busyCalls.load();
    // Takes one from the count only if no other thread changed it meanwhile; a failed exchange
    // reloads left and the loop tries again, so the count never drops below 0. After busy(2), two
    // calls return true here and the third gets false.
    while (left > 0)
        if (g_busyCalls.compare_exchange_weak(left, left - 1))
            return true;
    return false;
}

void ProjectControl::load(const QString& path) { session().open(path); }

void ProjectControl::select(const com::Variant& rows) {
    std::vector<int> chosen;
    const com::Variant& v = rows.value();
    if (v.isArray()) {
        const com::SafeArray array = v.toArray();
        for (int32_t i = array.lowerBound(); i <= array.upperBound(); ++i)
            chosen.push_back(array.at(i).toLong());
    } else {
        // "3,1,,5" gives 3, 1, 5. A part that is no number becomes 0, which is never a row, so the
        // check below refuses it.
        for (const QString& part : v.toString().split(QLatin1Char(','), Qt::SkipEmptyParts))
            chosen.push_back(part.trimmed().toInt());
    }
    Schedule* active = session().active();
    if (!active)
        raise(kErrNoSchedule, QStringLiteral("No project is open."));
    // Every row is checked before the first is selected, so one bad number leaves the selection as
    // it was.
    for (int row : chosen)
        if (!active->isRow(row))
            raise(kErrArgument, QStringLiteral("There is no row %1.").arg(row));
    // The window hands the rows on to the schedule itself, which keeps the table and the schedule
    // in the same order.
    if (g_window)
        g_window->selectRows(chosen);
    else
        active->select(chosen);
}

void ProjectControl::scriptDialog(const com::Variant& answer) {
    const com::Variant& v = answer.value();
    // An argument left out counts as Cancel too, while an empty text is passed on as an answer.
    const bool cancel = v.isEmpty() || v.isNull() || v.isMissing();
    session().scriptDialog(cancel ? std::nullopt : std::optional<QString>(v.toString()));
}

void ProjectControl::fault(const QString& object, const QString& member, int32_t number, int32_t times) {
    session().addFault({object, member, number, times});
}

void ProjectControl::clearFaults() { session().clearFaults(); }

// Replaces the count still left instead of adding to it; 0 or less ends the refusals by count.
void ProjectControl::busy(int32_t times) { g_busyCalls = std::max(0, times); }

void ProjectControl::busyFor(int32_t milliseconds) { g_busyUntil = QDeadlineTimer(std::max(0, milliseconds)); }

void ProjectControl::setVersion(const QString& version) { session().setVersion(version); }

QString ProjectControl::windowState() const {
    if (g_window)
        return g_window->isMinimized() ? QStringLiteral("Minimized") : QStringLiteral("Normal");
    return session().windowState() == WindowState::Minimized ? QStringLiteral("Minimized") : QStringLiteral("Normal");
}

bool ProjectControl::windowEnabled() const { return window().isEnabled(); }

bool ProjectControl::windowTopMost() const { return window().windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

QString ProjectControl::windowTitle() const { return window().windowTitle(); }

QString ProjectControl::windowRows() const {
    window().flush();
    const QTableWidget* rows = window().rows();
    QStringList lines;
    // Indented names keep their leading spaces: a level 2 task in row 2 reads "2", five spaces,
    // then its name. A blank row 4 reads "4 ".
    for (int r = 0; r < rows->rowCount(); ++r)
        lines << rows->item(r, 0)->text() + QLatin1Char(' ') + rows->item(r, 1)->text();
    return lines.join(QLatin1Char('\n'));
}

QString ProjectControl::calls() const { return session().calls().join(QLatin1Char('\n')); }

void ProjectControl::clearCalls() { session().clearCalls(); }

int32_t ProjectControl::processId() const { return int32_t(QCoreApplication::applicationPid()); }

void ProjectControl::screenshot(const QString& path) const {
    window().flush();
    if (!window().grab().save(path, "PNG"))
        raise(kErrFile, QStringLiteral("The screenshot %1 could not be written.").arg(path));
}

const com::DispatchTable& ProjectControl::dispatchTable() {
    static const auto table = com::DispatchTable::of<ProjectControl>(QStringLiteral("Control"))
        .method("Load", &ProjectControl::load)
        .method("Select", &ProjectControl::select)
        .method("ScriptDialog", &ProjectControl::scriptDialog)
        .method("Fault", &ProjectControl::fault)
        .method("ClearFaults", &ProjectControl::clearFaults)
        .method("Busy", &ProjectControl::busy)
        .method("BusyFor", &ProjectControl::busyFor)
        .let("Version", &ProjectControl::setVersion)
        .get("WindowState", &ProjectControl::windowState)
        .get("WindowEnabled", &ProjectControl::windowEnabled)
        .get("WindowTopMost", &ProjectControl::windowTopMost)
        .get("WindowTitle", &ProjectControl::windowTitle)
        .get("WindowRows", &ProjectControl::windowRows)
        .get("Calls", &ProjectControl::calls)
        .method("ClearCalls", &ProjectControl::clearCalls)
        .get("ProcessId", &ProjectControl::processId)
        .method("Screenshot", &ProjectControl::screenshot);
    return table;
}

}  // namespace office::project
