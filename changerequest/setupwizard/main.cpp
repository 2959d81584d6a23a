// PlexorSetupWiz: the integration setup wizard, started with the administration project file.
#include "modwizard.h"

#include "requiredcomponents.h"

#include "ui/application.h"

#include <QApplication>

#include <array>

namespace {

// What the wizard creates before its first window: texts, the secured settings, the repository,
// the tracker and its administration server.
const std::array<common::RequiredComponent, 5> kComponents{{
    {QStringLiteral("VlResourceServices.Resource"), QStringLiteral("VlResourceServices")},
    {QStringLiteral("VlGeneralServices.Restricted"), QStringLiteral("VlGeneralServices")},
    {QStringLiteral("Veltra40.Application"), QStringLiteral("Veltra")},
    {QStringLiteral("Dovrel.Application2"), QStringLiteral("Dovrel")},
    {QStringLiteral("Kadminserver.AdminServer"), QStringLiteral("Kadminserver")},
}};

}  // namespace

int main(int argc, char* argv[]) {
    if (!ui::displayAvailableFor(QStringLiteral("PlexorSetupWiz")))
        return ui::kExitNoDisplay;
    QApplication application(argc, argv);
    if (!common::requireComponents(QStringLiteral("PlexorSetupWiz"), kComponents))
        return common::kExitComponentsNotRegistered;
    return setupwizard::modWizard::Main(application.arguments().mid(1));
}
