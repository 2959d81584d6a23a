#pragma once

#include <QString>

namespace refresh::processor {

// Exit codes of a refresh run.
enum RunResult : int { kDone = 0, kFailed = 1, kBadInput = 2 };

// The refresh of the one tracker database a command line names: the stored
// logon from DVIRefresh.xml in `settingsFolder`, the linked projects of its
// KAProject records, and the integration engine's batch refresh of every
// project with a stored logon and a project file. Reports go to the
// database's log file, or to `_refreshprocessor.log` in `logFolder` before a
// database is found or when the database names no log file. Nothing is
// written back.
class Processor {
public:
    Processor(QString settingsFolder, QString logFolder)
        : m_folder(std::move(settingsFolder)), m_logFolder(std::move(logFolder)) {}

    // The command line: "<schema repository> <database>", split at the first blank.
    RunResult run(const QString& commandLine);

    QString defaultLogFile() const;
    // The log the last run wrote its reports to.
    const QString& lastLogFile() const { return m_lastLog; }
    // False once a record of this process did not reach its log (it went to standard error).
    bool logWritten() const;

private:
    QString m_folder;
    QString m_logFolder;
    QString m_lastLog;
};

}  // namespace refresh::processor
