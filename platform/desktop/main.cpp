// vldesktop [--picture <file>] [<project file> [<user>]]: the desktop application as a program of
// its own, a local server of "Veltra40.GUIApp" (and of its control object for tests,
// "VlDesktop.Control"), with its window where one can be shown; with a project file it starts on
// that project, opened as the user ("admin" by default, no password).

#include "desktopcontrol.h"
#include "desktopprocess.h"
#include "desktopwindow.h"
#include "terminationsignals.h"

#include "com/remote/localserver.h"
#include "repository/model/classids.h"
#include "repository/model/desktopapplication.h"
#include "com/error.h"
#include "com/runningobjects.h"
#include "ui/application.h"
#include "win/commandline.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QStringList>

#include <iostream>

#include <memory>
#include <optional>

namespace {

constexpr char kUsage[] =
    "Usage: vldesktop [--picture <file>] [<project file> [<user>]]\n"
    "The desktop application: it serves \"Veltra40.GUIApp\" to the add-ins and wizards of this user and\n"
    "shows its window \"Sefton Veltra Views\" (the open project, what it was last asked to show and\n"
    "the requests it was given) until the window is closed or the program is ended.\n"
    "  <project file>     the project opened at start, as <user> (\"admin\" when none is given), with\n"
    "                     no password\n"
    "  --picture <file>   writes the window's picture (PNG) to <file> whenever what it shows changes\n"
    "  -RegServer         registers the program for this user (its classes start it) and ends\n"
    "  -UnregServer       removes that registration and ends\n"
    "  -h, --help         prints this and ends\n";

constexpr char kStartUser[] = "admin";
const QString kPictureSwitch = QStringLiteral("--picture");

// -RegServer / -UnregServer (or with "/"): the program only writes or removes its registration.
bool isRegistrationRun(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray word = QByteArray(argv[i]).toLower();
        if (word == "-regserver" || word == "/regserver" || word == "-unregserver" || word == "/unregserver")
            return true;
    }
    return false;
}

bool isHelpRun(int argc, char** argv) {
    if (win::commandline::asksForHelp(argc, argv))
        return true;
    for (int i = 1; i < argc; ++i) {
        const QByteArray word(argv[i]);
        if (word == "-help" || word == "/?")
            return true;
    }
    return false;
}

// Started by a client's creation (-Embedding): the client waits for this process's classes.
bool isEmbeddingRun(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray word = QByteArray(argv[i]).toLower();
        if (word == "-embedding" || word == "/embedding")
            return true;
    }
    return false;
}

// What stops a person's start when this user's desktop application runs already: one desktop
// serves the user's add-ins and wizards, so a second one ends instead of serving beside it.
QString anotherDesktopRunning() {
    try {
        const com::Ptr<com::Dispatchable> running =
            com::getActiveObject(QStringView(repository::kProgIdDesktopApplication));
        if (!running)
            return QString();
        return QStringLiteral("the desktop application of this user runs already (another vldesktop offers \"%1\"); "
                              "open the project there, or end that one first.")
            .arg(QString::fromUtf16(repository::kProgIdDesktopApplication));
    } catch (const com::Error& error) {
        return QStringLiteral("another desktop application of this user is registered as \"%1\" but does not answer: %2")
            .arg(QString::fromUtf16(repository::kProgIdDesktopApplication), error.description());
    }
}

struct StartArguments {
    QStringList own;  // the project file and the user
    QString picture;
    QString mistake;  // what is wrong with them, when something is
};

// The program's own arguments: those that are no switch of the server ("-Embedding", "/RegServer";
// a path has a further "/"), and the picture switch with its file.
StartArguments startArguments(const QCoreApplication& app) {
    StartArguments arguments;
    const QStringList all = app.arguments();
    for (qsizetype i = 1; i < all.size(); ++i) {
        const QString& a = all.at(i);
        if (a == kPictureSwitch) {
            if (i + 1 >= all.size()) {
                arguments.mistake = QStringLiteral("--picture needs the file the picture is written to.");
                break;
            }
            arguments.picture = all.at(++i);
        } else if (!a.startsWith(u'-') && !(a.startsWith(u'/') && !a.mid(1).contains(u'/'))) {
            arguments.own.append(a);
        } else if (a.startsWith(QLatin1String("--"))) {
            arguments.mistake = QStringLiteral("there is no option ") + a + u'.';
            break;
        }
    }
    return arguments;
}
}  // namespace

int main(int argc, char** argv) {
    if (isHelpRun(argc, argv))
        return win::commandline::showUsage(kUsage);
    const std::unique_ptr<QCoreApplication> app = ui::makeApplication(argc, argv);
    com::LocalServer server(argc, argv);
    server.addClass(QString::fromUtf16(repository::kProgIdDesktopApplication), desktop::kClsidGUIApp,
                    com::Ptr<com::ClassFactory>(com::makeObject<desktop::DesktopFactory>()));
    server.addClass<desktop::DesktopControl>(QString::fromLatin1(desktop::kProgIdControl), desktop::kClsidControl);
    std::optional<desktop::DesktopProcess> process;
    std::optional<desktop::TerminationSignals> signals;
    std::unique_ptr<desktop::DesktopWindow> window;
    if (!isRegistrationRun(argc, argv)) {
        const StartArguments arguments = startArguments(*app);
        if (!arguments.mistake.isEmpty())
            return win::commandline::refuse("vldesktop", arguments.mistake, kUsage);
        if (!isEmbeddingRun(argc, argv)) {
            if (const QString running = anotherDesktopRunning(); !running.isEmpty()) {
                std::cerr << "vldesktop: " << running.toLocal8Bit().constData() << '\n';
                return 1;
            }
        }
        process.emplace();
        if (!arguments.own.isEmpty()) {
            try {
                process->desktop()->openProjectAtStart(arguments.own.at(0),
                                                        arguments.own.value(1, QString::fromLatin1(kStartUser)), QString());
            } catch (const com::Error& error) {
                std::cerr << "vldesktop: " << error.description().toLocal8Bit().constData() << '\n';
                return 1;
            }
        }
        signals.emplace();
        if (ui::canShowWindows()) {
            window = std::make_unique<desktop::DesktopWindow>(*process, arguments.picture);
            window->show();
        } else if (!arguments.picture.isEmpty()) {
            std::cerr << "vldesktop: no display is configured, so no picture is written.\n";
        }
    }
    const int code = server.run();
    if (window)
        window->refresh();
    return code;
}
