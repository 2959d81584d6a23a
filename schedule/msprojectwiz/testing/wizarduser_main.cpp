// msprojectwiz_user: the schedule wizard as its program runs it, with a scripted user at its
// window (WizardUser) who takes the steps of standard input, one a line, and answers each on
// standard output; the window's events are served between the steps. The program ends with the
// window, or with "exit" or the end of the input. For runs and process tests, not for users.

#include "mdlmain.h"
#include "wizarduser.h"

#include <QApplication>
#include <QSocketNotifier>

#include <cstdio>

#include <unistd.h>

namespace {

void say(const QStringList& lines) {
    for (const QString& line : lines)
        std::printf("%s\n", line.toLocal8Bit().constData());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    msprojectwiz::mdlMain::Main();
    msprojectwiz::wizardtesting::WizardUser user;
    msprojectwiz::frmWizard& window = user.window();
    window.showModeless();
    if (user.ended()) {
        say({QStringLiteral("ended")});
        return 0;
    }
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[4096];
        const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (count <= 0) {
            QApplication::quit();
            return;
        }
        pending.append(buffer, count);
        // A step may wait in event loops of its own: no input is taken meanwhile.
        input.setEnabled(false);
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const QString line = QString::fromLocal8Bit(pending.left(end)).trimmed();
            pending.remove(0, end + 1);
            if (line.isEmpty())
                continue;
            say(user.step(line));
            if (user.ended() || line == QLatin1String("exit")) {
                QApplication::quit();
                return;
            }
        }
        input.setEnabled(true);
    });
    QObject::connect(&window, &ui::Form::unloaded, &app, [&] {
        if (!input.isEnabled())
            return;  // a step ended it: that step says so
        say({QStringLiteral("ended")});
        QApplication::quit();
    });
    const int code = app.exec();
    // At the end of the input the window is closed as a user closes it: its closing steps run.
    if (!user.ended())
        user.step(QStringLiteral("exit"));
    user.releaseTool();
    return code;
}
