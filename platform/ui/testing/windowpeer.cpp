// A second process for the window directory's tests and benchmark:
// vl_window_peer [--early] <title> shows two windows, "<title>" and
// "<title> Tools" (class ui::testing::PeerWindow), registers a hosted window
// ("PeerHostClass", "<title> Host"), says "ready" on standard output and
// answers on standard input: "state" prints one line per window
// ("<title>|visible|enabled|active|topmost", 0 or 1), "quit" ends it.
// With --early it joins the window directory before its application exists
// and registers no hosted window, so that only its event loop publishes.

#include "ui/services.h"
#include "ui/userwindowdirectory.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <unistd.h>

namespace ui::testing {

class PeerWindow final : public QWidget {
    Q_OBJECT
public:
    explicit PeerWindow(const QString& title) {
        setWindowTitle(title);
        resize(320, 200);
    }
};

}  // namespace ui::testing

namespace {

void printState(const std::vector<std::unique_ptr<ui::testing::PeerWindow>>& windows) {
    for (const auto& w : windows)
        std::printf("%s|%d|%d|%d|%d\n", qPrintable(w->windowTitle()), int(w->isVisible()), int(w->isEnabled()),
                    int(QApplication::activeWindow() == w.get()),
                    int(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)));
    std::printf("end\n");
    std::fflush(stdout);
}

}  // namespace

// The offscreen platform's note on every raise is dropped.
QtMessageHandler previousHandler = nullptr;

void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    previousHandler = qInstallMessageHandler(quietHandler);
    const bool early = argc == 3 && std::strcmp(argv[1], "--early") == 0;
    if (argc != 2 && !early) {
        std::fprintf(stderr, "usage: vl_window_peer [--early] <title>\n");
        return 2;
    }
    if (early)
        ui::Services::current().windows();
    QApplication app(argc, argv);
    const QString title = QString::fromLocal8Bit(argv[argc - 1]);
    std::vector<std::unique_ptr<ui::testing::PeerWindow>> windows;
    windows.push_back(std::make_unique<ui::testing::PeerWindow>(title));
    windows.push_back(std::make_unique<ui::testing::PeerWindow>(title + QStringLiteral(" Tools")));
    for (const auto& w : windows)
        w->show();
    windows.back()->activateWindow();
    QApplication::processEvents();  // the windows shown and activated before anybody asks
    if (!early) {
        ui::WindowDirectory& directory = ui::Services::current().windows();
        directory.registerHostWindow(QStringLiteral("PeerHostClass"), title + QStringLiteral(" Host"));
        if (auto* shared = dynamic_cast<ui::UserWindowDirectory*>(&directory))
            shared->publish();
    }

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char line[64];
        const ssize_t n = ::read(STDIN_FILENO, line, sizeof line - 1);
        if (n <= 0) {
            QApplication::quit();
            return;
        }
        line[n] = 0;
        if (std::strncmp(line, "state", 5) == 0)
            printState(windows);
        else if (std::strncmp(line, "quit", 4) == 0)
            QApplication::quit();
    });
    std::printf("ready\n");
    std::fflush(stdout);
    return QApplication::exec();
}

#include "windowpeer.moc"
