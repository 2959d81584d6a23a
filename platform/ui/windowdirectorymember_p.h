#pragma once

#include "ui/windowdirectory.h"

#include "com/remote/unixsocket.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QSocketNotifier;

namespace ui {

class ProcessWindowDirectory;

// This process in the user's window directory (a folder of the user's runtime
// folder, owner only). Per process, under an id "<pid>-<random>":
//   <id>.lock  a lock held for the process's life (the kernel drops it when
//              the process ends, however it ends),
//   <id>.list  its windows (windowlistfile), replaced whole on every change,
//   <id>.sock  where it takes requests for its windows (same user only),
// and prefix-<n>.lock, held while the process uses <n> as its handles' prefix.
// Entries of processes whose lock is free are removed by whoever finds them.
class WindowDirectoryMember final : public QObject {
public:
    // Raises com::Error when the folder or the process's files cannot be made.
    WindowDirectoryMember(const QString& folder, ProcessWindowDirectory& local);
    ~WindowDirectoryMember() override;

    struct Peer {
        qint64 process = 0;
        QString socketPath;
        QList<WindowInfo> windows;
    };
    // The other live processes of the directory, the last changed first.
    QList<Peer> peers() const;
    // The peer that shows hwnd, if any.
    std::optional<Peer> peerOf(qint32 hwnd) const;
    // Sends one request ("show <hwnd> <0|1>", "enable ...", "front <hwnd>",
    // "zorder <hwnd> <insertAfter>") and answers whether the peer did it.
    static bool request(const QString& socketPath, const QByteArray& line);

    void publish();
    void schedulePublish();

    static QString folderOfThisUser();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startServing();
    void serve();
    void answer(com::remote::UniqueFd connection);
    bool perform(const QByteArray& line);
    QString pathOf(const QString& id, const char* suffix) const;

    QString m_folder;
    QString m_id;
    ProcessWindowDirectory& m_local;
    com::remote::UniqueFd m_lock;
    com::remote::UniqueFd m_prefixLock;
    com::remote::UniqueFd m_listener;
    QPointer<QSocketNotifier> m_notifier;  // a child of the application
    QPointer<QCoreApplication> m_filtered;
    bool m_publishQueued = false;
};

}  // namespace ui
