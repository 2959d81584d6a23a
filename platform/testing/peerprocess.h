#pragma once

// A second process of a test, driven by lines on its standard input and answering by lines on
// its standard output; every wait is bounded. It inherits the test process's environment (its
// registry, home and settings folders).

#include <QProcess>
#include <QString>
#include <QStringList>

namespace testing_env {

class PeerProcess {
public:
    static constexpr int kWaitMs = 60000;

    // Starts the program and writes `firstLine` (a password, say) before anything else.
    PeerProcess(const QString& program, const QStringList& arguments, const QString& firstLine) {
        m_process.start(program, arguments);
        m_process.write((firstLine + QLatin1Char('\n')).toUtf8());
    }
    ~PeerProcess() {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(kWaitMs))
            m_process.kill();
    }
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    qint64 processId() const { return m_process.processId(); }

    void send(const QStringList& words) { m_process.write((words.join(QLatin1Char(' ')) + QLatin1Char('\n')).toUtf8()); }
    // The next line, or "<no answer: ...>" with the exit code and standard error.
    QString line() {
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(kWaitMs))
                return QStringLiteral("<no answer: %1 %2>")
                    .arg(m_process.exitCode())
                    .arg(QString::fromUtf8(m_process.readAllStandardError()));
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }

private:
    QProcess m_process;
};

}  // namespace testing_env
