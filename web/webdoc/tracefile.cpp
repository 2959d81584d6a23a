#include "tracefile.h"

#include "webdocsettings.h"

#include "win/codepage.h"

#include <QDir>
#include <QFileInfo>
#include <QTime>

#include <fcntl.h>
#include <unistd.h>

namespace vlwebdoc {

void TraceFile::write(const QString& text) {
    const QString path = WebDocSettings::traceFile();
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray record = win::toAnsi(u'"' + QTime::currentTime().toString(QStringLiteral("HH:mm:ss")) + text +
                                          QStringLiteral("\"\r\n"));
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    qsizetype done = 0;
    while (done < record.size()) {
        const ssize_t n = ::write(fd, record.constData() + done, size_t(record.size() - done));
        if (n <= 0)
            break;
        done += n;
    }
    ::close(fd);
}

}  // namespace vlwebdoc
