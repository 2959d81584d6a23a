#pragma once

// A desktop opener ("xdg-open") first on the search path for the object's
// lifetime, that writes its argument count and arguments, one a line, to a log.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

namespace testing_env {

class RecordingOpener {
public:
    static constexpr int kWaitMs = 10000;

    RecordingOpener() {
        QFile script(m_folder.filePath(QStringLiteral("xdg-open")));
        script.open(QIODevice::WriteOnly);
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >> '%1.part'\nmv '%1.part' '%1'\n")
                         .arg(log())
                         .toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_path = qgetenv("PATH");
        qputenv("PATH", m_folder.path().toUtf8() + ':' + m_path);
    }
    ~RecordingOpener() { qputenv("PATH", m_path); }
    RecordingOpener(const RecordingOpener&) = delete;
    RecordingOpener& operator=(const RecordingOpener&) = delete;

    QString log() const { return m_folder.filePath(QStringLiteral("opened.txt")); }
    // The lines the opener wrote, waited for; empty when it did not run within the time.
    QStringList waitForCall() const {
        const QDeadlineTimer deadline(kWaitMs);
        while (!QFile::exists(log()) && !deadline.hasExpired())
            QThread::msleep(10);
        QFile file(log());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        lines.removeLast();
        file.close();
        QFile::remove(log());
        return lines;
    }

private:
    QTemporaryDir m_folder;
    QByteArray m_path;
};

}  // namespace testing_env
