#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QListWidget;
class QTimer;

namespace desktop {

class DesktopProcess;

// The desktop application's main window, titled "Sefton Veltra Views": the project it has open
// (or that none is), what it was last asked to show and every request it was given, newest
// last. It follows the desktop's state on a short timer; with a picture file it writes its
// picture there whenever what it shows changes. Closing it ends the desktop as Quit does.
class DesktopWindow final : public QWidget {
public:
    DesktopWindow(DesktopProcess& process, QString pictureFile);
    ~DesktopWindow() override;

    // Shows the desktop's state now; writes the picture when it changed.
    void refresh();
    QString projectText() const;
    QString lastShownText() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    DesktopProcess& m_process;
    QString m_pictureFile;
    QLabel* m_project = nullptr;
    QLabel* m_lastShown = nullptr;
    QListWidget* m_requests = nullptr;
    QTimer* m_timer = nullptr;
    QString m_shownState;
};

}  // namespace desktop
