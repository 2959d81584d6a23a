#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>

namespace notification::reader {
class Application;
class Project;
}  // namespace notification::reader

namespace com {
template <class T>
class Ptr;
}

namespace notification::config {

struct SchedulerSettings {
    QString processorPath;  // the processor program
    QString programFolder;  // where the default log file lies
};

// The processor beside the tool unless the setting "ProcessorPath" of the
// tool's registry key names another.
QString processorPath(const QString& programFolder);

// Starts a notification processor for every due project at each tick of a
// timer on the creating thread. A round reads the settings afresh, checks the
// projects in list order and starts the processor with the project file as
// its one argument (no shell); a project whose processor still holds its lock
// gets none. Failures go to the log, never to the screen. A round is not
// entered again while one runs.
class Scheduler final : public QObject {
    Q_OBJECT
public:
    using ApplicationSource = std::function<com::Ptr<reader::Application>()>;

    Scheduler(ApplicationSource freshApplication, SchedulerSettings settings, QObject* parent = nullptr);

    bool start(int32_t intervalMs);
    bool stop();
    bool isActive() const { return m_timer.isActive(); }
    int32_t interval() const { return m_timer.interval(); }

    // One round now.
    void tick();
    // The list's log file, else configuration.log in the program's folder.
    QString logFilePath() const;

Q_SIGNALS:
    void ticked();

private:
    void startDueProcessors();
    void startProcessor(const reader::Project& project);

    ApplicationSource m_freshApplication;
    SchedulerSettings m_settings;
    QTimer m_timer;
    QString m_logFile;
    bool m_inTick = false;
};

}  // namespace notification::config
