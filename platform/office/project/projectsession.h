#pragma once

// The schedule application's state behind its automation objects: the open schedules and the
// active one, the version it reports, its window's state, the file dialogs it shows, and for
// tests its fault plan (by object and member, per call) and its call log.

#include "office/project/schedule.h"


#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace office::project {

enum class WindowState { Normal, Minimized };

// One fault: the next `times` calls of object.member (-1: every call) raise the number.
struct ProjectFault {
    QString object;  // "Application", "Project", "Tasks", "Task", ...
    QString member;
    int32_t number = 0;
    int times = -1;
};

class ProjectSession {
public:
    ProjectSession();

    // ---- schedules ----
    const std::vector<std::shared_ptr<Schedule>>& schedules() const { return m_schedules; }
    std::shared_ptr<Schedule> activeShared() const;
    Schedule* active() { return m_active; }
    void activate(Schedule* schedule);
    Schedule& newSchedule();
    // Opens a file (read only when the file is, or another process holds it). An open file is
    // held while its schedule is open read-write.
    Schedule& open(const QString& path);
    void save(Schedule& schedule, const QString& path);
    void close(Schedule& schedule);

    // ---- the application ----
    QString version() const { return m_version; }
    void setVersion(const QString& version) { m_version = version; }
    WindowState windowState() const { return m_windowState; }
    void setWindowState(WindowState state);
    QString caption() const;
    // Told after every change the window shows.
    void setChangeListener(std::function<void()> listener) { m_listener = std::move(listener); }
    void notify() const;

    // ---- dialogs: a scripted answer first (a path, or nothing for Cancel), else the ui's ----
    void scriptDialog(std::optional<QString> answer) {
        m_dialogAnswers.push_back({answer.has_value(), answer.value_or(QString())});
    }
    std::optional<QString> askOpen();
    std::optional<QString> askSave(const QString& proposed);
    // The project information box of a new schedule: OK (true) or Cancel. A scripted answer:
    // any path is OK, nothing is Cancel.
    bool askSummaryInfo();
    bool dialogOpen() const { return m_dialogDepth > 0; }

    // ---- tests ----
    void addFault(ProjectFault fault) { m_faults.push_back(std::move(fault)); }
    void clearFaults() { m_faults.clear(); }
    // Every call of an automation member passes here: logged, then the fault plan.
    void enter(QStringView object, QStringView member);
    const QStringList& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }

private:
    std::optional<QString> ask(bool save, const QString& proposed);
    std::optional<std::optional<QString>> scriptedAnswer();

    std::vector<std::shared_ptr<Schedule>> m_schedules;
    Schedule* m_active = nullptr;
    int m_untitled = 0;
    QString m_version = QStringLiteral("11.0");
    WindowState m_windowState = WindowState::Normal;
    std::function<void()> m_listener;
    struct DialogAnswer {
        bool ok = false;
        QString path;
    };
    std::deque<DialogAnswer> m_dialogAnswers;
    int m_dialogDepth = 0;
    std::vector<ProjectFault> m_faults;
    QStringList m_calls;
};

}  // namespace office::project
