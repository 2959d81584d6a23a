#pragma once

// Starting programs: always with an argument list, never through a shell.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace win {

struct ProcessOptions {
    // Written to the program's standard input, which is then closed.
    QByteArray standardInput;
    // How long to wait for the end; nothing: without limit.
    std::optional<int> timeoutMs = 30000;
    QString workingDirectory;  // empty: the caller's
};

struct ProcessResult {
    bool started = false;
    bool timedOut = false;  // the program was killed after the time limit
    bool crashed = false;
    int exitCode = -1;
    QByteArray standardOutput;
    QByteArray standardError;
    QString errorText;  // why it did not start or end normally
    bool succeeded() const { return started && !timedOut && !crashed && exitCode == 0; }
};

// Runs `program` with `arguments` and waits for its end (or the time limit,
// after which it is killed).
ProcessResult runProcess(const QString& program, const QStringList& arguments,
                         const ProcessOptions& options = {});

// Starts `program` without waiting and without keeping it as a child.
// Returns whether it started; `pid` receives its process id.
bool startDetached(const QString& program, const QStringList& arguments,
                   const QString& workingDirectory = QString(), qint64* pid = nullptr);

// The folder of the running program (App.Path), without trailing separator.
QString applicationFolder();

// The arguments as one text, as the program's command line is seen: joined
// by one blank, an argument that is empty or contains a blank written in
// double quotes (quotes inside are kept as they are).
QString joinCommandLine(const QStringList& arguments);
// The running program's arguments (without the program) so joined.
QString commandLine();

}  // namespace win
