/*
 * Runs the timed rounds that start processors for due projects. Each timeout enters tick(), which
 * obtains fresh settings through the source given to the constructor, tests each project against
 * one common time and starts a detached process where needed. Errors thrown on the way are caught
 * in tick() and logged, so the timer goes on to the next round.
 */
#include "notification/config/scheduler.h"

#include "notification/config/configtexts.h"
#include "notification/config/duetest.h"
#include "notification/shared/logentry.h"
#include "notification/shared/minutetime.h"
#include "notification/shared/processorlock.h"
#include "notification/shared/textlists.h"
#include "notification/xmlreader/application.h"

#include "com/error.h"
#include "vb/datefunctions.h"
#include "win/process.h"
#include "win/registry.h"

#include <QScopedValueRollback>

namespace notification::config {

namespace {

const QString kSettingsKey = QStringLiteral("Software\\Sefton Software\\Veltra\\4.0\\Change Notification");

}  // namespace

QString processorPath(const QString& programFolder) {
    // A blank setting counts as none, and surrounding spaces are cut from a configured path.
    const auto configured = win::readString(win::HKEY_CURRENT_USER, kSettingsKey, QStringLiteral("ProcessorPath"));
    if (configured && !configured->trimmed().isEmpty())
        return configured->trimmed();
    return addPathSeparator(programFolder) + QStringLiteral("VlReqEmailProcessor");
}

Scheduler::Scheduler(ApplicationSource freshApplication, SchedulerSettings settings, QObject* parent)
    : QObject(parent), m_freshApplication(std::move(freshApplication)), m_settings(std::move(settings)) {
    connect(&m_timer, &QTimer::timeout, this, &Scheduler::tick);
}

bool Scheduler::start(int32_t intervalMs) {
    // A QTimer with interval 0 would fire on every pass of the event loop. A refused start leaves
    // a timer that is already running untouched.
    if (intervalMs <= 0)
        return false;
    m_timer.start(intervalMs);
    return m_timer.isActive();
}

bool Scheduler::stop() {
    m_timer.stop();
    return !m_timer.isActive();
}

QString Scheduler::logFilePath() const {
    if (!m_logFile.isEmpty())
        return m_logFile;
    return addPathSeparator(m_settings.programFolder) + QStringLiteral("configuration.log");
}

void Scheduler::tick() {
    // A message box of a round runs the event loop: no second round inside it.
    if (m_inTick)
        return;
    {
        // The guard resets the flag even when an exception leaves the block. Its scope closes
        // before ticked() is emitted, so a slot may call tick() again.
        const QScopedValueRollback guard(m_inTick, true);
        try {
            // An exception ends the whole round: projects later in the list are not tested until
            // the next tick.
            startDueProcessors();
        } catch (const com::Error& e) {
            writeLog(text(kMsgTickFailed, {e.description()}), logFilePath());
        }
    }
    Q_EMIT ticked();
}

void Scheduler::startDueProcessors() {
    const com::Ptr<reader::Application> application = m_freshApplication();
    if (!application)
        return;
    const auto projects = application->getProjects();
    m_logFile.clear();  // the list names no log file of its own
    // Taken once, so a slow round still measures all projects against the same minute.
    const int64_t now = minutesSince2004(vb::now());
    for (const auto& entry : projects->projects())
        if (isProjectDue(*entry.second, now, logFilePath()))
            startProcessor(*entry.second);
}

void Scheduler::startProcessor(const reader::Project& project) {
    // A due project whose processor is still at work is passed over without an error, and later
    // rounds test it again.
    if (processorRunning(project.emailFile()))
        return;
    if (!win::startDetached(m_settings.processorPath, {project.vlsFilePath()}))
        throw com::Error(com::kErrFileNotFound, QStringLiteral("modMain.startDueProcessors"),
                         text(kMsgProcessorNotStarted, {m_settings.processorPath}));
}

}  // namespace notification::config
