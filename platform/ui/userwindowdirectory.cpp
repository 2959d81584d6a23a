/*
 * Answers questions about windows from this process's own list and then from the lists other
 * processes publish, and sends each change to the process that has the window. Own windows are
 * changed through m_local; registering, retitling, removing, enabling or a change of visibility is
 * followed by publish(). For other windows ask() sends a short text command to the peer's socket.
 * Without m_member only own windows are reached.
 */
#include "ui/userwindowdirectory.h"

#include "ui/windowdirectorymember_p.h"

#include "com/error.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcWindowDirectory)

namespace ui {

UserWindowDirectory::UserWindowDirectory() {
    try {
        // The member is given m_local, which is declared before m_member and so is built earlier
        // and destroyed later. Keep that order in the class.
        m_member = std::make_unique<WindowDirectoryMember>(WindowDirectoryMember::folderOfThisUser(), m_local);
    } catch (const com::Error& e) {
        qCWarning(lcWindowDirectory) << "the windows of other processes are not reachable:" << e.description();
    }
}

// Defined here because unique_ptr needs the complete WindowDirectoryMember to delete it, and the
// header only declares that type.
UserWindowDirectory::~UserWindowDirectory() = default;

QList<WindowInfo> UserWindowDirectory::topLevelWindows() const {
    QList<WindowInfo> windows = m_local.topLevelWindows();
    if (m_member)
        for (const WindowDirectoryMember::Peer& peer : m_member->peers())
            windows << peer.windows;
    return windows;
}

void UserWindowDirectory::forEachTopLevelWindow(const std::function<bool(const WindowInfo&)>& visit) const {
    for (const WindowInfo& w : m_local.topLevelWindows())
        if (!visit(w))
            return;
    if (m_member)
        for (const WindowDirectoryMember::Peer& peer : m_member->peers())
            for (const WindowInfo& w : peer.windows)
                if (!visit(w))
                    return;
}

std::optional<WindowInfo> UserWindowDirectory::window(qint32 hwnd) const {
    if (std::optional<WindowInfo> own = m_local.window(hwnd))
        return own;
    return WindowDirectory::window(hwnd);
}

void UserWindowDirectory::publish() {
    if (m_member)
        m_member->publish();
}

qint32 UserWindowDirectory::registerHostWindow(const QString& className, const QString& title, bool visible) {
    const qint32 hwnd = m_local.registerHostWindow(className, title, visible);
    // Published before the caller gets the handle, so it is not passed on ahead of the list that
    // contains it.
    publish();
    return hwnd;
}

void UserWindowDirectory::setHostWindowTitle(qint32 hwnd, const QString& title) {
    m_local.setHostWindowTitle(hwnd, title);
    publish();
}

void UserWindowDirectory::unregisterHostWindow(qint32 hwnd) {
    m_local.unregisterHostWindow(hwnd);
    publish();
}

bool UserWindowDirectory::isOwn(qint32 hwnd) const { return m_local.window(hwnd).has_value(); }

bool UserWindowDirectory::ask(qint32 hwnd, const QByteArray& request) const {
    if (!m_member)
        return false;
    // False can mean no shared directory, no peer with this window or a failed request; callers
    // cannot tell these apart.
    const std::optional<WindowDirectoryMember::Peer> peer = m_member->peerOf(hwnd);
    return peer && WindowDirectoryMember::request(peer->socketPath, request);
}

bool UserWindowDirectory::showWindow(qint32 hwnd, bool visible) {
    // This is a copy taken before the change, so own->visible still holds the old state for the
    // comparison below.
    if (const std::optional<WindowInfo> own = m_local.window(hwnd)) {
        const bool done = m_local.showWindow(hwnd, visible);
        // The published list changes only with the window's state.
        if (own->visible != visible)
            publish();
        return done;
    }
    // Showing window 42 sends "show 42 1" and hiding it "show 42 0"; the other commands have the
    // same form, with blanks between the parts.
    return ask(hwnd, "show " + QByteArray::number(hwnd) + (visible ? " 1" : " 0"));
}

bool UserWindowDirectory::enableWindow(qint32 hwnd, bool enabled) {
    if (isOwn(hwnd)) {
        const bool done = m_local.enableWindow(hwnd, enabled);
        publish();
        return done;
    }
    return ask(hwnd, "enable " + QByteArray::number(hwnd) + (enabled ? " 1" : " 0"));
}

bool UserWindowDirectory::setForeground(qint32 hwnd) {
    if (isOwn(hwnd))
        return m_local.setForeground(hwnd);
    return ask(hwnd, "front " + QByteArray::number(hwnd));
}

bool UserWindowDirectory::setZOrder(qint32 hwnd, qint32 insertAfter) {
    if (isOwn(hwnd))
        return m_local.setZOrder(hwnd, insertAfter);
    return ask(hwnd, "zorder " + QByteArray::number(hwnd) + ' ' + QByteArray::number(insertAfter));
}

}  // namespace ui
