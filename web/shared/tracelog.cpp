#include "shared/tracelog.h"

#include "win/codepage.h"
#include "win/registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>

#include <fcntl.h>
#include <unistd.h>

namespace web {

namespace {

QString userLogFolder() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty())
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/Sefton");
}

}  // namespace

QString traceLogPath(const QString& component, const QString& fileName) {
    const std::optional<QString> configured =
        win::readString(win::HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Sefton Software\\Veltra\\4.0\\") + component, QStringLiteral("TraceFile"));
    if (configured && !configured->trimmed().isEmpty())
        return configured->trimmed();
    return userLogFolder() + QLatin1Char('/') + fileName;
}

void appendTraceLine(const QString& path, const QString& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray line =
        win::toAnsi(QLatin1Char('"') + QTime::currentTime().toString(QStringLiteral("HH:mm:ss")) + text + QStringLiteral("\"\r\n"));
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    qsizetype written = 0;
    while (written < line.size()) {
        const ssize_t n = ::write(fd, line.constData() + written, size_t(line.size() - written));
        if (n <= 0)
            break;
        written += n;
    }
    ::close(fd);
}

}  // namespace web
