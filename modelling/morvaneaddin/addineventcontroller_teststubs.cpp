// Members these tests do not reach that are still being written: weak, so the library's own take
// their place as soon as it has them.
#include "addineventcontroller.h"
#include "addinmenucontroller.h"

namespace morvaneaddin {

namespace mc = vlmorvaneconduit;

[[gnu::weak]] bool AddinEventController::ProcessOnUpgradeOpen(const mc::Ptr<mc::IMorvaneApplication>&) {
    return false;
}
[[gnu::weak]] bool AddinEventController::ProcessOnCalderUpgradeSave(const mc::Ptr<mc::IMorvaneApplication>&) {
    return false;
}
[[gnu::weak]] bool AddinEventController::ProcessOnMorvaneUpgradeSave(const mc::Ptr<mc::IMorvaneApplication>&) {
    return false;
}
[[gnu::weak]] void AddinEventController::CheckValidVeltraProjects(const mc::Ptr<mc::IMorvaneModel>&, Projects&,
                                                                QString& missingProjects) {
    missingProjects.clear();
}
[[gnu::weak]] void AddinMenuController::DisplayNameTextInfoDialog() {}

}  // namespace morvaneaddin
