/*
 * Finds the path of a trace log and appends lines to it. The path comes from the registry or the
 * user's state folder, and no file is kept open between lines.
 */
#include "shared/tracelog.h"

#include "win/codepage.h"
#include "win/registry.h"
#include "win/safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>


namespace web {

namespace {

QString userLogFolder() {
    // A variable that is set but empty counts as unset.
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty())
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/Sefton");
}

}  // namespace

QString traceLogPath(const QString& component, const QString& fileName) {
    const std::optional<QString> configured =
        win::readString(win::HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Sefton Software\\Veltra\\4.0\\") + component, QStringLiteral("TraceFile"));
    // A value of blanks only counts as not set; otherwise the surrounding blanks are cut off.
    if (configured && !configured->trimmed().isEmpty())
        return configured->trimmed();
    return userLogFolder() + QLatin1Char('/') + fileName;
}

void appendTraceLine(const QString& path, const QString& text) {
    // The folder may not exist yet on the first line. The result is not checked, as a missing
    // folder shows up in the append.
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray line =
        win::toAnsi(QLatin1Char('"') + QTime::currentTime().toString(QStringLiteral("HH:mm:ss")) + text + QStringLiteral("\"\r\n"));
    win::appendToLog(path, line, text, win::kOwnerOnlyFileMode);
}

}  // namespace web
