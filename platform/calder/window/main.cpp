// The visual modeller: calder [<model file>] shows its window. calder --script [<model file>]
// puts a scripted user at the window: it reads steps from standard input, one a line (serving
// the window's events, calls from other processes included, while it waits for the next), and
// answers each with "ok" (or "item <internal name> <state>" lines, then "ok"), or
// "error <description>":
//   open <path> | save [<path>] | saveas <path> | close | rename <id> <name> | delete <id>
//   docopen <id> | docdelete <id> | menu <id> | pick <internal name> | activate | deactivate
//   log (the modeller's log, one line each) | shot <picture> (the window's, as a PNG) | exit
//   answer <button text> (for the next message box) | form <form name> click <control> |
//   form <form name> choose <control> <row>[.<row>...] | form <form name> type <control> <text> |
//   form <form name> shot <picture>
//   (steps for the next wait of that form) | answered (the windows answered since, one line each)
#include "calder/window/calderwindow.h"
#include "calder/window/scriptedanswers.h"

#include "ui/application.h"
#include "ui/screenshot.h"
#include "win/commandline.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTreeWidget>

#include <cerrno>
#include <iostream>
#include <string>

#include <poll.h>
#include <unistd.h>

namespace {

constexpr char kUsage[] =
    "usage: calder [<model file>]\n"
    "       calder --script [<model file>]\n"
    "       calder -h, --help\n"
    "The visual modeller's window, with the add-ins its settings name; it opens the model file when\n"
    "one is given. With --script it takes a user's steps from standard input, one a line (open,\n"
    "save, saveas, close, rename, delete, docopen, docdelete, menu, pick, activate, deactivate, log,\n"
    "shot, answer, form, answered, exit) and answers each with \"ok\" or \"error <description>\".\n"
    "It needs a display.\n";

// The next line of standard input. While none has come the window's events are served, calls
// from other processes included, as they arrive: the wait ends on an event or on input (the
// caller's notifier on standard input wakes it). False at the end of the input.
bool nextLine(std::string& pending, std::string& line) {
    for (;;) {
        const std::string::size_type end = pending.find('\n');
        if (end != std::string::npos) {
            line = pending.substr(0, end);
            pending.erase(0, end + 1);
            return true;
        }
        pollfd input{STDIN_FILENO, POLLIN, 0};
        const int ready = ::poll(&input, 1, 0);
        if (ready == 0 || (ready < 0 && errno == EINTR)) {
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
            continue;
        }
        char buffer[4096];
        const ssize_t count = ready < 0 ? -1 : ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            line.swap(pending);
            pending.clear();
            return !line.empty();
        }
        pending.append(buffer, size_t(count));
    }
}

void answer(const QString& line) { std::cout << line.toLocal8Bit().constData() << std::endl; }

void selectInTree(calder::CalderWindow& window, const QString& id) {
    for (QTreeWidgetItem* item : window.tree()->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive)) {
        if (item->data(0, Qt::UserRole).toString() == id) {
            window.tree()->setCurrentItem(item);
        }
    }
}

void step(calder::CalderWindow& window, calder::ScriptedAnswers& answers, const QString& line, bool& done) {
    calder::CalderDriver& driver = window.driver();
    const QString command = line.section(QLatin1Char(' '), 0, 0);
    const QString rest = line.section(QLatin1Char(' '), 1);
    const QString first = rest.section(QLatin1Char(' '), 0, 0);
    const QString second = rest.section(QLatin1Char(' '), 1);
    if (command == QLatin1String("open")) {
        window.openModel(rest);
    } else if (command == QLatin1String("save")) {
        driver.saveModel(rest);
    } else if (command == QLatin1String("saveas")) {
        driver.saveModelAs(rest);
    } else if (command == QLatin1String("close")) {
        driver.closeModel();
    } else if (command == QLatin1String("rename")) {
        driver.rename(first, second);
    } else if (command == QLatin1String("delete")) {
        driver.deleteElement(first);
    } else if (command == QLatin1String("docopen")) {
        driver.openExternalDocument(first);
    } else if (command == QLatin1String("docdelete")) {
        driver.deleteExternalDocument(first);
    } else if (command == QLatin1String("menu")) {
        selectInTree(window, first);
        if (const std::unique_ptr<QMenu> menu = window.contextMenu()) {
            for (const calder::ContextMenuItem& item : driver.session().menuItems()) {
                if (!item.internalName.isEmpty()) {
                    answer(QStringLiteral("item %1 %2").arg(item.internalName).arg(item.state));
                }
            }
        }
    } else if (command == QLatin1String("pick")) {
        driver.pick(rest);
    } else if (command == QLatin1String("activate")) {
        driver.activateAddins();
    } else if (command == QLatin1String("deactivate")) {
        driver.deactivateAddins();
    } else if (command == QLatin1String("log")) {
        for (const QString& entry : driver.session().log()) {
            answer(QStringLiteral("log ") + entry);
        }
    } else if (command == QLatin1String("shot")) {
        window.refresh();
        if (!ui::Screenshot::save(window, rest)) {
            answer(QStringLiteral("error the picture %1 could not be written").arg(rest));
            return;
        }
    } else if (command == QLatin1String("answer")) {
        answers.queueButton(rest);
    } else if (command == QLatin1String("form")) {
        answers.queueFormStep(first, second);
    } else if (command == QLatin1String("title")) {
        window.refresh();
        answer(QStringLiteral("title ") + window.windowTitle());
    } else if (command == QLatin1String("answered")) {
        for (const QString& entry : answers.takeAnswered()) {
            answer(QStringLiteral("answered ") + entry);
        }
    } else if (command == QLatin1String("exit")) {
        driver.exit();
        done = true;
    } else {
        answer(QStringLiteral("error unknown step ") + command);
        return;
    }
    window.refresh();
    answer(QStringLiteral("ok"));
}

}  // namespace

int main(int argc, char** argv) {
    if (win::commandline::asksForHelp(argc, argv))
        return win::commandline::showUsage(kUsage);
    if (!ui::displayAvailableFor(QStringLiteral("calder"))) {
        return ui::kExitNoDisplay;
    }
    QApplication application(argc, argv);
    QStringList arguments = QApplication::arguments().mid(1);  // without Qt's own options
    const bool scripted = arguments.removeAll(QStringLiteral("--script")) > 0;
    if (arguments.size() > 1 || (arguments.size() == 1 && arguments.front().startsWith(u'-')))
        return win::commandline::refuse("calder", QStringLiteral("cannot use ") + arguments.join(u' '), kUsage);
    calder::CalderDriver driver;
    calder::CalderWindow window(driver);
    driver.start();
    if (!arguments.isEmpty()) {
        try {
            window.openModel(arguments.front());
        } catch (const com::Error& error) {
            std::cerr << "calder: " << error.description().toLocal8Bit().constData() << '\n';
            return 1;
        }
    }
    window.show();
    if (!scripted) {
        const int code = application.exec();
        driver.exit();
        return code;
    }
    const QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    calder::ScriptedAnswers answers;
    bool done = false;
    std::string pending;
    std::string line;
    while (!done && nextLine(pending, line)) {
        try {
            step(window, answers, QString::fromLocal8Bit(line.c_str()).trimmed(), done);
        } catch (const com::Error& error) {
            answer(QStringLiteral("error ") + error.description());
        }
        QApplication::processEvents();
    }
    return 0;
}
