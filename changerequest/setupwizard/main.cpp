// PlexorSetupWiz: the integration setup wizard, started with the administration project file.
#include "modwizard.h"

#include "ui/application.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    if (!ui::displayAvailableFor(QStringLiteral("PlexorSetupWiz")))
        return ui::kExitNoDisplay;
    QApplication application(argc, argv);
    return setupwizard::modWizard::Main(application.arguments().mid(1));
}
