/*
 * Runs the session holder program as a child process and talks to it line by line: the constructor
 * keeps its first reply, and each command waits for one line back.
 */
#include "repository/model/testing/sessionholderprocess.h"

namespace repository::testing {

namespace {
constexpr int kWaitMs = 20000;
}

SessionHolderProcess::SessionHolderProcess(const QString& program, const QString& projectFile, int32_t flags) {
    m_process.start(program, {projectFile, QStringLiteral("ann"), QString(), QString::number(flags)});
    if (m_process.waitForStarted(kWaitMs))
        m_reply = readLine();
}

SessionHolderProcess::~SessionHolderProcess() {
    if (m_process.state() != QProcess::NotRunning)
        kill();
}

QString SessionHolderProcess::readLine() {
    // The timeout applies to each wait, not to the whole line; after a timeout or an exit the read
    // returns whatever is buffered, possibly an empty string.
    while (!m_process.canReadLine() && m_process.waitForReadyRead(kWaitMs)) {
    }
    return QString::fromUtf8(m_process.readLine()).trimmed();
}

QString SessionHolderProcess::send(const QString& command) {
    m_process.write((command + u'\n').toUtf8());
    m_process.waitForBytesWritten(kWaitMs);
    return readLine();
}

void SessionHolderProcess::end() {
    m_process.closeWriteChannel();
    m_process.waitForFinished(kWaitMs);
}

void SessionHolderProcess::kill() {
    m_process.kill();
    m_process.waitForFinished(kWaitMs);
}

}  // namespace repository::testing
