// vldesktop [<project file> [<user>]]: the desktop application as a program of its own, a local
// server of "Veltra40.GUIApp" (and of its control object for tests, "VlDesktop.Control"); with a
// project file it starts on that project, opened as the user ("admin" by default, no password).

#include "desktopcontrol.h"
#include "desktopprocess.h"

#include "com/remote/localserver.h"
#include "repository/model/classids.h"
#include "repository/model/desktopapplication.h"
#include "com/error.h"
#include "ui/application.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QStringList>

#include <iostream>

#include <memory>
#include <optional>

namespace {
// -RegServer / -UnregServer (or with "/"): the program only writes or removes its registration.
bool isRegistrationRun(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray word = QByteArray(argv[i]).toLower();
        if (word == "-regserver" || word == "/regserver" || word == "-unregserver" || word == "/unregserver")
            return true;
    }
    return false;
}

constexpr char kStartUser[] = "admin";

// The program's own arguments: those that are no switch of the server ("-Embedding", "/RegServer";
// a path has a further "/").
QStringList startArguments(const QCoreApplication& app) {
    QStringList own;
    const QStringList all = app.arguments();
    for (qsizetype i = 1; i < all.size(); ++i) {
        const QString& a = all.at(i);
        if (!a.startsWith(u'-') && !(a.startsWith(u'/') && !a.mid(1).contains(u'/')))
            own.append(a);
    }
    return own;
}
}  // namespace

int main(int argc, char** argv) {
    const std::unique_ptr<QCoreApplication> app = ui::makeApplication(argc, argv);
    com::LocalServer server(argc, argv);
    server.addClass(QString::fromUtf16(repository::kProgIdDesktopApplication), desktop::kClsidGUIApp,
                    com::Ptr<com::ClassFactory>(com::makeObject<desktop::DesktopFactory>()));
    server.addClass<desktop::DesktopControl>(QString::fromLatin1(desktop::kProgIdControl), desktop::kClsidControl);
    std::optional<desktop::DesktopProcess> process;
    if (!isRegistrationRun(argc, argv)) {
        process.emplace();
        const QStringList arguments = startArguments(*app);
        if (!arguments.isEmpty()) {
            try {
                process->desktop()->openProjectAtStart(arguments.at(0), arguments.value(1, QString::fromLatin1(kStartUser)),
                                                        QString());
            } catch (const com::Error& error) {
                std::cerr << "vldesktop: " << error.description().toLocal8Bit().constData() << '\n';
                return 1;
            }
        }
    }
    return server.run();
}
