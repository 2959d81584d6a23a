#pragma once

#include "win/safefile.h"

#include "runjournal.h"

#include "repository/dataservices/dataservices.h"
#include "repository/model/application.h"
#include "repository/model/project.h"

#include <QFile>
#include <QString>

#include <functional>

namespace repository {
class NewProjectSettings;
}

namespace createprojfrombl {

class BLProjInfo;

// The administrator login of a secured baseline (empty for an unsecured one).
struct RunLogin {
    bool secured = false;
    QString user;
    QString password;
};

// The creation run: the project file and database made with the gathered settings and a
// creation login whose secret lives only in this run, the import steps in their order with the
// reopens between them, the GUID maps beside the new project and the results file of everything
// reported. A failed run takes back what it changed (RunJournal) and lists that in the results.
class CreationRun {
public:
    static constexpr const char* kCaller = "VlCreateProjFromBaselineWiz";

    CreationRun(BLProjInfo& info, repository::NewProjectSettings& newProject, com::Ptr<repository::Application> application);
    ~CreationRun();

    // The whole run; true when every step succeeded.
    bool execute(const RunLogin& login);
    // The run holds the new project open.
    bool holdsProject() const { return m_project != nullptr; }
    QString resultsPath() const { return m_resultsPath; }
    QString creationLogin() const { return m_creationLogin; }

    // A line for the results box alone.
    std::function<void(const QString&)> boxLine;
    // Called as each part of the run begins (for measuring the parts' shares).
    std::function<void(const char* part)> partStarted;

    // Asks the run to stop as it begins its next part; it then fails and takes back what it made.
    void requestStop() { m_stopRequested = true; }

    // The 19 steps; true only when every step succeeded.
    bool CreateProject(const RunLogin& login);

private:
    bool CreateAndOpenVLSFile();
    bool ReopenProject(bool withCreationLogin, const RunLogin& login);
    QStringList ReadLDAPSetting();
    void SaveGUIDMaps();
    void leaveCreationLoginInactive(const RunLogin& login);
    void closeProject();
    void writeResultsLine(const QString& text);
    struct Stopped {};
    // Raises Stopped when a stop was asked for.
    void part(const char* name) const {
        if (m_stopRequested)
            throw Stopped{};
        if (partStarted)
            partStarted(name);
    }

    BLProjInfo& m_info;
    repository::NewProjectSettings& m_newProject;
    com::Ptr<repository::Application> m_application;
    com::Ptr<repository::Project> m_project;
    com::Ptr<repository::DataServices> m_data;
    QString m_creationLogin;
    QString m_creationSecret;
    QString m_resultsPath;
    bool m_writingResults = false;  // the results file takes the lines
    win::AppendFile m_results;     // opened once for the run
    RunJournal m_journal;
    bool m_stopRequested = false;
};

}  // namespace createprojfrombl
