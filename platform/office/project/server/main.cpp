// vlmsproject: the schedule application as a program of its own, the local server of
// "MSProject.Application", "MSProject.Application.8" and "MSProject.Application.4_1" (one
// application for all of them), with its control object for tests, "VlMSProject.Control".
// It takes the local server's switches only (-Embedding, -RegServer, -UnregServer) and -h/--help.

#include "projectcontrol.h"
#include "projectwindow.h"

#include "office/project/projectapplication.h"

#include "com/classfactory.h"
#include "com/remote/busycalls.h"
#include "com/remote/localserver.h"
#include "ui/application.h"
#include "ui/services.h"
#include "win/commandline.h"

#include <memory>
#include <optional>

namespace {

constexpr char kUsage[] =
    "usage: vlmsproject [-RegServer | -UnregServer]\n"
    "       vlmsproject -h, --help\n"
    "The schedule application's local server of \"MSProject.Application\": its clients start it;\n"
    "-RegServer registers it for this user and ends, -UnregServer removes that registration.\n";

// Every creation gives the application of the process.
class ApplicationFactory final : public com::ClassFactory {
public:
    com::Ptr<com::Dispatchable> createInstance(const com::Ptr<com::Unknown>& outer) override {
        if (outer)
            throw com::Error(com::CLASS_E_NOAGGREGATION);
        return com::Ptr<com::Dispatchable>(office::project::processApplication());
    }
};

com::Ptr<com::ClassFactory> applicationFactory() {
    return com::Ptr<com::ClassFactory>(com::makeObject<ApplicationFactory>());
}

}  // namespace

int main(int argc, char** argv) {
    using namespace office::project;
    if (win::commandline::asksForHelp(argc, argv))
        return win::commandline::showUsage(kUsage);
    const std::unique_ptr<QCoreApplication> app = ui::makeApplication(argc, argv);
    for (const QString& argument : QCoreApplication::arguments().mid(1))
        if (!com::LocalServer::isServerSwitch(argument))
            return win::commandline::refuse("vlmsproject", QStringLiteral("cannot use ") + argument, kUsage);
    com::LocalServer server(argc, argv);
    server.addClass(QString::fromLatin1(kProgIdProjectApplication), kClsidProjectApplication, applicationFactory());
    server.addClass(QString::fromLatin1(kProgIdProjectApplication8), kClsidProjectApplication8, applicationFactory());
    server.addClass(QString::fromLatin1(kProgIdProjectApplication41), kClsidProjectApplication41, applicationFactory());
    server.addClass<ProjectControl>(QString::fromLatin1(kProgIdProjectControl), kClsidProjectControl);
    com::setIncomingCallRejection(serverBusy);
    std::optional<ProjectWindow> window;
    if (ui::canShowWindows()) {
        ui::Services::current().windows();  // joins the user's window directory, which lists the window
        window.emplace(processSession());
        processSession()->setChangeListener([&window] { window->changed(); });
        setControlWindow(&*window);
        window->show();
    }
    const int code = server.run();
    processSession()->setChangeListener({});
    setControlWindow(nullptr);
    return code;
}
