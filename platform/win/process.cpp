#include "win/process.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace win {

ProcessResult runProcess(const QString& program, const QStringList& arguments, const ProcessOptions& options) {
    ProcessResult result;
    QProcess process;
    if (!options.workingDirectory.isEmpty())
        process.setWorkingDirectory(options.workingDirectory);
    process.start(program, arguments);
    const int timeout = options.timeoutMs.value_or(-1);
    if (!process.waitForStarted(timeout < 0 ? 30000 : timeout)) {
        result.errorText = process.errorString();
        return result;
    }
    result.started = true;
    if (!options.standardInput.isEmpty())
        process.write(options.standardInput);
    process.closeWriteChannel();
    if (!process.waitForFinished(timeout)) {
        result.timedOut = process.state() != QProcess::NotRunning;
        result.errorText = process.errorString();
        process.kill();
        process.waitForFinished(5000);
    }
    result.standardOutput = process.readAllStandardOutput();
    result.standardError = process.readAllStandardError();
    if (!result.timedOut) {
        result.crashed = process.exitStatus() == QProcess::CrashExit;
        result.exitCode = result.crashed ? -1 : process.exitCode();
        if (result.crashed)
            result.errorText = process.errorString();
    }
    return result;
}

bool startDetached(const QString& program, const QStringList& arguments, const QString& workingDirectory,
                   qint64* pid) {
    return QProcess::startDetached(program, arguments, workingDirectory, pid);
}

QString applicationFolder() {
    const QString folder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    if (!folder.isEmpty())
        return folder;
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2);
}

QString joinCommandLine(const QStringList& arguments) {
    QStringList parts;
    parts.reserve(arguments.size());
    for (const QString& argument : arguments) {
        if (argument.isEmpty() || argument.contains(u' '))
            parts.append(QLatin1Char('"') + argument + QLatin1Char('"'));
        else
            parts.append(argument);
    }
    return parts.join(u' ');
}

QString commandLine() {
    if (!QCoreApplication::instance())
        return QString();
    return joinCommandLine(QCoreApplication::arguments().mid(1));
}

}  // namespace win
