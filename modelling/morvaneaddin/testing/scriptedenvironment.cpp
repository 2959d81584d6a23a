// The modelling environment with a scripted user at its screen: the environment's own window and
// shell, the add-ins of the settings loaded, and a user who reads steps from standard input, one
// a line (serving the window's events, calls from other processes included, while waiting for
// the next), and answers each with "ok" or "error <description>"; a first argument holding spaces
// is quoted ("<path>"):
//   open <path> | select <element name> | command <number> | save | close (unsaved changes dropped)
//   answer <button> (the next message box) | associate <project file> <document type> (the next
//   association dialog) | form <form name> <button> [<picture>] (the next window of that name;
//   several buttons, ","-joined, are pressed in turn)
//   logon <user> [<password>] (the next logon window: both typed, then OK)
//   selected ("selected" and the ids the model explorer was told to select) | messages ("message <prompt>" for each box shown since the last time) | title ("title <the window's title>") | shot <picture> | exit
// A step during which a picture was taken of a window with a caption cut short answers "error" and
// the captions (ui/testing/labelfit.h).
#include "morvane/shell/mainwindow.h"

#include "ui/application.h"
#include "ui/form.h"
#include "ui/testing/harness.h"
#include "ui/testing/labelfit.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTreeWidget>

#include <cerrno>
#include <iostream>
#include <string>

#include <unistd.h>

namespace {

void answer(const QString& line) { std::cout << line.toUtf8().constData() << std::endl; }

class ScriptedUser {
public:
    explicit ScriptedUser(morvane::shell::MainWindow& window) : m_window(window) {}

    // False once the user has left.
    bool step(const QString& line) {
        const QString command = line.section(u' ', 0, 0);
        const QString rest = line.section(u' ', 1);
        // The first argument may be quoted ("<path with spaces>"); the second is the rest of the line.
        const bool quoted = rest.startsWith(u'"') && rest.indexOf(u'"', 1) > 0;
        const qsizetype firstEnd = quoted ? rest.indexOf(u'"', 1) : rest.indexOf(u' ');
        const QString first = quoted ? rest.mid(1, firstEnd - 1) : rest.left(firstEnd);
        const QString second = firstEnd < 0 ? QString() : rest.mid(firstEnd + 1).trimmed();
        if (command == QLatin1String("open")) {
            m_window.openModel(rest);
        } else if (command == QLatin1String("select")) {
            const QList<QTreeWidgetItem*> found = m_window.explorer()->findItems(
                QStringLiteral("*") + rest, Qt::MatchWildcard | Qt::MatchRecursive);
            if (found.isEmpty()) {
                answer(QStringLiteral("error no element ") + rest);
                return true;
            }
            m_window.explorer()->setCurrentItem(found.front());
        } else if (command == QLatin1String("command")) {
            m_window.runCommand(rest.toInt());
        } else if (command == QLatin1String("save")) {
            m_window.saveModel();
        } else if (command == QLatin1String("close")) {
            m_window.closeModel();
        } else if (command == QLatin1String("answer")) {
            m_user.answerNextMessageBox(rest.toInt());
        } else if (command == QLatin1String("associate")) {
            m_user.whenShown(QStringLiteral("frmAssociateToVeltra"), [this, first, second](ui::Form& dialog) {
                m_user.type(dialog, QStringLiteral("txtFullPath"), first);
                m_user.pressKey(dialog, Qt::Key_Tab);
                m_user.choose(dialog, QStringLiteral("cboDocType"), second);
                m_user.choose(dialog, QStringLiteral("cboReqType"), QStringLiteral("Use Case"));
                m_user.click(dialog, QStringLiteral("cmdOK"));
            });
        } else if (command == QLatin1String("logon")) {
            m_user.whenShown(QStringLiteral("frmLogonProject"), [this, first, second](ui::Form& logon) {
                m_user.type(logon, QStringLiteral("txtUserName"), first);
                m_user.type(logon, QStringLiteral("txtUserPassword"), second);
                m_user.click(logon, QStringLiteral("cmdOK"));
            });
        } else if (command == QLatin1String("form")) {
            const QString button = second.section(u' ', 0, 0);
            const QString picture = second.section(u' ', 1);
            m_user.whenShown(first, [this, button, picture](ui::Form& window) {
                if (!picture.isEmpty())
                    ui::testing::Harness::screenshot(window, picture);
                for (const QString& pressed : button.split(u','))
                    m_user.click(window, pressed);
            });
        } else if (command == QLatin1String("selected")) {
            answer(QStringLiteral("selected ") + m_window.shell().record().selection.join(u' '));
        } else if (command == QLatin1String("messages")) {
            const auto& shown = m_user.messageBoxes().shown();
            for (qsizetype i = m_reported; i < shown.size(); ++i)
                answer(QStringLiteral("message ") + QString(shown[i].request.prompt).replace(u'\n', u' '));
            m_reported = shown.size();
        } else if (command == QLatin1String("title")) {
            answer(QStringLiteral("title ") + m_window.windowTitle());
        } else if (command == QLatin1String("shot")) {
            m_window.refresh();
            ui::testing::Harness::screenshot(m_window, rest);
        } else if (command == QLatin1String("exit")) {
            return false;
        } else {
            answer(QStringLiteral("error unknown step ") + command);
            return true;
        }
        m_window.refresh();
        // A picture taken during the step with a caption cut short fails the step.
        const QStringList cut = m_check.found().mid(m_reportedCuts);
        m_reportedCuts = m_check.found().size();
        answer(cut.isEmpty() ? QStringLiteral("ok") : QStringLiteral("error ") + cut.join(QStringLiteral("; ")));
        return true;
    }

private:
    morvane::shell::MainWindow& m_window;
    ui::testing::Harness m_user;
    qsizetype m_reported = 0;
    ui::testing::PictureLabelCheck m_check{QStringLiteral("morvane_scripted_environment")};
    qsizetype m_reportedCuts = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (!ui::displayAvailableFor(QStringLiteral("morvane")))
        return ui::kExitNoDisplay;
    QApplication application(argc, argv);
    const auto shell = com::makeObject<tessik::ShellObject>(tessik::ShellOptions{});
    morvane::shell::MainWindow window(shell);
    ScriptedUser user(window);
    shell->loadAddIns(tessik::ShellObject::addInsFromSettings());
    window.show();
    // Steps are taken one at a time: input that comes while one runs waits for its end.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    std::string pending;
    QObject::connect(&input, &QSocketNotifier::activated, &application, [&] {
        input.setEnabled(false);
        char buffer[4096];
        const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            input.setEnabled(true);
            return;
        }
        if (count > 0)
            pending.append(buffer, size_t(count));
        bool going = count > 0;
        for (std::string::size_type end; going && (end = pending.find('\n')) != std::string::npos;) {
            const QString line = QString::fromUtf8(pending.substr(0, end).c_str()).trimmed();
            pending.erase(0, end + 1);
            try {
                going = user.step(line);
            } catch (const com::Error& error) {
                answer(QStringLiteral("error ") + error.description());
            }
        }
        if (going)
            input.setEnabled(true);
        else
            QApplication::quit();
    });
    const int code = application.exec();
    shell->releaseAddIns();
    answer(QStringLiteral("ok"));
    return code;
}
