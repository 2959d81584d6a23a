/*
 * Keeps the list of open schedules and which of them is active, and runs opening, saving and
 * closing against the files on disk. The session shares ownership of each schedule through its
 * list, while the active one is a plain pointer into that list, so each change to the list also
 * resets the pointer. Changes to the schedules or the window state end in notify(), which lets the
 * listener redraw. Dialog requests take a queued scripted answer before showing real ui, and
 * enter() logs automation calls and raises planned faults.
 */
#include "office/project/projectsession.h"

#include "office/project/mspdifile.h"
#include "office/project/projecterrors.h"

#include "win/fileattributes.h"
#include "ui/msgboxstyle.h"
#include "ui/services.h"

#include <QFileInfo>

#include <algorithm>

namespace office::project {
namespace {
constexpr char kFilter[] = "Project XML files (*.xml)|*.xml|All files|*.*";
constexpr char kDefaultExtension[] = "xml";
constexpr char kCaptionPrefix[] = "Microsoft Project";
// The call log keeps the latest calls only.
constexpr qsizetype kMaxLoggedCalls = 10000;
}  // namespace

ProjectSession::ProjectSession() = default;

// Finds the owning pointer behind the plain m_active by scanning the list, so callers can derive
// weak references from it. Null when no schedule is active.
std::shared_ptr<Schedule> ProjectSession::activeShared() const {
    for (const std::shared_ptr<Schedule>& schedule : m_schedules)
        if (schedule.get() == m_active)
            return schedule;
    return nullptr;
}

void ProjectSession::activate(Schedule* schedule) {
    // Must be null or point to an element of m_schedules, since nothing here keeps the schedule
    // alive.
    m_active = schedule;
    notify();
}

Schedule& ProjectSession::newSchedule() {
    // The counter goes up before use and never down, so the first is Project1, and a number is not
    // given out again after its schedule closes.
    m_schedules.push_back(std::make_shared<Schedule>(++m_untitled));
    activate(m_schedules.back().get());
    return *m_active;
}

Schedule& ProjectSession::open(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    for (const std::shared_ptr<Schedule>& open : m_schedules) {
        // A file already open is activated rather than read twice. Both sides are absolute paths,
        // so a relative path finds it too.
        if (open->path() == absolute) {
            activate(open.get());
            return *open;
        }
    }
    // The number 0 never shows: once the path is set, the name comes from the file.
    auto schedule = std::make_shared<Schedule>(0);
    // Reads into a schedule not yet in the list, so a read that raises leaves the session as it
    // was.
    readMspdi(absolute, *schedule);
    schedule->setPath(absolute);
    const win::DWORD attributes = win::getFileAttributes(absolute);
    bool readOnly = attributes != win::INVALID_FILE_ATTRIBUTES && (attributes & win::FILE_ATTRIBUTE_READONLY) != 0;
    if (!readOnly) {
        // Tried only when the read-only attribute is not set. Failing to get the file exclusively
        // means it cannot be held for writing, so the schedule opens read only.
        win::ExclusiveFile hold(absolute);
        readOnly = !hold.isOpen();
        if (hold.isOpen())
            schedule->hold(std::move(hold));
    }
    schedule->setReadOnly(readOnly);
    schedule->setSaved(true);
    m_schedules.push_back(std::move(schedule));
    // Goes through back() because the local pointer was moved from in the line above.
    activate(m_schedules.back().get());
    return *m_active;
}

// A read-only schedule can still be saved under another path, and becomes writable there. Only
// saving over its own file is refused.
void ProjectSession::save(Schedule& schedule, const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (schedule.readOnly() && absolute == schedule.path())
        raise(kErrFile, QStringLiteral("The file %1 is read only.").arg(absolute));
    // Writing comes before any change of state: if it raises, the schedule keeps its old path, its
    // hold and its saved flag.
    writeMspdi(absolute, schedule);
    schedule.releaseFile();
    schedule.setPath(absolute);
    win::ExclusiveFile hold(absolute);  // the saved file is a new one: hold it again
    if (hold.isOpen())
        schedule.hold(std::move(hold));
    schedule.setReadOnly(false);
    schedule.setSaved(true);
    notify();
}

void ProjectSession::close(Schedule& schedule) {
    const auto found = std::find_if(m_schedules.begin(), m_schedules.end(),
                                    [&](const std::shared_ptr<Schedule>& s) { return s.get() == &schedule; });
    if (found == m_schedules.end())
        return;
    // Done before the erase, which may destroy the schedule and leave the reference dangling. If
    // someone else still shares the schedule, the file is let go all the same.
    schedule.releaseFile();
    m_schedules.erase(found);
    // The last schedule in the list takes over: with A, B and C open, closing B makes C active.
    // With none left the pointer is null.
    m_active = m_schedules.empty() ? nullptr : m_schedules.back().get();
    notify();
}

void ProjectSession::setWindowState(WindowState state) {
    m_windowState = state;
    notify();
}

QString ProjectSession::caption() const {
    const QString prefix = QString::fromLatin1(kCaptionPrefix);
    return m_active ? prefix + QStringLiteral(" - ") + m_active->name() : prefix;
}

void ProjectSession::notify() const {
    // Calling an empty std::function would throw, and a session may have no listener.
    if (m_listener)
        m_listener();
}

std::optional<QString> ProjectSession::askOpen() { return ask(false, QString()); }

std::optional<QString> ProjectSession::askSave(const QString& proposed) { return ask(true, proposed); }

// The two levels of optional differ in meaning: an empty outer one says nothing is scripted and
// the real dialog is due, an empty inner one says the script answered Cancel. Each answer is used
// once, in the order queued.
std::optional<std::optional<QString>> ProjectSession::scriptedAnswer() {
    if (m_dialogAnswers.empty())
        return std::nullopt;
    const DialogAnswer answer = m_dialogAnswers.front();
    m_dialogAnswers.pop_front();
    return answer.ok ? std::optional<QString>(answer.path) : std::optional<QString>();
}

namespace {
// Counts the dialog as open while it is: calls from other processes are turned away meanwhile.
struct DialogScope {
    explicit DialogScope(int& depth) : depth(depth) { ++depth; }
    ~DialogScope() { --depth; }
    int& depth;
};
}  // namespace

bool ProjectSession::askSummaryInfo() {
    // The named object keeps the depth raised until the function returns, and lowers it even if
    // the dialog throws.
    const DialogScope open(m_dialogDepth);
    m_calls << QStringLiteral("dialog Project Information");
    if (std::optional<std::optional<QString>> scripted = scriptedAnswer())
        return scripted->has_value();
    constexpr int kOk = 1;
    return ui::Services::current().messageBoxes().show(QStringLiteral("Project Information: start a new project?"),
                                                       ui::msgbox::OKCancel, QString::fromLatin1(kCaptionPrefix)) ==
           kOk;
}

std::optional<QString> ProjectSession::ask(bool save, const QString& proposed) {
    const DialogScope open(m_dialogDepth);
    m_calls << (save ? QStringLiteral("dialog Save") : QStringLiteral("dialog Open"));
    if (std::optional<std::optional<QString>> scripted = scriptedAnswer())
        return *scripted;
    ui::FileOpenRequest request;
    request.title = save ? QStringLiteral("Save As") : QStringLiteral("Open");
    request.filter = QString::fromLatin1(kFilter);
    request.fileName = proposed;
    request.defaultExt = QString::fromLatin1(kDefaultExtension);
    ui::FileOpenService& dialogs = ui::Services::current().fileOpen();
    return save ? dialogs.save(request) : dialogs.open(request);
}

// Throws when a fault matches, so the member's own work should come after this call. The call is
// logged first and therefore shows up even if it fails. Names match without regard to case, and
// only the first matching fault applies.
void ProjectSession::enter(QStringView object, QStringView member) {
    if (m_calls.size() >= kMaxLoggedCalls)
        m_calls.removeFirst();
    m_calls << object.toString() + QLatin1Char('.') + member.toString();
    for (auto fault = m_faults.begin(); fault != m_faults.end(); ++fault) {
        if (fault->object.compare(object, Qt::CaseInsensitive) != 0 ||
            fault->member.compare(member, Qt::CaseInsensitive) != 0)
            continue;
        // Copied out because the erase below invalidates the iterator. With times at 2, the first
        // call leaves 1 and the second removes the fault, and both throw; -1 is never counted
        // down.
        const int32_t number = fault->number;
        if (fault->times > 0 && --fault->times == 0)
            m_faults.erase(fault);
        throw com::Error(number, QStringLiteral("MSProject"), QString());
    }
}

}  // namespace office::project
