// The dialog broker with a scripted user at its screen: the broker program's
// own classes, and a user who takes the document conversion wizard through
// Next, Finish and Exit once it shows. Tests register it in place of the
// broker to work the wizard's windows in the broker's process.

#include "brokerclasses.h"

#include "com/remote/localserver.h"
#include "ui/form.h"
#include "ui/testing/harness.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ui::testing::Harness user;
    user.whenShown(QStringLiteral("frmNonTextWizard_Shell"), [&user](ui::Form& shell) {
        for (const int button : {3, 4, 5})  // Next, Finish, Exit
            user.click(shell, QStringLiteral("cmdNavigationButton(%1)").arg(button));
    });
    com::LocalServer server(argc, argv);
    vlguiservices::addBrokerClasses(server);
    return server.run();
}
