// vldesktop: the desktop application as a program of its own, a local server of
// "Veltra40.GUIApp" (and of its control object for tests, "VlDesktop.Control").

#include "desktopcontrol.h"
#include "desktopprocess.h"

#include "com/remote/localserver.h"
#include "repository/model/classids.h"
#include "ui/application.h"

#include <QByteArray>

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
}  // namespace

int main(int argc, char** argv) {
    const std::unique_ptr<QCoreApplication> app = ui::makeApplication(argc, argv);
    com::LocalServer server(argc, argv);
    server.addClass(QString::fromUtf16(repository::kProgIdDesktopApplication), desktop::kClsidGUIApp,
                    com::Ptr<com::ClassFactory>(com::makeObject<desktop::DesktopFactory>()));
    server.addClass<desktop::DesktopControl>(QString::fromLatin1(desktop::kProgIdControl), desktop::kClsidControl);
    std::optional<desktop::DesktopProcess> process;
    if (!isRegistrationRun(argc, argv))
        process.emplace();
    return server.run();
}
