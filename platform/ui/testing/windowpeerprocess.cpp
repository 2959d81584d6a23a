/*
 * Starts the peer program and talks to it in lines over its standard input and output: the
 * constructor waits for the ready line, and state() writes a request and reads the answer through
 * the same reader.
 */
#include "ui/testing/windowpeerprocess.h"

#include <QStringList>

namespace ui::testing {

WindowPeerProcess::WindowPeerProcess(const QString& title, bool early) {
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);  // never left unread
    m_process.start(QStringLiteral(VL_WINDOW_PEER_PATH),
                    early ? QStringList{QStringLiteral("--early"), title} : QStringList{title});
    m_ready = line() == QStringLiteral("ready");
}

WindowPeerProcess::~WindowPeerProcess() {
    if (m_process.state() == QProcess::NotRunning)
        return;
    // The peer's read returns 0 once its input is closed, and it then quits by itself; the kill is
    // for one that does not end in time.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(kWaitMs))
        m_process.kill();
    m_process.waitForFinished(kWaitMs);
}

QString WindowPeerProcess::line() {
    // The wait starts anew whenever data arrives, so kWaitMs bounds a silence, not the whole line.
    while (!m_process.canReadLine())
        if (!m_process.waitForReadyRead(kWaitMs))
            return QString();
    return QString::fromUtf8(m_process.readLine()).trimmed();
}

QMap<QString, PeerWindowState> WindowPeerProcess::state() {
    QMap<QString, PeerWindowState> windows;
    m_process.write("state\n");
    // An empty line also ends the loop, so a peer that stops answering yields the windows read so
    // far.
    for (QString l = line(); !l.isEmpty() && l != QStringLiteral("end"); l = line()) {
        const QStringList f = l.split(u'|');
        if (f.size() == 5)
            windows.insert(f[0], {f[1] == u"1", f[2] == u"1", f[3] == u"1", f[4] == u"1"});
    }
    return windows;
}

void WindowPeerProcess::kill() {
    m_process.kill();
    m_process.waitForFinished(kWaitMs);
}

}  // namespace ui::testing
