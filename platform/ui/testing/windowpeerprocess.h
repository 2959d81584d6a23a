#pragma once

#include <QMap>
#include <QProcess>
#include <QString>

namespace ui::testing {

// What vl_window_peer reports of one of its windows.
struct PeerWindowState {
    bool visible = false;
    bool enabled = false;
    bool active = false;
    bool topMost = false;
};

// vl_window_peer [--early] <title> as a second process of a test (windowpeer.cpp):
// started and ready on construction, ended when it goes. Its standard error
// is the test's.
class WindowPeerProcess {
public:
    static constexpr int kWaitMs = 30000;

    // early: the peer joins the directory before its application exists.
    explicit WindowPeerProcess(const QString& title, bool early = false);
    ~WindowPeerProcess();
    WindowPeerProcess(const WindowPeerProcess&) = delete;
    WindowPeerProcess& operator=(const WindowPeerProcess&) = delete;

    bool isReady() const { return m_ready; }
    qint64 pid() const { return m_process.processId(); }
    // Its windows by title, as the process itself sees them now.
    QMap<QString, PeerWindowState> state();
    // kill -9, and waits until it is gone.
    void kill();

private:
    QString line();

    QProcess m_process;
    bool m_ready = false;
};

}  // namespace ui::testing
