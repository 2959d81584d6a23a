#pragma once

#include "ui/processwindowdirectory.h"

#include <memory>

namespace ui {

class WindowDirectoryMember;

// The window directory shared by one user's processes of this project: this
// process's windows (as ProcessWindowDirectory sees them) published in a
// folder of the user's runtime folder that only the user can enter, and the
// windows the user's other processes publish there. Showing, enabling,
// raising or restacking another process's window asks that process, which
// does it and publishes its windows again before it answers. Files and
// sockets of other users are never read or answered; the entries of a
// process that ended (even killed) are dropped by the next reader. Windows of
// programs outside this project are not in it. Used on the thread of the
// application's event loop, which serves the other processes' requests.
class UserWindowDirectory final : public WindowDirectory {
public:
    // Joins the directory; when the runtime folder cannot be used the
    // directory holds this process's windows only (isShared() is false).
    UserWindowDirectory();
    ~UserWindowDirectory() override;

    QList<WindowInfo> topLevelWindows() const override;
    // This process's windows first; the other processes' lists are read only when the visit
    // goes on past them.
    void forEachTopLevelWindow(const std::function<bool(const WindowInfo&)>& visit) const override;
    // An own window is answered without reading the other processes' lists.
    std::optional<WindowInfo> window(qint32 hwnd) const override;
    qint32 registerHostWindow(const QString& className, const QString& title, bool visible = true) override;
    void setHostWindowTitle(qint32 hwnd, const QString& title) override;
    void unregisterHostWindow(qint32 hwnd) override;

    bool showWindow(qint32 hwnd, bool visible) override;
    bool enableWindow(qint32 hwnd, bool enabled) override;
    bool setForeground(qint32 hwnd) override;
    bool setZOrder(qint32 hwnd, qint32 insertAfter) override;

    bool isShared() const { return m_member != nullptr; }
    // Publishes this process's windows now (done after every change anyway,
    // from the event loop).
    void publish();

private:
    bool isOwn(qint32 hwnd) const;
    // Does a request in the process that shows hwnd.
    bool ask(qint32 hwnd, const QByteArray& request) const;

    ProcessWindowDirectory m_local;
    std::unique_ptr<WindowDirectoryMember> m_member;
};

}  // namespace ui
