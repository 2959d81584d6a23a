#pragma once

#include <QString>

namespace refresh::processor {

// Exit codes of a refresh run.
enum RunResult : int { kDone = 0, kFailed = 1, kBadInput = 2 };

// The refresh of the one tracker database a command line names: the stored
// logon from DVIRefresh.xml in `settingsFolder`, the linked projects of its
// KAProject records, and the integration engine's batch refresh of every
// project with a stored logon and a project file. Reports go to the
// database's log file, or to `_refreshprocessor.log` in `settingsFolder`
// before a database is found. Nothing is written back.
class Processor {
public:
    explicit Processor(QString settingsFolder) : m_folder(std::move(settingsFolder)) {}

    // The command line: "<schema repository> <database>", split at the first blank.
    RunResult run(const QString& commandLine);

    QString defaultLogFile() const;

private:
    QString m_folder;
};

}  // namespace refresh::processor
